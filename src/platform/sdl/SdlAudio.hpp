#pragma once
// Sound through SDL2_mixer: one music stream that may loop, and one-shot
// effects on a pool of channels so that they overlap. A clip named "pop"
// is <folder>/pop.wav or pop.ogg, loaded on first use, or a sound handed
// over in memory with AddClip. A clip that cannot be found is logged once
// and stays silent; with no audio device the game goes on silently after
// one log line.
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/Audio.hpp"

struct Mix_Chunk;
struct _Mix_Music;
struct SDL_RWops;

namespace hp {

class SdlAudio final : public AudioBackend {
public:
    static constexpr int kChannels = 32;

    explicit SdlAudio(std::filesystem::path folder);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool available() const { return open_; }
    // A sound file's bytes (WAV or OGG) under a clip name, for sounds made
    // in memory; used as music or as an effect.
    void AddClip(std::string name, std::vector<uint8_t> bytes);

    void PlayMusic(std::string_view clip, bool loop) override;
    void StopMusic() override;
    void PlayOneShot(std::string_view clip, float volume = 1) override;
    void SetMusicVolume(float volume) override;

    // For tests: effect channels playing now, and whether music plays.
    int PlayingChannels() const;
    bool MusicPlaying() const;

private:
    // The bytes of a clip: from AddClip, else read from the folder.
    const std::vector<uint8_t>* Bytes(const std::string& clip);
    Mix_Chunk* Chunk(const std::string& clip);
    _Mix_Music* LoadMusic(const std::string& clip);
    void Missing(const std::string& clip);

    std::filesystem::path folder_;
    bool open_ = false;
    std::map<std::string, std::vector<uint8_t>> bytes_;
    std::map<std::string, Mix_Chunk*> chunks_;
    struct Music {
        _Mix_Music* music = nullptr;
        SDL_RWops* source = nullptr;  // streamed from while it plays
    };
    void Free(Music& m);
    std::map<std::string, Music> music_;
    std::unordered_set<std::string> missing_;
    _Mix_Music* playing_ = nullptr;  // the music last started
    float musicVolume_ = 1;
};

}  // namespace hp
