// The game's entry point: the window app, or a headless run with
// --headless. Both drive the same engine tick.
#include <CLI/CLI.hpp>
#include <cstdio>

#include "app/AppOptions.hpp"
#include "app/WindowGame.hpp"
#include "run/HeadlessOptions.hpp"
#include "run/HeadlessRunner.hpp"
#include "shell/Screens.hpp"

namespace {

// The screens a run can start on.
bool KnownScreen(const std::string& name) { return name.empty() || IsScreenName(name); }

// Binds the options that concern the window to `o`. The taps are collected as raw text, because
// main parses them itself and reports a bad one in its own words.
void AddWindowOptions(CLI::App& cli, hp::AppOptions& o, std::vector<std::string>& taps) {
    auto* quit =
        cli.add_option("--quit-after", o.quitAfter, "Stop after this many seconds of game time")
            ->check(CLI::NonNegativeNumber);
    // The capture is made on the tick where --quit-after stops the run, so without that option
    // there would be no frame to save.
    cli.add_option("--screenshot", o.screenshot, "Save the last frame as a PNG file")->needs(quit);
    auto* software = cli.add_flag("--software", o.software, "Draw with the software renderer");
    cli.add_flag("--gpu", o.gpu,
                 "Draw with the GPU renderer even where it rasterizes on the CPU")
        ->excludes(software);
    cli.add_option("--width", o.width, "Window width")->check(CLI::Range(120, 8192));
    cli.add_option("--height", o.height, "Window height")->check(CLI::Range(120, 8192));
    cli.add_option("--tap", taps,
                   "A click at window point X,Y after SECONDS of game time (X,Y@SECONDS)");
    cli.add_option("--frame-stats", o.frameStats,
                   "Write frames shown and frame times, a line a second, to this file");
}

}  // namespace

// Gathers the command line into two sets of options, window and headless, and hands the result to
// one of the two runners. Checks on taps and the screen name come before that choice, so a bad
// value is refused in both modes.
int main(int argc, char** argv) {
    hp::AppOptions options;
    options.assets = HATCHPOP_SOURCE_ASSETS;
    std::vector<std::string> taps;
    CLI::App cli{"Hatchpop, a bubble shooter"};
    cli.add_flag("--headless", options.headless, "Run without a window, as fast as possible");
    cli.add_option("--scene", options.scene, "The screen to start on");
    cli.add_option("--seed", options.seed, "Seed of the game's random source")
        ->check(SeedNumber());
    cli.add_option("--assets", options.assets, "The assets folder")->check(CLI::ExistingDirectory);
    AddWindowOptions(cli, options, taps);
    std::string storeUrl, policyUrl;
    cli.add_option("--store-url", storeUrl, "The game's app-details page in the app store");
    cli.add_option("--policy-url", policyUrl, "The privacy-policy document");
    HeadlessOptions game;
    AddHeadlessOptions(cli, game);
    // A result of zero or more is an exit code and ends the program here; a negative one means the
    // run goes on.
    if (const int rc = ParseCommandLine(cli, argc, argv); rc >= 0) return rc;
    // These two flags are bound to the window's options, so they are copied across for the
    // headless runner.
    game.headless = options.headless;
    game.seed = options.seed;
    // Remembers whether --level was typed, since game.level alone cannot tell a default from a
    // request.
    const bool levelAsked = cli.count("--level") > 0;
    // A tape plays back without a window, as fast as it can.
    if (!game.replayFile.empty()) options.headless = game.headless = true;
    for (const std::string& text : taps) {
        auto tap = hp::ScriptedTap::Parse(text);
        if (!tap) {
            std::fprintf(stderr, "--tap wants X,Y@SECONDS, not %s\n", text.c_str());
            // The first tap that does not parse ends the program with the usage code; none are
            // skipped.
            return kUsageExit;
        }
        options.taps.push_back(*tap);
    }
    // An empty name passes, and leaves the choice of first screen to the runner.
    if (!KnownScreen(options.scene)) {
        std::fprintf(stderr, "hatchpop: no screen named %s\n", options.scene.c_str());
        return kUsageExit;
    }
    game.scene = options.scene;
    if (options.headless) return RunHeadless(game);
    WindowGameOptions play;
    play.scene = options.scene;
    // Zero stands for no level asked, so the window opens on a screen; `--level 3` passes 3 and
    // goes straight into that level.
    play.level = levelAsked ? game.level : 0;
    play.prefsFile = game.prefsFile;
    play.assets = options.assets;
    play.storeUrl = storeUrl;
    play.policyUrl = policyUrl;
    play.ads = game.ads;
    // Copied only when given: an empty path would overwrite the default folder already set in
    // WindowGameOptions.
    if (!game.dataFolder.empty()) play.dataFolder = game.dataFolder;
    play.seed = options.seed;
    play.width = options.width;
    play.height = options.height;
    play.software = options.software;
    play.gpu = options.gpu;
    play.quitAfter = options.quitAfter;
    play.screenshot = options.screenshot;
    // The tape, events, script and bot settings come from the headless options, so the same flags
    // work in a window.
    play.recordFile = game.recordFile;
    play.eventsFile = game.eventsFile;
    play.scriptFile = game.scriptFile;
    play.bot = game.bot;
    play.taps = options.taps;
    play.frameStats = options.frameStats;
    return RunWindowGame(play);
}
