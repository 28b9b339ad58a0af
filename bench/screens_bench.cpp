// How fast the screens around a level are.
//
// BM_OpenMap: the map screen built and laid out to its first frame, for a
// player with 60 levels open (the pages recycled around level 60).
// BM_MapScrolledFrame: one frame of the map while the wheel scrolls it: the
// tick (pages moved and re-filled as they pass) and the draw list built.
// BM_HomeMapLevelFlow: the whole way a returning player takes, headless:
// home, the play button, the map, a level's button, the play dialog, the
// loading screen, the level played to its end by the bot.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>

#include "platform/DrawList.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/PreferenceStore.hpp"
#include "run/HeadlessRunner.hpp"
#include "services/AppServices.hpp"
#include "shell/Screens.hpp"

namespace {

namespace fs = std::filesystem;

constexpr int kLevelsOpen = 60;

fs::path GameData() { return fs::path(HATCHPOP_SOURCE_ASSETS) / "mapdata"; }

// A player who has won levels 1 to kLevelsOpen - 1 with two stars each.
void KeepProgress(hp::PreferenceStore& store) {
    store.SetInt("Policy", 1);
    for (int level = 1; level <= kLevelsOpen; ++level) {
        store.SetInt("LevelUnlocked-" + std::to_string(level), 1);
        if (level < kLevelsOpen) store.SetInt("LevelStar-" + std::to_string(level), 2);
    }
}

// The app's screens on an engine of their own, over the game's levels.
class Screens {
public:
    Screens() : store_(hp::PreferenceStore::OpenInMemory()), engine_(std::make_unique<hp::Engine>(1)) {
        KeepProgress(store_);
        engine_->viewport = {0, 0, 480, 800};
        AppServices::UseStore(*engine_, &store_);
        ScreensOptions options;
        options.dataFolder = GameData();
        RegisterScreens(*engine_, options);
    }
    hp::Engine& engine() { return *engine_; }

    void Open(const std::string& name) {
        engine_->scenes.LoadScene(name);
        engine_->scenes.EndOfTick(*engine_);
        engine_->Tick();
    }

private:
    hp::PreferenceStore store_;
    std::unique_ptr<hp::Engine> engine_;
};

void BM_OpenMap(benchmark::State& state) {
    hp::SetLogSink([](std::string_view) {});
    for (auto _ : state) {
        state.PauseTiming();
        auto screens = std::make_unique<Screens>();
        state.ResumeTiming();
        screens->Open("LevelSelect");
        benchmark::DoNotOptimize(screens->engine().scene().objects().size());
        state.PauseTiming();
        screens.reset();
        state.ResumeTiming();
    }
    hp::SetLogSink({});
}
BENCHMARK(BM_OpenMap)->Unit(benchmark::kMillisecond);

void BM_MapScrolledFrame(benchmark::State& state) {
    hp::SetLogSink([](std::string_view) {});
    Screens screens;
    screens.Open("LevelSelect");
    for (int i = 0; i < 120; ++i) screens.engine().Tick();  // the fade-in and the marker's walk
    hp::DrawList list;
    hp::InputSnapshot wheel;
    int frame = 0;
    for (auto _ : state) {
        // Up for a while, then back down: pages keep passing the screen.
        wheel.scroll = (frame++ / 200) % 2 == 0 ? 1.f : -1.f;
        screens.engine().Tick(wheel);
        list.Build(screens.engine());
        benchmark::DoNotOptimize(list.items().data());
    }
    state.counters["items"] = static_cast<double>(list.items().size());
    hp::SetLogSink({});
}
BENCHMARK(BM_MapScrolledFrame)->Unit(benchmark::kMicrosecond);

// A scratch folder with the flow's script, removed afterwards.
class FlowFiles {
public:
    FlowFiles() {
        std::string pattern = (fs::temp_directory_path() / "hatchpop-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
        std::ofstream(script()) << R"({"press": "BtnPlay"}
{"press": "Level)" << kLevelsOpen << R"("}
{"press": "BtnDialogPlay"}
{"bot": true}
)";
    }
    ~FlowFiles() {
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    fs::path script() const { return dir_ / "flow.jsonl"; }
    fs::path store() const { return dir_ / "prefs.sqlite3"; }

    // A store file of the returning player, made afresh.
    bool FreshStore() const {
        for (const char* suffix : {"", "-wal", "-shm"}) fs::remove(store().string() + suffix);
        hp::PreferenceStore::OpenResult opened = hp::PreferenceStore::Open(store());
        if (!opened.problem.empty()) return false;
        KeepProgress(opened.store);
        return true;
    }

private:
    fs::path dir_;
};

void BM_HomeMapLevelFlow(benchmark::State& state) {
    hp::SetLogSink([](std::string_view) {});
    FlowFiles files;
    HeadlessOptions o;
    o.dataFolder = GameData();
    o.scene = "HomeScene";
    o.scriptFile = files.script();
    o.prefsFile = files.store();
    std::ostream discard(nullptr);
    double gameSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        if (!files.FreshStore()) state.SkipWithError("cannot make the player's store");
        state.ResumeTiming();
        const HeadlessResult r = RunHeadlessGame(o, discard);
        if (r.exitCode != 0 || (r.result != "win" && r.result != "lose"))
            state.SkipWithError(("the flow did not reach the level's end: " + r.result + " " +
                                 r.message)
                                    .c_str());
        gameSeconds += r.gameTime;
    }
    state.counters["game_s_per_flow"] =
        benchmark::Counter(gameSeconds, benchmark::Counter::kAvgIterations);
    hp::SetLogSink({});
}
BENCHMARK(BM_HomeMapLevelFlow)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
