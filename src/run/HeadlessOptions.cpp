#include "run/HeadlessOptions.hpp"

#include <CLI/CLI.hpp>

void AddHeadlessOptions(CLI::App& app, HeadlessOptions& options) {
    // The window's command line has these two already; its values are then
    // copied into the options by the caller.
    if (!app.get_option_no_throw("--headless"))
        app.add_flag("--headless", options.headless, "Run the game without a window");
    if (!app.get_option_no_throw("--seed"))
        app.add_option("--seed", options.seed, "Seed of the game's random source");
    app.add_option("--data", options.dataFolder,
                   "Level data folder (levels/json/ and TutorialList.json)");
    app.add_option("--level", options.level, "Level to play (1 to 230)");
    auto* script = app.add_option("--script", options.scriptFile,
                                  "Script of commands, one JSON object a line");
    auto* bot = app.add_flag("--bot", options.bot, "Play with the playtesting bot");
    app.add_option("--events", options.eventsFile,
                   "Write the event lines to this file instead of standard output");
    app.add_option("--prefs", options.prefsFile,
                   "Player store (SQLite); default: a fresh temporary one");
    app.add_option("--record", options.recordFile, "Record the run's input tape to this file");
    auto* replay = app.add_option("--replay", options.replayFile, "Replay a recorded input tape");
    // One driver of the input at a time.
    script->excludes(bot);
    replay->excludes(script);
    replay->excludes(bot);
    app.add_option("--time-limit", options.timeLimitSeconds,
                   "Game seconds after which the run stops as a timeout")
        ->check(CLI::PositiveNumber);
}
