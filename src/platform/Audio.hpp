#pragma once
// Sound output: one music source that loops and one source for one-shot
// effects that overlap. Clips are named ("sfxPop"); the backend finds the
// sound for a name. Where no audio device opens, the game goes on silently.
#include <string>
#include <string_view>

namespace hp {

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual void PlayMusic(std::string_view clip, bool loop) = 0;
    virtual void StopMusic() = 0;
    // Volumes are shares of the clip's own level: 1 plays it as made; more
    // (up to 4) is louder, the mix held under full scale by the backend.
    virtual void PlayOneShot(std::string_view clip, float volume = 1) = 0;
    // The copy of `clip` started last, in this frame, sounds at `volume`
    // from now on: the sound service plays many copies of one clip asked
    // for in one frame as one, louder. A backend that cannot change a
    // sound once started leaves it.
    virtual void SetLastOneShotVolume(std::string_view clip, float volume) {
        (void)clip;
        (void)volume;
    }
    virtual void SetMusicVolume(float volume) = 0;
};

// Plays nothing; the default until a backend is set.
class SilentAudio final : public AudioBackend {
public:
    void PlayMusic(std::string_view, bool) override {}
    void StopMusic() override {}
    void PlayOneShot(std::string_view, float) override {}
    void SetMusicVolume(float) override {}
};

}  // namespace hp
