// The shipped level 1 is the first lesson: it teaches the match before the
// first throw and the babies after it, so the first shot straight up must
// not win it, and a person plays a few shots and sees both lessons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "run/RunHelpers.hpp"

namespace {

const std::filesystem::path kShipped = HATCHPOP_SOURCE_ASSETS "/mapdata";

// The lessons shown and how each went: "afterReadyGo by click", ...
std::vector<std::string> LessonsOf(const apptest::Run& run) {
    std::vector<std::string> out;
    for (const auto& e : run.Named("tutorial"))
        if (!e["shown"].get<bool>())
            out.push_back(e["moment"].get<std::string>() + " by " + e["by"].get<std::string>());
    return out;
}

TEST(FirstLesson, AStraightShotDoesNotWinLevelOne) {
    apptest::Scratch dir;
    HeadlessOptions o;
    o.dataFolder = kShipped;
    o.level = 1;
    o.ads = "off";
    o.scriptFile = dir.Write("straight.jsonl", "{\"shoot\": 90}\n{\"wait\": 8}\n");
    o.timeLimitSeconds = 30;  // no more shots: the level waits for the next one
    const apptest::Run run = apptest::RunLevel(o);
    EXPECT_EQ(run.Named("shot").size(), 1u);
    EXPECT_TRUE(run.Named("win").empty()) << "the first straight shot won level 1";
    EXPECT_FALSE(run.Named("kill").empty());  // the lesson's match popped
    // The lesson after the first throw came and waits for a touch.
    const auto lessons = run.Named("tutorial");
    EXPECT_TRUE(std::any_of(lessons.begin(), lessons.end(), [](const nlohmann::json& e) {
        return e["moment"] == "afterFirstThrow" && e["shown"].get<bool>();
    }));
}

TEST(FirstLesson, APersonWinsLevelOneInAFewShotsSeeingBothLessons) {
    std::vector<size_t> shots;
    for (uint64_t seed = 1; seed <= 8; ++seed) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        HeadlessOptions o;
        o.dataFolder = kShipped;
        o.level = 1;
        o.seed = seed;
        o.bot = true;
        o.botSkill = "person";
        o.ads = "off";
        const apptest::Run run = apptest::RunLevel(o);
        ASSERT_EQ(run.Named("win").size(), 1u);
        EXPECT_EQ(LessonsOf(run),
                  (std::vector<std::string>{"afterReadyGo by click", "afterFirstThrow by click"}));
        shots.push_back(run.Named("shot").size());
    }
    std::sort(shots.begin(), shots.end());
    EXPECT_GE(shots.front(), 2u);            // never at one stroke
    EXPECT_GE(shots[shots.size() / 2], 3u);  // a few shots, the median
    EXPECT_LE(shots.back(), 15u);            // and a first level still
}

}  // namespace
