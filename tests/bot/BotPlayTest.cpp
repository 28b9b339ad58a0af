// The playtesting bot on whole levels: it clears the simple ones whatever
// the seed, and the cell it aims for is the cell the shot settles in.
#include <gtest/gtest.h>

#include "run/RunHelpers.hpp"

namespace {

using apptest::RunLevel;
using apptest::Simple;

// The time limit is generous, so that a game normally ends by a win or a loss.
apptest::Run Bot(int level, uint64_t seed) {
    HeadlessOptions o;
    o.dataFolder = Simple();
    o.level = level;
    o.seed = seed;
    o.bot = true;
    o.timeLimitSeconds = 600;
    return RunLevel(o);
}

TEST(PlaytestBot, ClearsTheSimpleLevelsOverSeveralSeeds) {
    for (int level = 1; level <= 3; ++level)
        for (uint64_t seed = 1; seed <= 5; ++seed) {
            const apptest::Run run = Bot(level, seed);
            // The exit code is 0 for a lost game too, as the next test shows, so the result has to
            // be checked on its own.
            EXPECT_EQ(run.result.exitCode, 0) << level << "/" << seed;
            EXPECT_EQ(run.result.result, "win") << level << "/" << seed;
            EXPECT_TRUE(run.Named("error").empty()) << level << "/" << seed;
        }
}

TEST(PlaytestBot, LosesALevelItsShotsCannotWinAndDeclinesTheOffer) {
    const apptest::Run run = Bot(4, 1);
    EXPECT_EQ(run.result.exitCode, 0);
    EXPECT_EQ(run.result.result, "lose");
    // Ten shots and no more: had the bot accepted the offer, further shots would follow.
    EXPECT_EQ(run.Named("shot").size(), 10u);
}

TEST(PlaytestBot, TheShotSettlesWhereTheBotAimed) {
    for (uint64_t seed = 1; seed <= 3; ++seed) {
        const apptest::Run run = Bot(3, seed);
        const nlohmann::json* aim = nullptr;
        int checked = 0;
        for (const auto& e : run.events) {
            // An aim that only swaps the bubbles sends none to the board, so it has no settle to
            // match. The pointer stays valid because the event list is not changed.
            if (e["event"] == "aim" && e["swap"] == false) aim = &e;
            if (e["event"] != "settle" || !aim) continue;
            EXPECT_EQ(e["x"], (*aim)["x"]) << "seed " << seed << " aim " << aim->dump();
            EXPECT_EQ(e["y"], (*aim)["y"]) << "seed " << seed << " aim " << aim->dump();
            // Cleared so that one aim is matched with one settle; a settle without an aim before
            // it is passed over.
            aim = nullptr;
            ++checked;
        }
        // Every shot must have been compared. Without this, a run with no matching pairs would
        // pass.
        EXPECT_EQ(checked, static_cast<int>(run.Named("shot").size())) << "seed " << seed;
    }
}

}  // namespace
