#pragma once
// The one seeded random source of a game: every draw of the game comes from
// it, so the same seed and the same input give the same game. The generator
// (xoshiro128**) and the mapping to ranges are our own, so results do not
// depend on the standard library's distributions.
#include <cstdint>

namespace hp {

class Random final {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint32_t NextU32();
    // Uniform integer in [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // Uniform float in [min, maxInclusive].
    float Range(float min, float maxInclusive);
    // Uniform float in [0, 1].
    float Value();

private:
    uint32_t s_[4];
};

}  // namespace hp
