#pragma once
// The generator's own seeded random source (xoshiro256**, seeded through
// splitmix64) and its own mapping to ranges, so the same seed writes the same
// bytes whatever the standard library: no std distributions in the tool.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace levelgen {

class Rng final {
public:
    explicit Rng(uint64_t seed) {
        for (uint64_t& word : state_) word = SplitMix(seed);
    }

    // A seed for one part of the work (a level, an attempt), derived from the
    // run's seed so that parts do not share draws.
    static uint64_t Mix(uint64_t seed, uint64_t a, uint64_t b = 0) {
        uint64_t s = seed ^ (a * 0x9E3779B97F4A7C15ull) ^ (b * 0xC2B2AE3D27D4EB4Full);
        return SplitMix(s);
    }

    uint64_t Next() {
        const uint64_t result = Rotl(state_[1] * 5, 7) * 9;
        const uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = Rotl(state_[3], 45);
        return result;
    }
    // Uniform in [0, 1).
    double Unit() { return static_cast<double>(Next() >> 11) * 0x1.0p-53; }
    // Uniform in [0, n); 0 when n is 0 or less.
    int Below(int n) { return n <= 0 ? 0 : static_cast<int>(Unit() * n); }
    // Uniform in [lo, hi], both included.
    int Between(int lo, int hi) { return lo + Below(hi - lo + 1); }
    double Between(double lo, double hi) { return lo + (hi - lo) * Unit(); }
    bool Chance(double p) { return Unit() < p; }

    template <class T>
    void Shuffle(std::vector<T>& v) {
        for (size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[Below(static_cast<int>(i))]);
    }
    template <class T>
    const T& Pick(const std::vector<T>& v) {
        return v[Below(static_cast<int>(v.size()))];
    }

private:
    static uint64_t SplitMix(uint64_t& x) {
        uint64_t z = (x += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    static uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    uint64_t state_[4];
};

}  // namespace levelgen
