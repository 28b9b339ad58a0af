#pragma once
// An audio backend that plays nothing and remembers what it was asked to
// play, and in which frame, for tests.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/Audio.hpp"

namespace hp {

class Clock;

class RecordingAudio final : public AudioBackend {
public:
    enum class Kind { Music, OneShot, OneShotVolume, StopMusic, MusicVolume };
    struct Played {
        Kind kind;
        std::string clip;  // empty for StopMusic and MusicVolume
        // The one-shot's volume (at its start or changed), the music volume,
        // or 1/0 for a looping or single music.
        float value = 1;
        uint64_t frame = 0;
    };

    // With a clock, each record carries the frame it was played in.
    explicit RecordingAudio(const Clock* clock = nullptr) : clock_(clock) {}

    void PlayMusic(std::string_view clip, bool loop) override;
    void StopMusic() override;
    void PlayOneShot(std::string_view clip, float volume = 1) override;
    void SetLastOneShotVolume(std::string_view clip, float volume) override;
    void SetMusicVolume(float volume) override;

    std::vector<Played> played;
    // The clips played as one-shots, in order.
    std::vector<std::string> OneShots() const;
    // The volume each one-shot ended at (raised by later copies asked for in
    // its frame), in the order they started.
    std::vector<float> OneShotVolumes() const;
    // The music playing now (empty when stopped).
    const std::string& currentMusic() const { return music_; }

private:
    void Add(Kind kind, std::string_view clip, float value);
    const Clock* clock_;
    std::string music_;
};

}  // namespace hp
