/*
 * Declares the headless command line on a CLI11 app and checks its values. AddHeadlessOptions has
 * to run before ParseCommandLine: it binds each option to a field of HeadlessOptions, and parsing
 * then fills the fields. The validators look at the raw text before it is converted and answer
 * with an empty string to accept it or a message to refuse it. A refusal comes out of the parse as
 * a ParseError, which ParseCommandLine turns into an exit code.
 */
#include "run/HeadlessOptions.hpp"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdint>
#include <optional>

#include "platform/NumberText.hpp"

int ParseCommandLine(CLI::App& app, int argc, char** argv) {
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // CLI11 reports --help through an exception as well; exit prints the help or the error
        // message and gives 0 for help. Its various error codes all become kUsageExit.
        return app.exit(e) == 0 ? 0 : kUsageExit;
    }
    return -1;
}

CLI::Validator SeedNumber() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            uint64_t value = 0;
            const char* end = text.data() + text.size();
            const auto [stop, ec] = std::from_chars(text.data(), end, value);
            // from_chars stops at the first character it cannot use, so "12x" is caught by stop !=
            // end, and 18446744073709551616 by ec. A minus sign or a leading space fails too.
            if (text.empty() || ec != std::errc() || stop != end)
                return "a seed is a whole number from 0 to 18446744073709551615, not " + text;
            return "";
        },
        "0..2^64-1");
}

CLI::Validator LevelNumber() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            // Empty text needs its own test, since find_first_not_of returns npos for it just as
            // it does for pure digits.
            const bool digits =
                !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
            return digits ? "" : "a level is a number in plain decimal digits, not '" + text + "'";
        },
        "1..230");
}

// Uses the same hp::DoubleFromText as the --time-limit callback, so text accepted here also yields
// a number there. Text it cannot read, 0 and negative values are refused.
CLI::Validator PositiveSeconds() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            const std::optional<double> value = hp::DoubleFromText(text);
            if (!value || *value <= 0) return "expected a number of seconds above 0, not " + text;
            return "";
        },
        "SECONDS>0");
}

#include "ads/AdProvider.hpp"
#include "bot/BotProfile.hpp"

// The app keeps references to the fields of `options`, so the struct must stay alive and in place
// until parsing is done. A field whose option is not given keeps its default from HeadlessOptions.
void AddHeadlessOptions(CLI::App& app, HeadlessOptions& options) {
    // The window's command line has these two already; its values are then
    // copied into the options by the caller.
    if (!app.get_option_no_throw("--headless"))
        app.add_flag("--headless", options.headless, "Run the game without a window");
    // SeedNumber is attached only to the option added here; a --seed the app already has keeps its
    // own checks.
    if (!app.get_option_no_throw("--seed"))
        app.add_option("--seed", options.seed, "Seed of the game's random source")
            ->check(SeedNumber());
    app.add_option("--data", options.dataFolder,
                   "Level data folder (levels/json/ and TutorialList.json)");
    app.add_option("--level", options.level, "Level to play (1 to 230)")->check(LevelNumber());
    auto* script = app.add_option("--script", options.scriptFile,
                                  "Script of commands, one JSON object a line");
    auto* bot = app.add_flag("--bot", options.bot, "Play with the playtesting bot");
    auto* skill =
        app.add_option("--bot-skill", options.botSkill,
                       "How the bot plays: expert (every aim exact, the default) or person "
                       "(a finger's aim, a look at some aims, now and then a hasty shot)")
            ->check(CLI::IsMember(BotProfile::Names()));
    app.add_option("--events", options.eventsFile,
                   "Write the event lines to this file instead of standard output");
    app.add_option("--prefs", options.prefsFile,
                   "Player store (SQLite); default: a fresh temporary one");
    app.add_option("--record", options.recordFile, "Record the run's input tape to this file");
    auto* replay = app.add_option("--replay", options.replayFile, "Replay a recorded input tape");
    // One driver of the input at a time.
    script->excludes(bot);
    // CLI11 applies an exclusion in both directions, so the order on the command line does not
    // matter: --replay with --script, --bot or --bot-skill ends as a usage error. --record has no
    // exclusions and can go with each of them.
    replay->excludes(script);
    replay->excludes(bot);
    replay->excludes(skill);
    app.add_option("--ads", options.ads,
                   "Advertising: house (our own, the default), off (none), test (scripted)")
        ->check(CLI::IsMember(AdProvider::Names()));
    // Read by our own reader (the check has passed), not CLI11's strtold, whose
    // long double rounds differently from one machine to the next.
    app.add_option_function<std::string>(
           "--time-limit",
           [&options](const std::string& text) {
               options.timeLimitSeconds = hp::DoubleFromText(text).value_or(0);
           },
           "Game seconds after which the run stops as a timeout")
        ->check(PositiveSeconds());
}
