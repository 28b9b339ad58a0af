// The headless command line, alone and beside the window's options.
#include <gtest/gtest.h>

#include <CLI/CLI.hpp>

#include "run/HeadlessOptions.hpp"

namespace {

// Takes the list by value because it reverses it; the caller's own list stays in order. A CLI11
// parse error, a failed check or an exclusion included, becomes false.
bool Parse(CLI::App& app, std::vector<std::string> args) {
    std::reverse(args.begin(), args.end());  // CLI11 takes them last first
    try {
        app.parse(args);
        return true;
    } catch (const CLI::ParseError&) {
        return false;
    }
}

TEST(HeadlessOptions, ReadsTheRunnersCommandLine) {
    CLI::App app;
    HeadlessOptions o;
    AddHeadlessOptions(app, o);
    ASSERT_TRUE(Parse(app, {"--headless", "--data", "d", "--level", "12", "--seed", "99",
                            "--script", "s.txt", "--events", "e.jsonl", "--prefs", "p.sqlite3",
                            "--record", "r.tape", "--time-limit", "30"}));
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.dataFolder, "d");
    EXPECT_EQ(o.level, 12);
    EXPECT_EQ(o.seed, 99u);
    EXPECT_EQ(o.scriptFile, "s.txt");
    EXPECT_EQ(o.eventsFile, "e.jsonl");
    EXPECT_EQ(o.prefsFile, "p.sqlite3");
    EXPECT_EQ(o.recordFile, "r.tape");
    EXPECT_DOUBLE_EQ(o.timeLimitSeconds, 30);
    EXPECT_FALSE(o.bot);
}

// Covers each pair of the three drivers (bot, script, replay), then a limit of 0. App and options
// are new for each case, so nothing set by one parse reaches the next.
TEST(HeadlessOptions, RefusesTwoDriversAndANonPositiveLimit) {
    for (std::vector<std::string> args : {std::vector<std::string>{"--bot", "--script", "s"},
                                          {"--bot", "--replay", "r"},
                                          {"--script", "s", "--replay", "r"},
                                          {"--time-limit", "0"}}) {
        CLI::App app;
        HeadlessOptions o;
        AddHeadlessOptions(app, o);
        EXPECT_FALSE(Parse(app, args)) << args[0] << " " << args[1];
    }
}

TEST(HeadlessOptions, LeavesTheWindowsOwnSeedAndHeadlessFlagAlone) {
    CLI::App app;
    bool headless = false;
    uint64_t seed = 0;
    // The window's options are registered first. CLI11 throws when a name is added twice, so
    // AddHeadlessOptions has to leave out names the app already has; their values then land in
    // these two variables.
    app.add_flag("--headless", headless);
    app.add_option("--seed", seed);
    HeadlessOptions o;
    AddHeadlessOptions(app, o);
    ASSERT_TRUE(Parse(app, {"--headless", "--seed", "5", "--bot", "--level", "2"}));
    EXPECT_TRUE(headless);
    EXPECT_EQ(seed, 5u);
    EXPECT_TRUE(o.bot);
    EXPECT_EQ(o.level, 2);
}

}  // namespace
