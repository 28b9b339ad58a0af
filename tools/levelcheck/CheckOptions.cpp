/*
 * Turns the command line into a CheckOptions. CLI11 fills the fields and checks each value alone;
 * the code after the parse settles what depends on several options, such as the run count of a
 * quick check, the level list and whether writing is allowed. ParseCheckOptions returns -1 when
 * the options are good and the program can go on, and otherwise an exit code.
 */
#include "levelcheck/CheckOptions.hpp"

#include <CLI/CLI.hpp>
#include <charconv>
#include <set>
#include <thread>

#include "bot/BotProfile.hpp"

namespace levelcheck {

namespace {

// The number must use up the whole text: "12x" stops at the x and is refused, as are empty text
// and values too big for an int. A minus sign is accepted here, so callers check the range.
bool Number(std::string_view text, int& value) {
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty();
}

// A list of levels and ranges: "N", "A-B", "3,7,20-25". Each level once,
// in order.
std::string ParseLevels(const std::string& text, CheckOptions& o) {
    const std::string fault =
        "--levels: expected levels N or ranges A-B with 1 <= A <= B, "
        "separated by commas, got \"" +
        text + "\"";
    // The set sorts and drops repeats: "7,3,3-4" gives 3, 4, 7.
    std::set<int> chosen;
    std::string_view rest = text;
    while (true) {
        const size_t comma = rest.find(',');
        const std::string_view part = rest.substr(0, comma);
        const size_t dash = part.find('-');
        int first = 0, last = 0;
        // A single number is read into both ends, making "7" the range 7-7. The split is at the
        // first dash, so "-5" has an empty left side and "1-2-3" a right side of "2-3", and Number
        // refuses both.
        const bool ok = dash == std::string_view::npos ? Number(part, first) && Number(part, last)
                                                       : Number(part.substr(0, dash), first) &&
                                                             Number(part.substr(dash + 1), last);
        if (!ok || first < 1 || last < first) return fault;
        for (int level = first; level <= last; ++level) chosen.insert(level);
        // Checked after the part is handled, so a trailing comma leaves one more, empty part,
        // which is refused.
        if (comma == std::string_view::npos) break;
        rest = rest.substr(comma + 1);
    }
    // Reached only when all parts were good, so a fault leaves o.levels as it was.
    o.levels.assign(chosen.begin(), chosen.end());
    return "";
}

}  // namespace

int ParseCheckOptions(int argc, char** argv, CheckOptions& o) {
    CLI::App app{
        "Plays every level headless with the game's bot, tunes its shots and star "
        "thresholds to the difficulty curve, and writes a report and a plot."};
    // hardware_concurrency may return 0 when the count is unknown, and max turns that into one
    // job. It is set before the option is added so that the help shows it as the default.
    o.jobs = std::max(1u, std::thread::hardware_concurrency());
    std::string levels;
    app.add_option("--game", o.game,
                   "Play each run in a process of this hatchpop binary (default: every "
                   "game in this process, on threads)");
    app.add_option("--data", o.data, "The data folder to check")->capture_default_str();
    // The option is kept so its count can tell later whether --runs was given.
    auto* runs = app.add_option("--runs", o.runs, "Runs (seeds) per level")
                     ->capture_default_str()
                     ->check(CLI::PositiveNumber);
    app.add_option("--levels", levels,
                   "Levels to check: N, A-B or a list of them, such as 3,7,20-25 (default 1-230)");
    app.add_option("--jobs", o.jobs, "Games played at once")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    app.add_flag("--write", o.write, "Write the tuned shots and thresholds into the level files");
    app.add_option("--report", o.report, "Folder of report.csv and difficulty.png")
        ->capture_default_str();
    app.add_flag("--quick", o.quick,
                 "A few seeds per level: fail naming every level that does not load or is "
                 "never won");
    bool noTune = false;
    app.add_flag("--no-tune", noTune, "Play the files as they are: report, tune nothing");
    app.add_option("--rounds", o.rounds, "Re-check rounds at most")
        ->capture_default_str()
        ->check(CLI::NonNegativeNumber);
    app.add_option("--run-timeout", o.wallSeconds, "Wall seconds before a run counts as a timeout")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    app.add_option("--bot-skill", o.botSkill,
                   "The bot profile that plays (default: person; expert for --quick)")
        ->check(CLI::IsMember(BotProfile::Names()));
    std::vector<std::string> compared = BotProfile::Names();
    // "none" is a valid choice for the comparison only, not for the bot that plays.
    compared.push_back("none");
    app.add_option("--compare-skill", o.compareSkill,
                   "The profile also played on the final files, for the report; none: no other")
        ->capture_default_str()
        ->check(CLI::IsMember(compared));
    CLI11_PARSE(app, argc, argv);
    o.tune = !noTune;
    // An explicit count wins: --quick --runs 50 plays 50 seeds a level.
    if (o.quick && runs->count() == 0) o.runs = kQuickRuns;
    if (!levels.empty()) {
        const std::string error = ParseLevels(levels, o);
        if (!error.empty()) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
    }
    // Comes after the parse because it weighs three options against each other, and stops before
    // any game is played.
    if (o.write && (o.quick || !o.tune)) {
        std::fprintf(stderr, "--write needs a tuning run (not --quick or --no-tune)\n");
        return 2;
    }
    return -1;
}

}  // namespace levelcheck
