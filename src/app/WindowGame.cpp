/*
 * Turns the options into one windowed run and its exit code. The store, script and event file are
 * opened first, so a script or event file that fails ends the run before a window exists.
 * Callbacks are then hung on the window app, and Run calls back into them: start wires store, log,
 * driver, ads and screens to the engine and opens the first screen, while drive and onInput handle
 * the ticks' input. They share this function's locals by reference, so those must outlive Run. A
 * tape is written last, after a normal stop.
 */
#include "app/WindowGame.hpp"

#include <cstdio>
#include <fstream>
#include <memory>
#include <optional>

#include "ads/AdProvider.hpp"
#include "app/WindowApp.hpp"
#include "leveldata/MapDataList.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/PreferenceStore.hpp"
#include "run/EventLog.hpp"
#include "run/InputDriver.hpp"
#include "run/OutputFile.hpp"
#include "run/Replay.hpp"
#include "services/AppServices.hpp"
#include "shell/GameSceneShell.hpp"
#include "shell/LoadingSceneController.hpp"
#include "shell/Screens.hpp"
#include "shell/ProgressPlace.hpp"
#include "shell/ShellLinks.hpp"

namespace {

// Why the level cannot be played, or "" when it can.
std::string LevelProblem(hp::Engine& engine, const WindowGameOptions& opts) {
    const GameSceneShell* shell = GameSceneShell::Of(engine.scene());
    if (!shell || !shell->dataList) return "the game screen was not built";
    const size_t loaded = shell->dataList->mapDataList.size();
    // Levels count from 1: with 30 loaded, 30 passes and 31 is refused. Testing below 1 first
    // keeps a negative number from turning huge in the cast.
    if (opts.level < 1 || static_cast<size_t>(opts.level) > loaded) {
        std::string why = "level " + std::to_string(opts.level) + " is not in " +
                          opts.dataFolder.string() + " (" + std::to_string(loaded) + " levels loaded)";
        // A failed load explains the short count, so its message joins the refusal.
        if (!shell->loadResult) why += ": " + shell->loadResult.message;
        return why;
    }
    return {};
}

// Opens the first screen now, so the first frame shows it.
int Start(hp::Engine& engine, const WindowGameOptions& opts) {
    AppServices& app = AppServices::Of(engine);
    if (opts.level > 0) {
        app.globalData.SetCurrentLevel(opts.level);
        engine.scenes.LoadScene("GameScene");
        engine.scenes.EndOfTick(engine);
        // Can be asked only after EndOfTick, since it looks for the game screen in the engine's
        // current scene.
        if (const std::string problem = LevelProblem(engine, opts); !problem.empty()) {
            std::fprintf(stderr, "hatchpop: %s\n", problem.c_str());
            return 2;
        }
        return 0;
    }
    const std::string first = opts.scene.empty() ? "LoadingScene" : opts.scene;
    // Checked before loading, so a mistyped name ends with 2 and a message.
    if (!IsScreenName(first)) {
        std::fprintf(stderr, "hatchpop: no screen named %s\n", first.c_str());
        return 2;
    }
    engine.scenes.LoadScene(first);
    engine.scenes.EndOfTick(engine);
    return 0;
}

}  // namespace

