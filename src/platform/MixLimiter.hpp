#pragma once
// A look-ahead peak limiter for the final mix of the sound output. The
// effects and the music are mixed well under full scale, so that however
// many sound at once their sum never clips on the way; this brings the mix
// back up and holds every sample under a ceiling. The gain falls smoothly
// over the look-ahead before a peak arrives and comes back slowly after it,
// so a cascade of pops keeps its weight without a clipped sample or a
// click. What comes out is what went in, delayed by the look-ahead.
//
// Runs on the audio thread: nothing is allocated after construction.
#include <cstddef>
#include <vector>

namespace hp {

class MixLimiter final {
public:
    struct Settings {
        int rate = 44100;
        int channels = 2;
        float ceiling = 0.891f;           // -1 dBFS
        float lookaheadSeconds = 0.003f;  // the gain's fall before a peak
        float releaseSeconds = 0.15f;     // its time constant back up after one
    };

    explicit MixLimiter(Settings settings);

    // Interleaved frames in place: each sample times `makeup`, limited, and
    // delayed by lookaheadFrames().
    void Process(float* samples, size_t frames, float makeup);

    int lookaheadFrames() const { return length_ - 1; }
    const Settings& settings() const { return settings_; }

private:
    Settings settings_;
    int length_;         // frames of the look-ahead window
    float releaseStep_;  // share of the way back to the held gain, a frame

    // The delayed input, `length_` frames of `channels` samples.
    std::vector<float> delay_;
    // The gain each frame needs, the lowest of the window kept in a queue of
    // rising gains (position, gain) over a ring of `length_` entries.
    std::vector<long long> minAt_;
    std::vector<float> minGain_;
    int minFront_ = 0, minCount_ = 0;
    // The released gain of the last `length_` frames and their sum: the gain
    // applied is their average, a ramp as long as the look-ahead.
    std::vector<float> released_;
    double releasedSum_;
    float lastReleased_ = 1;
    int pos_ = 0;      // ring position of the frame coming in
    long long n_ = 0;  // frames taken so far
};

}  // namespace hp
