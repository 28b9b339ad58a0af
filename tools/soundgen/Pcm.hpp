#pragma once
// A sound in memory: interleaved float samples in [-1, 1] at a sample rate.
#include <cstddef>
#include <vector>

namespace soundgen {

struct Pcm {
    int rate = 44100;
    int channels = 1;
    std::vector<float> samples;  // interleaved, channels per frame

    size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
    double seconds() const { return rate > 0 ? static_cast<double>(frames()) / rate : 0; }
};

}  // namespace soundgen