int RunWindowGame(const WindowGameOptions& opts) {
    const std::filesystem::path storePath =
        opts.prefsFile.empty() ? hp::PreferenceStore::DefaultPath() : opts.prefsFile;
    hp::PreferenceStore::OpenResult opened = hp::PreferenceStore::Open(storePath);
    hp::PreferenceStore store = std::move(opened.store);
    // Copied before play changes the store: the tape's header needs the values the run began with.
    const std::vector<std::pair<std::string, int>> storeAtStart = store.Entries();
    // Only reported; the run goes on with the store that Open returned.
    if (!opened.problem.empty()) std::fprintf(stderr, "hatchpop: %s\n", opened.problem.c_str());

    hp::AppOptions app;
    app.width = opts.width;
    app.height = opts.height;
    app.software = opts.software;
    app.gpu = opts.gpu;
    app.frameStats = opts.frameStats;
    app.quitAfter = opts.quitAfter;
    app.screenshot = opts.screenshot;
    app.seed = opts.seed;
    app.assets = opts.assets.string();
    app.taps = opts.taps;
    hp::WindowApp window(app);
    InputRecorder recorder;
    hp::Viewport viewport;
    ParsedScript script;
    if (!opts.scriptFile.empty()) {
        std::ifstream in(opts.scriptFile);
        if (!in) {
            std::fprintf(stderr, "hatchpop: %s: cannot open the script\n", opts.scriptFile.c_str());
            return 2;
        }
        script = ParseScript(in);
        for (const std::string& e : script.errors) std::fprintf(stderr, "hatchpop: %s\n", e.c_str());
        // Every parse error has been printed by now, not just the first.
        if (!script.errors.empty()) return 2;
    }
    std::unique_ptr<OutputFile> eventsOut;
    std::ostream noEvents(nullptr);  // a script or the bot needs a log; none is kept
    std::optional<EventLog> log;
    std::optional<InputDriver> driver;
    if (!opts.eventsFile.empty()) {
        std::string error;
        eventsOut = OutputFile::Open(opts.eventsFile, error);
        if (!eventsOut) {
            std::fprintf(stderr, "hatchpop: %s\n", error.c_str());
            return 1;
        }
        // A window's lines are read as it plays (a page's on its console).
        eventsOut->stream() << std::unitbuf;
    }
    // Runs inside window.Run; a result other than 0 becomes the exit code. Screens are registered
    // before Start, which loads them by name.
    window.start = [&](hp::Engine& engine) {
        AppServices::UseStore(engine, &store);
        if (eventsOut || opts.bot || !opts.scriptFile.empty()) {
            log.emplace(eventsOut ? eventsOut->stream() : noEvents, engine.clock);
            log->Attach(engine);
        }
        // The bot wins when a script is given too, though that script must still parse.
        if (opts.bot)
            driver.emplace(InputDriver::Bot(*log));
        else if (!opts.scriptFile.empty())
            driver.emplace(InputDriver::Script(std::move(script.commands), *log));
        if (!AdProvider::Install(engine, opts.ads)) {
            std::fprintf(stderr, "hatchpop: no advertising provider named %s\n", opts.ads.c_str());
            return 2;
        }
        ShellLinks& links = AppServices::Of(engine).Shared<ShellLinks>();
        links.storeAppDetails = opts.storeUrl;
        links.privacyPolicy = opts.policyUrl;
        // The progress file lives beside the store it copies.
        AppServices::Of(engine).Shared<ProgressPlace>().BesideStore(storePath);
        ScreensOptions screens;
        screens.dataFolder = opts.dataFolder;
        RegisterScreens(engine, screens);
        const int rc = Start(engine, opts);
        // Kept for the tape's header, as the engine is only within reach inside the callbacks.
        viewport = engine.viewport;
        return rc;
    };
    // The header names one level, so a run that begins on another screen (level 0) records
    // nothing.
    const bool recording = !opts.recordFile.empty() && opts.level > 0;
    if (recording) window.onInput = [&](const hp::InputSnapshot& in) { recorder.Record(in); };
    if (opts.bot || !opts.scriptFile.empty())
        window.drive = [&](hp::Engine& engine, const hp::InputSnapshot& player) {
            OfferAnswer answer = OfferAnswer::None;
            hp::InputSnapshot in = driver->Next(engine, answer);
            GameReady::AnswerOffer(engine, answer);
            // The player's other input is dropped, but closing the window still works: false from
            // the script and true from the player gives true.
            in.quitRequested = in.quitRequested || player.quitRequested;
            in.backPressed = in.backPressed || player.backPressed;
            return in;
        };
    const int rc = window.Run();
    // The driver was built on the log, so it goes first.
    driver.reset();
    log.reset();
    if (rc == 0 && recording) {
        std::string error;
        const TapeHeader header{opts.seed, opts.level,
                                std::filesystem::absolute(opts.dataFolder).string(), 1200, viewport, {},
                                opts.ads, storeAtStart};
        // A tape that cannot be saved turns a normal run's 0 into 1.
        if (!recorder.Save(opts.recordFile, header, error)) {
            std::fprintf(stderr, "hatchpop: %s\n", error.c_str());
            return 1;
        }
    }
    return rc;
}
