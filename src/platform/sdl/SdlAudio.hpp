#pragma once
// Sound through SDL2_mixer: one music stream that may loop, and one-shot
// effects on a pool of channels so that they overlap, at most a few copies
// of one clip at once. A clip named "sfxPop" is <folder>/sfxPop.wav or
// sfxPop.ogg, loaded on first use, or a sound handed over in memory with
// AddClip. Music loops inside the decoder, so an Ogg whose end runs into
// its start repeats without a gap. A clip that cannot be found is logged
// once and stays silent; with no audio device the game goes on silently
// after one log line.
//
// Nothing played clips, however much sounds at once: everything is mixed
// (in float) kHeadroom under its level, so that the sum of many sounds
// never reaches full scale on the way, and a limiter brings the mix back up
// with its peaks held under -1 dBFS (MixLimiter.hpp).
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/Audio.hpp"
#include "platform/MixLimiter.hpp"

struct Mix_Chunk;
struct _Mix_Music;
struct SDL_RWops;

namespace hp {

class SdlAudio final : public AudioBackend {
public:
    static constexpr int kChannels = 32;
    // Copies of one clip sounding at once; a further one makes the oldest
    // fade out over a few milliseconds.
    static constexpr int kMaxCopiesOfAClip = 3;
    static constexpr int kMakeRoomFadeMs = 25;
    // Music starts from silence over this long.
    static constexpr int kMusicFadeInMs = 40;
    // Every sound is mixed this far under its level (-12 dB), so the mix has
    // room for four clips at their loudest at once before it would clip;
    // the limiter makes the level up again.
    static constexpr float kHeadroom = 0.25f;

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
    void SetLastOneShotVolume(std::string_view clip, float volume) override;
    void SetMusicVolume(float volume) override;

    // The window is away (minimized or not in focus): the music pauses, and
    // a track started meanwhile waits paused; back, it goes on where it was.
    // Effects are not held back.
    void SetAway(bool away);
    bool MusicPaused() const;

    // For tests: effect channels playing now, and whether music plays.
    int PlayingChannels() const;
    // Copies of a clip playing now, those fading out to make room aside.
    int CopiesPlaying(std::string_view clip) const;
    bool MusicPlaying() const;

private:
    // The bytes of a clip: from AddClip, else read from the folder.
    const std::vector<uint8_t>* Bytes(const std::string& clip);
    Mix_Chunk* Chunk(const std::string& clip);
    _Mix_Music* LoadMusic(const std::string& clip);
    void Missing(const std::string& clip);
    // Channels playing this chunk and not fading out, oldest first.
    std::vector<int> ChannelsPlaying(const Mix_Chunk* chunk) const;
    // Called by the mixer's thread with each block of the final mix.
    static void PostMix(void* self, uint8_t* stream, int bytes);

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
    bool away_ = false;
    uint64_t started_[kChannels] = {};  // when each channel's sound started, in plays
    uint64_t playCount_ = 0;
    std::map<std::string, int, std::less<>> lastChannel_;  // of each clip's last start
    std::unique_ptr<MixLimiter> limiter_;                  // used by the mixer's thread only
};

}  // namespace hp
