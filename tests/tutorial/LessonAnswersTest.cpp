// A script and the bot meet a lesson the way a player does: the shot waits
// out the lesson's pause, and a lesson that wants a swap or its lanterns
// used is answered before the shot it would refuse.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "run/RunHelpers.hpp"

namespace {

std::filesystem::path Frozen() {
    return std::filesystem::path(HATCHPOP_TEST_DATA) / "replays" / "data";
}

struct Played {
    apptest::Run run;
    std::vector<std::string> order;  // "show", "hide by swap", "shot 1" (its effect), ...
};

Played Play(int level, const std::string& script, bool bot = false) {
    apptest::Scratch dir;
    HeadlessOptions o;
    o.dataFolder = Frozen();
    o.level = level;
    o.seed = 5;
    o.bot = bot;
    o.timeLimitSeconds = 60;
    if (!bot) o.scriptFile = dir.Write("lesson.jsonl", script);
    Played p{apptest::RunLevel(o), {}};
    for (const auto& e : p.run.events) {
        if (e["event"] == "tutorial")
            p.order.push_back(e["shown"].get<bool>() ? "show"
                                                     : "hide by " + e["by"].get<std::string>());
        else if (e["event"] == "shot")
            p.order.push_back("shot " + std::to_string(e["effect"].get<int>()));
    }
    return p;
}

TEST(LessonAnswers, AScriptAnswersWhatTheLessonWantsBeforeTheShotItWouldRefuse) {
    struct Case {
        int level;
        const char* script;
        std::vector<std::string> order;  // the first events of the kinds above
    } cases[] = {
        // A touch: the shot's own press answers it.
        {1, "{\"shoot\": 60}\n", {"show", "hide by click", "shot 0"}},
        // A swap first, then the shot.
        {3, "{\"shoot\": 60}\n", {"show", "hide by swap", "shot 0"}},
        // The red lantern the lesson filled is tapped: the next shot carries fire.
        {5, "{\"shoot\": 60}\n{\"shoot\": 60}\n", {"shot 0", "show", "hide by lantern", "shot 1"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        const Played p = Play(c.level, c.script);
        EXPECT_EQ(p.run.Named("error").size(), 0u) << p.run.text;
        ASSERT_GE(p.order.size(), c.order.size());
        EXPECT_EQ(std::vector<std::string>(p.order.begin(), p.order.begin() + c.order.size()),
                  c.order);
    }
}

TEST(LessonAnswers, TheBotAnswersEveryLessonAndPlaysItsLevelToTheEnd) {
    for (int level : {3, 10, 17}) {
        SCOPED_TRACE(level);
        const Played p = Play(level, "", true);
        EXPECT_EQ(p.run.result.exitCode, 0);
        const std::string result = p.run.Named("end")[0]["result"];
        EXPECT_TRUE(result == "win" || result == "lose") << result;
        for (const auto& e : p.run.Named("tutorial")) {
            if (!e["shown"].get<bool>()) {
                EXPECT_NE(e["by"], "levelEnd");
            }
        }
    }
}

// Level 1 of the game with lessons of its own at "Ready...Go" (their
// dismissal methods), the red lantern on show or not, and its own shots
// ("@remainingBubble") when given.
std::filesystem::path LevelOneWithLessons(const apptest::Scratch& dir,
                                          const std::vector<std::string>& methods, bool redLantern,
                                          const std::string& moves = "") {
    std::ifstream in(std::filesystem::path(HATCHPOP_SOURCE_ASSETS) / "mapdata" / "levels" / "json" /
                     "Level_1_1.json");
    std::string level((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string off = "\"@bombFill\": \"0.0\"";
    const size_t at = level.find(off);
    EXPECT_NE(at, std::string::npos);
    if (redLantern && at != std::string::npos)
        level.replace(at, off.size(), "\"@bombFill\": \"0.1\"");
    const std::string key = "\"@remainingBubble\": \"";
    if (const size_t m = level.find(key); !moves.empty() && m != std::string::npos)
        level.replace(m + key.size(), level.find('"', m + key.size()) - m - key.size(), moves);
    std::filesystem::create_directories(dir.path() / "levels" / "json");
    dir.Write("levels/json/Level_1_1.json", level);
    std::string list;
    for (const std::string& method : methods)
        list += std::string(list.empty() ? "" : ", ") +
                "{\"@tutorialAppear\": \"0\", \"@dismissMethod\": \"" + method +
                "\", \"@world\": \"1\", \"@level\": \"1\", \"@xloc\": \"0\", \"@yloc\": \"0\", "
                "\"@showsOnce\": \"true\", \"@disableGameInput\": \"false\", "
                "\"@fillSnake\": \"false\", \"@fillHorz\": \"false\", \"@fillBomb\": \"false\", "
                "\"@fillFirework\": \"false\", \"@sui\": \"\", \"@text\": \"A lesson\", "
                "\"@useArtPrefab\": \"\"}";
    dir.Write("TutorialList.json", "{\"TutorialList\": {\"Tutorial\": [" + list + "]}}");
    return dir.path();
}

TEST(LessonAnswers, APurchaseOrSwapLessonIsAnsweredWithWhatTheLevelGivesWhateverTheCoins) {
    struct Case {
        std::vector<std::string> methods;  // of the lessons shown together
        bool lantern;
        int coins;
        std::vector<std::string> by;  // what answered them
        std::string moves = "";
    } cases[] = {
        // A lantern that is not full offers a fill: the shop's buy popup.
        {{"13"}, true, 0, {"shop"}},
        {{"13"}, true, 100, {"shop"}},
        // No lantern on show: nothing opens that popup, so a tap answers.
        {{"13"}, false, 0, {"click"}},
        {{"13"}, false, 100, {"click"}},
        // Two lessons of one moment: one shows at a time, the later
        // replacing the earlier, which holds nothing back once gone; the
        // one on show is answered with what the level gives.
        {{"11", "13"}, true, 0, {"replaced", "shop"}},
        {{"13", "11"}, true, 0, {"replaced", "swap"}},
        {{"13", "11"}, false, 0, {"replaced", "swap"}},
        {{"13", "1"}, false, 0, {"replaced", "click"}},
        // One shot in all: nothing to swap it with, so a tap answers.
        {{"11"}, false, 0, {"click"}, "-9"},
        {{"11"}, false, 0, {"swap"}, "-8"},
    };
    for (const Case& c : cases) {
        std::string methods;
        for (const std::string& m : c.methods) methods += m + " ";
        SCOPED_TRACE(methods + (c.lantern ? "lantern" : "no lantern") + ", coins " +
                     std::to_string(c.coins) + ", moves " + c.moves);
        apptest::Scratch dir;
        HeadlessOptions o;
        o.dataFolder = LevelOneWithLessons(dir, c.methods, c.lantern, c.moves);
        o.prefsFile = dir.Store("prefs.sqlite3", {{"coin", c.coins}});
        o.level = 1;
        o.seed = 3;
        o.bot = true;
        o.timeLimitSeconds = 300;
        const apptest::Run run = apptest::RunLevel(o);
        EXPECT_EQ(run.result.exitCode, 0) << run.text;
        const std::string result = run.Named("end")[0]["result"];
        EXPECT_TRUE(result == "win" || result == "lose") << result;
        std::vector<std::string> by;
        for (const auto& e : run.Named("tutorial"))
            if (!e["shown"].get<bool>()) by.push_back(e["by"]);
        EXPECT_EQ(by, c.by);
    }
}

}  // namespace
