// A script and the bot meet a lesson the way a player does: the shot waits
// out the lesson's pause, and a lesson that wants a swap or its lanterns
// used is answered before the shot it would refuse.
#include <gtest/gtest.h>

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

}  // namespace
