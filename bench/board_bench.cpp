// What the board pays for one shot on a full board of 12 x 40 cells (target:
// at most 100 us each in a Release build), and its per-frame flight test:
//
// - BM_LandedShot: the frame after a blue shot settled in a blue band three
//   rows high across the middle of the board: the group search, removal of
//   the band, the drop search over the whole board and the fall of the
//   twenty rows under the band, the win and loss test and the start of the
//   scroll (the board's frame work, which runs UpdateProcessList and
//   UpdateWinLose).
// - BM_DragonEggShot: a dragon egg settled in row 20: its process (nine
//   rows across the board) and, in the next frame, the removal and the drop.
// - BM_FlightTest: one frame's contact test for a bubble flying under the
//   full board; "allocs" counts heap allocations per call (expected 0).
//
// The board is built afresh for each iteration, outside the timing.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "../tests/common/TestScreen.hpp"
#include "platform/Log.hpp"

namespace {

std::atomic<long> g_allocations{0};

constexpr int kTop = 39;      // rows 0..39: 40 rows
constexpr int kBandRow = 21;  // the middle of the blue band, rows 20..22
constexpr int kShotColumn = 5;

// Rows 20..22 blue, everything else in three other colours, no blue.
// `gap` leaves columns 4..7 of the lowest row empty, for a bubble to fly in.
MapData FullLevel(bool gap = false) {
    return TestScreen::MakeLevel(TestScreen::FullBoard(kTop, [gap](int x, int y) {
        if (x == kShotColumn && y == kBandRow) return -1;  // the shot's cell
        if (gap && y == 0 && x >= 4 && x <= 7) return -1;
        if (y >= kBandRow - 1 && y <= kBandRow + 1) return int(Const::Normal_Blue);
        return 1 + (x + y) % 3;
    }));
}

struct Board {
    std::unique_ptr<TestScreen> h;
    Bubble* shot = nullptr;

    explicit Board(int effectID) : h(std::make_unique<TestScreen>()) {
        h->Build(FullLevel());
        // Settled in its cell as a landing leaves it, waiting for the next frame.
        shot = h->NewBubble(Const::Normal_Blue);
        shot->effectID = effectID;
        h->board->AddCannonBubble(shot, kShotColumn, kBandRow);
        h->board->_lastFlyingBubble = shot;
    }
};

void BM_LandedShot(benchmark::State& state) {
    hp::SetLogSink([](std::string_view) {});
    size_t killed = 0, dropped = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Board b(0);
        b.h->board->SetNeedUpdateBoard(true);
        state.ResumeTiming();
        b.h->board->Update();
        state.PauseTiming();
        killed = b.h->controller->GetKillList().size();
        dropped = b.h->controller->GetDropList().size();
        b.h.reset();
        state.ResumeTiming();
    }
    state.counters["killed"] = static_cast<double>(killed);
    state.counters["dropped"] = static_cast<double>(dropped);
    hp::SetLogSink({});
}
BENCHMARK(BM_LandedShot)->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_DragonEggShot(benchmark::State& state) {
    hp::SetLogSink([](std::string_view) {});
    size_t killed = 0, dropped = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Board b(Const::Combine4_Fire_Water_Sun_Vine);
        state.ResumeTiming();
        b.h->board->UpdateProccessListForSpecialBubble(b.shot);
        b.h->board->SetNeedUpdateBoard(true);
        b.h->board->Update();
        state.PauseTiming();
        killed = b.h->controller->GetKillList().size();
        dropped = b.h->controller->GetDropList().size();
        b.h.reset();
        state.ResumeTiming();
    }
    state.counters["killed"] = static_cast<double>(killed);
    state.counters["dropped"] = static_cast<double>(dropped);
    hp::SetLogSink({});
}
BENCHMARK(BM_DragonEggShot)->Iterations(300)->Unit(benchmark::kMicrosecond);

void BM_FlightTest(benchmark::State& state) {
    hp::SetLogSink([](std::string_view) {});
    TestScreen h;
    h.Build(FullLevel(true));
    // In the gap of the lowest row: in reach, so every board bubble is
    // looked at, but touching none.
    Bubble* flying = h.NewBubble(Const::Normal_Red);
    flying->isMoving = true;
    const hp::Vec3 gapMiddle = (h.WorldOf(5, 0) + h.WorldOf(6, 0)) * 0.5f;
    flying->transform().setPosition({gapMiddle.x, gapMiddle.y - 0.1f, 0});
    h.controller->AddToFlyingList(flying);
    long allocations = 0;
    for (auto _ : state) {
        const long before = g_allocations.load(std::memory_order_relaxed);
        h.board->UpdateFlyingBubble();
        allocations += g_allocations.load(std::memory_order_relaxed) - before;
    }
    if (!flying->isMoving) state.SkipWithError("the flying bubble settled");
    state.counters["allocs"] =
        benchmark::Counter(static_cast<double>(allocations), benchmark::Counter::kAvgIterations);
    hp::SetLogSink({});
}
BENCHMARK(BM_FlightTest)->Unit(benchmark::kMicrosecond);

}  // namespace

// Counts every heap allocation of the process, so a benchmark can tell
// whether the code under it allocates. (g++ cannot see that these replace
// the global pair, hence the pragma.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

BENCHMARK_MAIN();
