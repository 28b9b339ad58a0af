// A small demo of the engine layer on its own: a scene of bubbles, buttons
// and sounds made in code, in a window or headless. It is not part of the
// game; it shows the engine's pieces at work and keeps a golden screenshot
// of the renderer honest.
#include <CLI/CLI.hpp>
#include <cmath>
#include <cstdio>

#include "AppScenes.hpp"
#include "DemoArt.hpp"
#include "DemoSounds.hpp"
#include "app/AppOptions.hpp"
#include "app/WindowApp.hpp"
#include "platform/Engine.hpp"
#include "platform/headless/HeadlessRenderer.hpp"
#include "platform/headless/RecordingAudio.hpp"
#include "platform/sdl/SdlAudio.hpp"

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

}  // namespace

int main(int argc, char** argv) {
    hp::AppOptions options;
    options.assets = HATCHPOP_SOURCE_ASSETS;
    options.scene = "DemoScene";
    std::vector<std::string> taps;
    CLI::App cli{"The engine demo"};
    cli.add_flag("--headless", options.headless, "Run without a window, as fast as possible");
    cli.add_option("--scene", options.scene, "The screen to start on");
    cli.add_option("--seed", options.seed, "Seed of the random source");
    auto* quit =
        cli.add_option("--quit-after", options.quitAfter, "Stop after this many seconds")
            ->check(CLI::NonNegativeNumber);
    cli.add_option("--screenshot", options.screenshot, "Save the last frame as a PNG file")
        ->needs(quit);
    cli.add_flag("--software", options.software, "Draw with the software renderer");
    cli.add_option("--tap", taps, "A click at window point X,Y after SECONDS (X,Y@SECONDS)");
    CLI11_PARSE(cli, argc, argv);
    for (const std::string& text : taps) {
        auto tap = hp::ScriptedTap::Parse(text);
        if (!tap) {
            std::fprintf(stderr, "--tap wants X,Y@SECONDS, not %s\n", text.c_str());
            return 2;
        }
        options.taps.push_back(*tap);
    }
    if (options.headless) return RunHeadlessScene(options);
    hp::WindowApp app(options);
    app.addPictures = [](hp::PictureCatalog& pictures) { hp::DemoArt::Register(pictures); };
    app.addSounds = [](hp::SdlAudio& audio) {
        audio.AddClip(hp::DemoSounds::kPop, hp::DemoSounds::Pop());
        audio.AddClip(hp::DemoSounds::kMusic, hp::DemoSounds::Music());
    };
    app.start = [&](hp::Engine& engine) {
        hp::AppScenes::Register(engine);
        return hp::AppScenes::Start(engine, options.scene) ? 0 : 2;
    };
    return app.Run();
}
