// How fast the game runs without a window.
//
// BM_BotPlaysALevel: a whole level played by the playtesting bot, from the
// store's opening to the end line (target: at least 2,000 game seconds per
// wall second on one core; the counter game_s_per_wall_s), on two small
// test levels and two of the game's own.
// BM_BusyBoardTick: one engine tick while three bubbles of a split shot fly
// over a board of 20 rows (target: median at most 50 us).
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <ostream>

#include "run/HeadlessRunner.hpp"
#include "run/ScriptCommands.hpp"
#include "gameplay/GameplayController.hpp"
#include "leveldata/Const.hpp"
#include "services/AppServices.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/PreferenceStore.hpp"
#include "shell/GameScene.hpp"

namespace {

namespace fs = std::filesystem;

// The small levels of the runner's tests: 3 is a three-colour board of 8
// rows, 5 a four-colour board of 20 rows.
fs::path Levels() {
    return fs::path(HATCHPOP_SOURCE_ASSETS) / ".." / "tests" / "data" / "app" / "simple";
}

// range(0): the level; range(1): 1 for the game's own levels (assets), 0
// for the small test levels.
void BM_BotPlaysALevel(benchmark::State& state) {
    hp::SetLogSink([](std::string_view) {});
    HeadlessOptions o;
    o.dataFolder = state.range(1) ? fs::path(HATCHPOP_SOURCE_ASSETS) / "mapdata" : Levels();
    o.level = static_cast<int>(state.range(0));
    o.bot = true;
    std::ostream discard(nullptr);  // the lines are made, then dropped
    double gameSeconds = 0;
    uint64_t seed = 1;
    for (auto _ : state) {
        o.seed = seed++;
        const HeadlessResult r = RunHeadlessGame(o, discard);
        if (r.exitCode != 0) state.SkipWithError(r.message.c_str());
        gameSeconds += r.gameTime;
    }
    state.counters["game_s_per_wall_s"] =
        benchmark::Counter(gameSeconds, benchmark::Counter::kIsRate);
    state.counters["game_s_per_level"] =
        benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
    hp::SetLogSink({});
}
BENCHMARK(BM_BotPlaysALevel)
    ->Args({3, 0})
    ->Args({5, 0})
    ->Args({20, 1})
    ->Args({150, 1})
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// A level of the busy board, up to the moment a sun-split shot has three
// bubbles in the air.
class BusyBoard {
public:
    BusyBoard()
        : store_(hp::PreferenceStore::OpenInMemory()), engine_(std::make_unique<hp::Engine>(7)) {
        AppServices::UseStore(*engine_, &store_);
        AppServices::Of(*engine_).globalData.SetCurrentLevel(5);
        GameSceneOptions opts;
        opts.dataFolder = Levels();
        opts.level = 5;
        RegisterGameScene(*engine_, opts);
        engine_->scenes.LoadScene("GameScene");
    }
    hp::Engine& engine() { return *engine_; }

    // Ticks until three bubbles fly; false when the level cannot get there.
    bool Launch() {
        for (int i = 0; i < 3600; ++i) {
            GameplayController* c = GameReady::Controller(*engine_);
            if (c && !finger_.busy() && GameReady::Shoot(*c)) {
                c->UpdateLoadedBubble(Const::SunBall);
                if (!finger_.Aim(*engine_, *c, 90)) return false;
            }
            engine_->Tick(finger_.Next(*engine_));
            if (c && c->FlyingBubbles().size() == 3) return true;
        }
        return false;
    }
    bool Flying() const {
        const GameplayController* c = GameReady::Controller(*engine_);
        return c && c->FlyingBubbles().size() == 3;
    }

private:
    hp::PreferenceStore store_;
    std::unique_ptr<hp::Engine> engine_;
    Finger finger_;
};

void BM_BusyBoardTick(benchmark::State& state) {
    hp::SetLogSink([](std::string_view) {});
    auto board = std::make_unique<BusyBoard>();
    const hp::InputSnapshot idle;
    for (auto _ : state) {
        if (!board->Flying()) {
            state.PauseTiming();
            // A few shots change the board: start afresh now and then.
            if (!board->Launch()) {
                board = std::make_unique<BusyBoard>();
                if (!board->Launch())
                    state.SkipWithError("the busy board never got three bubbles up");
            }
            state.ResumeTiming();
        }
        board->engine().Tick(idle);
    }
    hp::SetLogSink({});
}
BENCHMARK(BM_BusyBoardTick)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
