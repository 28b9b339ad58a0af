/*
 * Sets up the game screen for one level and runs it in a window, optionally recording the input to
 * a file. The options are copied into the window's own, and the start callback then loads the
 * scene and checks that the level can be played. After the run a recording is saved together with
 * the seed, level, data folder and viewport it was made with.
 */
#include "app/PlayLevel.hpp"

#include <algorithm>
#include <cstdio>

#include "run/Replay.hpp"
#include "app/WindowApp.hpp"
#include "bubble/BubbleArt.hpp"
#include "leveldata/GlobalData.hpp"
#include "leveldata/MapDataList.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/PictureCatalog.hpp"
#include "shell/GameScene.hpp"
#include "shell/GameSceneShell.hpp"
#include "shell/ShellArt.hpp"

namespace {

// Why the level cannot be played, or "" when it can.
std::string Problem(hp::Engine& engine, const PlayLevelOptions& opts) {
    // The checks go from the screen to its data to the level, so the first cause is the one
    // reported and nothing is read through a null pointer.
    const GameSceneShell* data = GameSceneShell::Of(engine.scene());
    if (!data || !data->dataList) return "the game screen was not built";
    if (!data->loadResult) return data->loadResult.message;
    // Levels count from 1. Testing for less than 1 first keeps a negative number from turning into
    // a huge one in the cast.
    if (opts.level < 1 || static_cast<size_t>(opts.level) > data->dataList->mapDataList.size())
        return "level " + std::to_string(opts.level) + " is not in " + opts.dataFolder.string() +
               " (" + std::to_string(data->dataList->mapDataList.size()) + " levels)";
    return {};
}

}  // namespace

void RegisterGameArt(hp::PictureCatalog& pictures) {
    for (auto& [name, svg] : BubbleArtPictures()) pictures.Register(name, svg);
    for (auto& [name, svg] : ShellArtPictures()) pictures.Register(name, svg);
}

void StartLevelScreen(hp::Engine& engine, const PlayLevelOptions& opts) {
    GameSceneOptions scene;
    scene.dataFolder = opts.dataFolder;
    scene.level = opts.level;
    // The scene has to be registered under its name before LoadScene can ask for it.
    RegisterGameScene(engine, scene);
    engine.scenes.LoadScene("GameScene");
    engine.scenes.EndOfTick(engine);  // switch now: the first frame shows it
}

int PlayLevelInWindow(const PlayLevelOptions& opts) {
    hp::AppOptions app;
    app.width = opts.width;
    app.height = opts.height;
    app.software = opts.software;
    app.quitAfter = opts.quitAfter;
    app.screenshot = opts.screenshot;
    app.seed = opts.seed;
    app.assets = HATCHPOP_SOURCE_ASSETS;
    app.taps = opts.taps;
    hp::WindowApp window(app);
    window.addPictures = RegisterGameArt;
    InputRecorder recorder;
    hp::Viewport viewport;
    // The callbacks capture by reference, so opts, recorder and viewport must stay alive until Run
    // returns.
    window.start = [&](hp::Engine& engine) {
        StartLevelScreen(engine, opts);
        // This can be asked only after StartLevelScreen, because it inspects the scene that call
        // has built.
        if (const std::string problem = Problem(engine, opts); !problem.empty()) {
            std::fprintf(stderr, "hatchpop: %s\n", problem.c_str());
            return 2;
        }
        // Copied here for the tape header, which is put together after the run.
        viewport = engine.viewport;
        return 0;
    };
    if (!opts.recordFile.empty()) window.onInput = [&](const hp::InputSnapshot& in) { recorder.Record(in); };
    const int rc = window.Run();
    // A run that ended with an error code leaves no recording; a failed save turns a good run into
    // code 1.
    if (rc == 0 && !opts.recordFile.empty()) {
        std::string error;
        // The folder is stored as an absolute path, so the tape does not depend on the working
        // directory it was recorded from.
        const TapeHeader header{opts.seed, opts.level, std::filesystem::absolute(opts.dataFolder).string(),
                                1200, viewport};
        if (!recorder.Save(opts.recordFile, header, error)) {
            std::fprintf(stderr, "hatchpop: %s\n", error.c_str());
            return 1;
        }
    }
    return rc;
}

// Options not given here keep their PlayLevelOptions defaults.
int PlayLevelInWindow(int level, const std::filesystem::path& dataFolder, uint64_t seed) {
    PlayLevelOptions opts;
    opts.level = level;
    opts.dataFolder = dataFolder;
    opts.seed = seed;
    return PlayLevelInWindow(opts);
}
