// The same seed and the same input give the same game, event for event; a
// recorded run replays to the same end.
#include <gtest/gtest.h>

#include "run/RunHelpers.hpp"

namespace {

using apptest::RunLevel;
using apptest::Scratch;
using apptest::Simple;

// The lines the game writes, without those of whatever drove it (the bot's
// aims, a script's complaints), which a replay has no reason to repeat.
std::string GameLines(const apptest::Run& run) {
    std::string out;
    for (const auto& e : run.events)
        if (e["event"] != "aim" && e["event"] != "error") out += e.dump() + "\n";
    return out;
}

HeadlessOptions Options(int level, uint64_t seed) {
    HeadlessOptions o;
    o.dataFolder = Simple();
    o.level = level;
    o.seed = seed;
    o.timeLimitSeconds = 300;
    return o;
}

TEST(Determinism, TheSameSeedAndScriptGiveTheSameEvents) {
    Scratch dir;
    HeadlessOptions o = Options(3, 11);
    o.scriptFile = dir.Write("s.txt",
                             "{\"shoot\": 70}\n{\"shoot\": 95}\n{\"swap\": true}\n"
                             "{\"shoot\": 120}\n{\"shoot\": 40}\n{\"shoot\": 140}\n");
    const apptest::Run a = RunLevel(o);
    const apptest::Run b = RunLevel(o);
    ASSERT_GE(a.Named("shot").size(), 5u);
    EXPECT_EQ(a.text, b.text);
    o.seed = 12;
    EXPECT_NE(RunLevel(o).text, a.text);  // the seed is what differs: the colours come from it
}

TEST(Determinism, TheBotPlaysTheSameGameTwice) {
    HeadlessOptions o = Options(3, 5);
    o.bot = true;
    const apptest::Run a = RunLevel(o);
    const apptest::Run b = RunLevel(o);
    EXPECT_EQ(a.result.result, "win");
    EXPECT_EQ(a.text, b.text);
}

TEST(Determinism, ARecordedRunReplaysEventForEvent) {
    Scratch dir;
    struct Case {
        const char* name;
        int level;
        bool bot;
        std::string script;
    } cases[] = {
        {"bot", 3, true, ""},
        {"script with an offer taken", 4, false, ""},
    };
    std::string ten;
    for (int i = 0; i < 10; ++i) ten += "{\"shoot\": " + std::to_string(60 + 6 * i) + "}\n";
    cases[1].script = ten + "{\"accept\": \"extra\"}\n" + ten;
    for (const Case& c : cases) {
        HeadlessOptions o = Options(c.level, 21);
        o.bot = c.bot;
        if (!c.bot) o.scriptFile = dir.Write("s.txt", c.script);
        // The offer is bought with the coins the player started with: the
        // tape keeps them, so the replay needs no store of its own.
        o.prefsFile = dir.Store("recorded.sqlite3", {{"coin", 40}});
        o.recordFile = dir.path() / "run.tape";
        const apptest::Run recorded = RunLevel(o);
        ASSERT_EQ(recorded.result.exitCode, 0) << c.name << ": " << recorded.result.message;

        HeadlessOptions r;
        r.replayFile = o.recordFile;
        r.seed = 999;  // the tape's seed, level and data win over these
        r.level = 1;
        const apptest::Run replayed = RunLevel(r);
        ASSERT_EQ(replayed.result.exitCode, 0) << c.name << ": " << replayed.result.message;
        EXPECT_EQ(GameLines(replayed), GameLines(recorded)) << c.name;
        EXPECT_EQ(replayed.result.frames, recorded.result.frames) << c.name;
    }
}

}  // namespace
