// The engine's own sin, cos and atan2 against the C library's, on the
// game's kind of arguments (angles of a turn, aim vectors), and sin on
// huge arguments, where the reduction takes the bits of 2/pi.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "platform/Maths.hpp"

namespace {

// The fixed seed gives equal spreads equal values, so runs can be compared; the 4096 floats lie
// between -spread and +spread.
std::vector<float> Angles(float spread) {
    std::mt19937 rng(1);
    std::uniform_real_distribution<float> d(-spread, spread);
    std::vector<float> v(4096);
    for (float& x : v) x = d(rng);
    return v;
}

// Each function comes in as its own lambda type, so the compiler may inline the call, and both
// sides of a pair go through the same loop.
template <class F>
void Sweep(benchmark::State& state, const std::vector<float>& in, F f) {
    for (auto _ : state) {
        float sum = 0;
        for (float x : in) sum += f(x);
        // Without a use of the sum, the optimizer could drop the calls being timed.
        benchmark::DoNotOptimize(sum);
    }
    // Counts one item per call: 10 iterations over 4096 inputs report 40960 items.
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(in.size()));
}

// Built on the first call, while Sweep's arguments are evaluated, so outside the timed loop.
const std::vector<float>& Turn() {
    static const std::vector<float> v = Angles(6.2831853f);
    return v;
}
const std::vector<float>& Huge() {
    static const std::vector<float> v = Angles(1e30f);
    return v;
}

void BM_SinOurs(benchmark::State& s) { Sweep(s, Turn(), [](float x) { return hp::Sin(x); }); }
void BM_SinLibm(benchmark::State& s) { Sweep(s, Turn(), [](float x) { return std::sin(x); }); }
void BM_CosOurs(benchmark::State& s) { Sweep(s, Turn(), [](float x) { return hp::Cos(x); }); }
void BM_CosLibm(benchmark::State& s) { Sweep(s, Turn(), [](float x) { return std::cos(x); }); }
// The second argument changes sign at 1.25: x = 6 gives (6, -4.75), x = -6 gives (-6, 7.25). Both
// are never negative together.
void BM_Atan2Ours(benchmark::State& s) {
    Sweep(s, Turn(), [](float x) { return hp::Atan2(x, 1.25f - x); });
}
void BM_Atan2Libm(benchmark::State& s) {
    Sweep(s, Turn(), [](float x) { return std::atan2(x, 1.25f - x); });
}
void BM_SinHugeOurs(benchmark::State& s) { Sweep(s, Huge(), [](float x) { return hp::Sin(x); }); }
void BM_SinHugeLibm(benchmark::State& s) { Sweep(s, Huge(), [](float x) { return std::sin(x); }); }

}  // namespace

BENCHMARK(BM_SinOurs);
BENCHMARK(BM_SinLibm);
BENCHMARK(BM_CosOurs);
BENCHMARK(BM_CosLibm);
BENCHMARK(BM_Atan2Ours);
BENCHMARK(BM_Atan2Libm);
BENCHMARK(BM_SinHugeOurs);
BENCHMARK(BM_SinHugeLibm);

BENCHMARK_MAIN();
