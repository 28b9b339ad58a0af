#pragma once
// The demo's sounds, made as WAV files in memory: a short pop, and a small
// looping tune of soft tones. The game's real sounds come from its own
// sound tool.
#include <cstdint>
#include <vector>

namespace hp {

class DemoSounds final {
public:
    DemoSounds() = delete;
    static constexpr const char* kPop = "demoPop";
    static constexpr const char* kMusic = "demoMusic";
    static std::vector<uint8_t> Pop();
    static std::vector<uint8_t> Music();

    struct Tone {
        float startHz, endHz;  // a glide from one pitch to the other
        float seconds;
        float volume;  // 0..1
    };
    // Mono 16-bit PCM at 22050 Hz; each tone rises quickly and fades out.
    static std::vector<uint8_t> Wav(const std::vector<Tone>& tones);
};

}  // namespace hp
