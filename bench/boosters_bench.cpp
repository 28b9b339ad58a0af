// What the boosters and the shop cost: building the shop's six popups (each
// game screen and the map build one), the whole game screen with its shop
// and booster bar, and the Super Aim tint over a full board, which the level
// asks for again a second after every frame in which something moves.
#include <benchmark/benchmark.h>

#include <memory>

#include "../tests/common/TestScreen.hpp"
#include "boosters/BoosterManager.hpp"
#include "platform/Log.hpp"
#include "platform/PreferenceStore.hpp"
#include "shell/ShopBuilder.hpp"

namespace {

// A board of fourteen full rows in the four colours, a few locks among them.
MapData FullBoard() {
    std::vector<TestScreen::Cell> cells = TestScreen::FullBoard(13, [](int x, int y) {
        return (x * 5 + y * 3) % 23 == 0 ? Const::Lock_Hor_Center : (x + 2 * y) % 4;
    });
    for (TestScreen::Cell& cell : cells)
        if (cell[2] == Const::Lock_Hor_Center) cell[4] = Const::Normal_Blue;
    MapData level = TestScreen::Level(cells);
    level.suiTypes = {2, 3, 5, 48};
    return level;
}

void BM_BuildShop(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<hp::Engine>(1);
        state.ResumeTiming();
        benchmark::DoNotOptimize(BuildShop(engine->scene()));
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_BuildShop)->Unit(benchmark::kMicrosecond);

void BM_BuildGameScreen(benchmark::State& state) {
    hp::SetLogSink([](std::string_view) {});
    const MapData level = FullBoard();
    for (auto _ : state) {
        auto s = std::make_unique<TestScreen>(level);
        state.PauseTiming();
        s.reset();
        state.ResumeTiming();
    }
    hp::SetLogSink({});
}
BENCHMARK(BM_BuildGameScreen)->Unit(benchmark::kMillisecond);

void BM_SuperAimTint(benchmark::State& state) {
    hp::SetLogSink([](std::string_view) {});
    hp::PreferenceStore store = hp::PreferenceStore::OpenInMemory();
    store.SetInt("superaim", 1);
    TestScreen s(FullBoard(), 1, 7, &store);
    s.TickUntil([&] { return s.ShotReady(); });
    BoosterManager* bar = s.level().booster;
    s.controller->SetIsSuperAim(true);
    const size_t bubbles = s.board->GetBubbleList()->size();
    for (auto _ : state) bar->UpdateColor(0);
    state.counters["bubbles"] = static_cast<double>(bubbles);
    hp::SetLogSink({});
}
BENCHMARK(BM_SuperAimTint)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
