#include "app/PlayLevel.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "bubble/BubbleArt.hpp"
#include "leveldata/GlobalData.hpp"
#include "leveldata/MapDataList.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"
#include "platform/PictureCatalog.hpp"
#include "platform/sdl/SdlAudio.hpp"
#include "platform/sdl/SdlDevice.hpp"
#include "platform/sdl/SdlInput.hpp"
#include "platform/sdl/SdlRenderer.hpp"
#include "platform/sdl/SdlWindow.hpp"
#include "shell/GameScene.hpp"
#include "shell/ShellArt.hpp"

namespace {

constexpr int kMaxTicksPerFrame = 4;  // a slow frame drops the rest rather than spiral

const GameSceneData* SceneData(hp::Engine& engine) {
    for (auto& obj : engine.scene().objects())
        if (auto* d = obj->GetComponent<GameSceneData>()) return d;
    return nullptr;
}

// Why the level cannot be played, or "" when it can.
std::string Problem(hp::Engine& engine, const PlayLevelOptions& opts) {
    const GameSceneData* data = SceneData(engine);
    if (!data || !data->dataList) return "the game screen was not built";
    if (!data->loadResult) return data->loadResult.message;
    if (opts.level < 1 || static_cast<size_t>(opts.level) > data->dataList->mapDataList.size())
        return "level " + std::to_string(opts.level) + " is not in " + opts.dataFolder.string() +
               " (" + std::to_string(data->dataList->mapDataList.size()) + " levels)";
    return {};
}

// The game logic steps in whole ticks of 1/60 s whatever the display's
// rate: wall time is gathered and spent tick by tick, and the screen is
// drawn by each display frame's last tick.
void Loop(hp::Engine& engine, hp::SdlWindow& window, hp::SdlInput& input, hp::SdlRenderer& renderer,
          const PlayLevelOptions& opts) {
    const uint64_t quitTick =
        opts.quitAfter > 0
            ? static_cast<uint64_t>(std::ceil(opts.quitAfter / hp::Clock::kTickSeconds - 1e-6))
            : 0;
    using Seconds = std::chrono::duration<double>;
    auto last = std::chrono::steady_clock::now();
    double owed = hp::Clock::kTickSeconds;
    while (!engine.quitRequested) {
        window.PumpEvents(input);
        engine.viewport = window.playArea();
        const auto now = std::chrono::steady_clock::now();
        owed += std::min(0.25, Seconds(now - last).count());
        last = now;
        int due = static_cast<int>((owed + hp::Clock::kEpsilon) / hp::Clock::kTickSeconds);
        owed -= due * hp::Clock::kTickSeconds;
        if (due > kMaxTicksPerFrame) {
            due = kMaxTicksPerFrame;
            owed = 0;
        }
        if (quitTick)
            due = static_cast<int>(std::min<uint64_t>(due, quitTick - engine.clock.frameCount));
        for (int i = 0; i < due; ++i) {
            const bool finalTick = quitTick && engine.clock.frameCount + 1 >= quitTick;
            if (finalTick && !opts.screenshot.empty()) renderer.CaptureNextFrame(opts.screenshot);
            engine.renderer = i == due - 1 || finalTick ? &renderer : nullptr;
            engine.Tick(input.NextTick());
            if (finalTick) engine.quitRequested = true;
        }
        if (due == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    engine.renderer = nullptr;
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
    RegisterGameScene(engine, scene);
    engine.scenes.LoadScene("GameScene");
    engine.scenes.EndOfTick(engine);  // switch now: the first frame shows it
}

int PlayLevelInWindow(const PlayLevelOptions& opts) {
    hp::SdlWindow window;
    hp::WindowSettings settings;
    settings.width = opts.width;
    settings.height = opts.height;
    settings.software = opts.software;
    if (!window.Open(settings)) return 1;
    hp::PictureCatalog pictures;
    pictures.SetArtFolder(std::filesystem::path(HATCHPOP_SOURCE_ASSETS) / "art");
    RegisterGameArt(pictures);
    hp::SdlRenderer renderer(window.window(), window.renderer(), pictures);
    hp::SdlAudio audio(std::filesystem::path(HATCHPOP_SOURCE_ASSETS) / "audio");
    hp::SdlInput input;

    // Made after the backends and gone before them: its scene may still play
    // a sound as it is torn down.
    hp::Engine engine(opts.seed);
    hp::SdlDevice device(engine);
    engine.audio = &audio;
    engine.device = &device;
    engine.viewport = window.playArea();
    StartLevelScreen(engine, opts);
    if (const std::string problem = Problem(engine, opts); !problem.empty()) {
        std::fprintf(stderr, "hatchpop: %s\n", problem.c_str());
        return 2;
    }
    Loop(engine, window, input, renderer, opts);
    if (!opts.screenshot.empty() && !renderer.captureSaved()) {
        hp::Log("The screenshot was not saved: " + opts.screenshot);
        return 1;
    }
    return 0;
}

int PlayLevelInWindow(int level, const std::filesystem::path& dataFolder, uint64_t seed) {
    PlayLevelOptions opts;
    opts.level = level;
    opts.dataFolder = dataFolder;
    opts.seed = seed;
    return PlayLevelInWindow(opts);
}
