// The game's entry point: the window app, or a headless run with
// --headless. Both drive the same engine tick.
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>

#include "app/AppOptions.hpp"
#include "app/AppScenes.hpp"
#include "app/HeadlessOptions.hpp"
#include "app/HeadlessRunner.hpp"
#include "app/PlayLevel.hpp"
#include "app/WindowApp.hpp"
#include "platform/Engine.hpp"
#include "platform/headless/HeadlessRenderer.hpp"
#include "platform/headless/RecordingAudio.hpp"

namespace {

// A screen with the null backends, for the given seconds of game time.
int RunHeadlessScene(const hp::AppOptions& options) {
    hp::HeadlessRenderer renderer;
    hp::RecordingAudio audio;
    hp::Engine engine(options.seed);
    engine.renderer = &renderer;
    engine.audio = &audio;
    hp::AppScenes::Register(engine);
    if (!hp::AppScenes::Start(engine, options.scene)) return 2;
    const double seconds = options.quitAfter > 0 ? options.quitAfter : 5;
    const auto ticks = static_cast<long>(std::ceil(seconds / hp::Clock::kTickSeconds - 1e-6));
    for (long i = 0; i < ticks && !engine.quitRequested; ++i) engine.Tick();
    std::printf("headless: %llu ticks, %zu things drawn in the last frame, %zu sounds\n",
                static_cast<unsigned long long>(engine.clock.frameCount), renderer.lastFrame.size(),
                audio.played.size());
    return 0;
}

void AddWindowOptions(CLI::App& cli, hp::AppOptions& o, std::vector<std::string>& taps) {
    auto* quit =
        cli.add_option("--quit-after", o.quitAfter, "Stop after this many seconds of game time")
            ->check(CLI::NonNegativeNumber);
    cli.add_option("--screenshot", o.screenshot, "Save the last frame as a PNG file")->needs(quit);
    cli.add_flag("--software", o.software, "Draw with the software renderer");
    cli.add_option("--width", o.width, "Window width")->check(CLI::Range(120, 8192));
    cli.add_option("--height", o.height, "Window height")->check(CLI::Range(120, 8192));
    cli.add_option("--tap", taps,
                   "A click at window point X,Y after SECONDS of game time (X,Y@SECONDS)");
}

}  // namespace

int main(int argc, char** argv) {
    hp::AppOptions options;
    options.assets = HATCHPOP_SOURCE_ASSETS;
    std::vector<std::string> taps;
    CLI::App cli{"Hatchpop, a bubble shooter"};
    cli.add_flag("--headless", options.headless, "Run without a window, as fast as possible");
    cli.add_option("--scene", options.scene, "The screen to start on");
    cli.add_option("--seed", options.seed, "Seed of the game's random source");
    cli.add_option("--assets", options.assets, "The assets folder")->check(CLI::ExistingDirectory);
    AddWindowOptions(cli, options, taps);
    HeadlessOptions game;
    AddHeadlessOptions(cli, game);
    CLI11_PARSE(cli, argc, argv);
    game.headless = options.headless;
    game.seed = options.seed;
    const bool levelAsked = cli.count("--level") > 0;
    // A tape plays back without a window, as fast as it can.
    if (!game.replayFile.empty()) options.headless = game.headless = true;
    for (const std::string& text : taps) {
        auto tap = hp::ScriptedTap::Parse(text);
        if (!tap) {
            std::fprintf(stderr, "--tap wants X,Y@SECONDS, not %s\n", text.c_str());
            return 2;
        }
        options.taps.push_back(*tap);
    }
    if (options.headless) {
        // A screen by name runs as a demo; otherwise the game's headless runner.
        if (cli.count("--scene") > 0) return RunHeadlessScene(options);
        return RunHeadless(game);
    }
    if (levelAsked) {
        PlayLevelOptions play;
        play.level = game.level;
        if (!game.dataFolder.empty()) play.dataFolder = game.dataFolder;
        play.seed = options.seed;
        play.width = options.width;
        play.height = options.height;
        play.software = options.software;
        play.quitAfter = options.quitAfter;
        play.screenshot = options.screenshot;
        play.recordFile = game.recordFile;
        play.taps = options.taps;
        return PlayLevelInWindow(play);
    }
    hp::WindowApp app(options);
    return app.Run();
}
