// What the limiter of the final mix costs the audio thread: one second of
// stereo sound at 44100 Hz, in the mixer's blocks of 1024 frames, quiet and
// (a cascade) held down all the way.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "platform/MixLimiter.hpp"

namespace {

void BM_LimitOneSecond(benchmark::State& state) {
    const float amplitude = static_cast<float>(state.range(0)) / 100;
    std::vector<float> block(2048);
    hp::MixLimiter limiter({});
    for (auto _ : state) {
        for (int b = 0; b < 44100 / 1024 + 1; ++b) {
            for (size_t i = 0; i < block.size(); ++i)
                block[i] = amplitude * std::sin(static_cast<float>(i) * 0.05f);
            limiter.Process(block.data(), 1024, 4);
        }
        benchmark::DoNotOptimize(block.data());
    }
}
// 0.1: under the ceiling; 2: a mix eight times over it.
BENCHMARK(BM_LimitOneSecond)->Arg(10)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
