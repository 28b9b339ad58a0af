// What building a level's starting board costs as the level grows: 2,000,
// 10,000 and 20,000 bubbles, twelve to a row, mostly the pooled normal
// colours with a few specials, every cell filled. Each bubble takes one
// pooled bubble object and one visual, so a pool whose search for a free
// copy grows with what it holds makes the build quadratic; the time per
// bubble should stay flat across the three sizes.
//
// Boards this tall are far past what the level loader accepts; the record is
// made in code, as the loader would make it, so that only the build is timed.
// The test screen (engine, level core, pools) is made afresh for each iteration,
// outside the timing.
#include <benchmark/benchmark.h>

#include <memory>

#include "../tests/common/TestScreen.hpp"
#include "platform/Log.hpp"

namespace {

MapData TallLevel(int bubbles) {
    static const int kTypes[] = {0, 1, 2, 3, 69, 70, 0, 1, 2, 3, 69, 70, 10, 12, 26};
    std::vector<TestScreen::Cell> cells;
    cells.reserve(static_cast<size_t>(bubbles));
    const int rows = (bubbles + 11) / 12;
    for (int i = 0; i < bubbles; ++i) {
        const int type = kTypes[(i * 7 + i / 12) % std::size(kTypes)];
        const int inner = type == 12 || type == 26 ? 1 : -1;
        cells.push_back({i % 12, rows - 1 - i / 12, type, i % 97 == 0 ? 51 : 0, inner});
    }
    return TestScreen::MakeLevel(cells);
}

void BM_BuildLevel(benchmark::State& state) {
    hp::SetLogSink([](std::string_view) {});
    const MapData level = TallLevel(static_cast<int>(state.range(0)));
    size_t built = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto h = std::make_unique<TestScreen>();
        h->levels->mapDataList.assign(1, level);
        h->global().SetCurrentLevel(1);
        state.ResumeTiming();
        h->board->InitBubbleBoard();
        state.PauseTiming();
        built = h->board->GetBubbleList()->size();
        h.reset();
        state.ResumeTiming();
    }
    state.counters["bubbles"] = static_cast<double>(built);
    hp::SetLogSink({});
}
BENCHMARK(BM_BuildLevel)->Arg(2000)->Arg(10000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
