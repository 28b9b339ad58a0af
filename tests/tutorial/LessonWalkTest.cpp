// Every shipped lesson, on its own level of the shipped data, headless: it
// shows at its moment with the arrows its level's table gives, its panel
// keeps clear of what they point at, and the answer a player gives (a touch,
// a swap, the lanterns used) dismisses it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "gameplay/GameplayController.hpp"
#include "gameplay/LevelContext.hpp"
#include "leveldata/MapDataList.hpp"
#include "leveldata/ReadLevelList.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/PreferenceStore.hpp"
#include "run/EventLog.hpp"
#include "run/ScriptCommands.hpp"
#include "services/AppServices.hpp"
#include "shell/Screens.hpp"
#include "shell/TutorialArrowMotion.hpp"
#include "shell/TutorialPanel.hpp"
#include "tutorial/TutorialArrowTable.hpp"
#include "tutorial/TutorialController.hpp"

namespace {

const std::filesystem::path kShipped = HATCHPOP_SOURCE_ASSETS "/mapdata";

const char* AnswerOf(DismissMethod method) {
    switch (method) {
        case DismissMethod::afterFiveSecond:
            return "time";
        case DismissMethod::swapClick:
            return "swap";
        case DismissMethod::laternToFill:
            return "lantern";
        case DismissMethod::buySomething:
            return "shop";
        default:
            return "click";
    }
}

size_t ArrowsOf(int level, const TutorialItem& item) {
    const bool allowed = item.tutorialAppear != TutorialAppear::laternFill &&
                         item.dismissMethod != DismissMethod::afterFiveSecond &&
                         !item.tutorialArrows.empty();
    return allowed ? TutorialArrowsOfLevel(level).size() : 0;
}

// The panel's rect holds none of the arrows on show nor what they point at.
void ExpectPanelClear(const TutorialPanel& panel, int level) {
    if (!panel.PanelShown()) return;
    const hp::Rect rect = panel.PanelRect();
    for (const TutorialArrowMotion* arrow : panel.ArrowsShown()) {
        const hp::Vec2 target = panel.CanvasPoint(arrow->target()->transform.position());
        const hp::Vec2 tip = panel.CanvasPoint(arrow->RestPosition());
        EXPECT_FALSE(rect.Contains(target)) << "level " << level << ": the panel covers the target";
        EXPECT_FALSE(rect.Contains(tip)) << "level " << level << ": the panel covers the arrow";
    }
}

struct Walked {
    std::vector<nlohmann::json> shown, hidden;
};

// Plays the level as a player who answers what a lesson asks (a touch
// beside the shooter, a swap, the full lanterns) and otherwise throws once,
// at `degrees`, until every lesson of the level has come and gone.
Walked Walk(int level, size_t lessons, const std::shared_ptr<const ReadLevelList>& read,
            float degrees) {
    Walked walked;
    hp::PreferenceStore store = hp::PreferenceStore::OpenInMemory();
    std::ostringstream lines;
    {
        hp::Engine engine(static_cast<uint64_t>(level));
        engine.viewport = {0, 0, 480, 800};
        AppServices::UseStore(engine, &store);
        EventLog log(lines, engine.clock);
        log.Attach(engine);
        log.onEvent = [&](std::string_view event) {
            if (event != "tutorial") return;
            std::string last = lines.str();
            last.pop_back();
            auto e = nlohmann::json::parse(last.substr(last.rfind('\n') + 1));
            (e["shown"].get<bool>() ? walked.shown : walked.hidden).push_back(e);
        };
        ScreensOptions screens;
        screens.dataFolder = kShipped;
        screens.readLevels = read;
        RegisterScreens(engine, screens);
        AppServices::Of(engine).globalData.SetCurrentLevel(level);
        engine.scenes.LoadScene("GameScene");
        Finger finger;
        LessonAnswer answer;
        TutorialPanel* panel = nullptr;
        while (walked.hidden.size() < lessons && engine.clock.time < 60) {
            GameplayController* c = GameReady::Controller(engine);
            const TutorialController* lesson = c ? LevelContext::Of(*c).tutorial : nullptr;
            if (c && lesson && !finger.busy() && !answer.Next(engine, *c, finger) &&
                GameReady::Shoot(*c)) {
                if (lesson->isWaitingClick)
                    finger.Tap(engine, hp::Vec3{2.6f, -4.9f, 0});  // in neither area: no aim
                else if (c->SHOOT_COUNT == 0)
                    finger.Aim(engine, *c, degrees);
            }
            engine.Tick(finger.Next(engine));
            if (!panel)
                if (hp::GameObject* canvas = engine.scene().Find("TutorialCanvas"))
                    panel = canvas->GetComponent<TutorialPanel>();
            if (panel) ExpectPanelClear(*panel, level);
        }
        log.Detach();
    }
    return walked;
}

TEST(ShippedLessons, EveryLessonShowsAtItsMomentPointsAndIsDismissedByItsAnswer) {
    const std::shared_ptr<const ReadLevelList> read = ReadLevelList::Read(kShipped);
    MapDataList list;
    list.dataFolder = kShipped;
    ASSERT_TRUE(list.LoadAll());
    std::map<int, std::vector<TutorialItem>> byLevel;
    for (const TutorialItem& item : list.lstTutorial)
        byLevel[(item.world - 1) * 10 + item.level].push_back(item);
    size_t walkedLessons = 0;
    for (const auto& [level, items] : byLevel) {
        SCOPED_TRACE("level " + std::to_string(level));
        // A first throw that wins the level ends its lessons with it: another
        // angle, then.
        Walked w;
        for (float degrees : {30.f, 150.f, 60.f, 120.f}) {
            w = Walk(level, items.size(), read, degrees);
            if (std::none_of(w.hidden.begin(), w.hidden.end(),
                             [](const nlohmann::json& e) { return e["by"] == "levelEnd"; }))
                break;
        }
        ASSERT_EQ(w.shown.size(), items.size());
        ASSERT_EQ(w.hidden.size(), items.size());
        for (size_t i = 0; i < items.size(); ++i) {
            const TutorialItem& item = items[i];
            const nlohmann::json& shown = w.shown[i];
            EXPECT_EQ(shown["level"], level);
            EXPECT_EQ(shown["moment"], TutorialController::MomentName(item.tutorialAppear));
            EXPECT_EQ(shown["method"], TutorialController::MethodName(item.dismissMethod));
            EXPECT_EQ(shown["text"], item.text);
            EXPECT_EQ(shown["arrows"], ArrowsOf(level, item)) << item.text;
            EXPECT_EQ(w.hidden[i]["by"], std::string(AnswerOf(item.dismissMethod))) << item.text;
        }
        walkedLessons += items.size();
    }
    EXPECT_EQ(walkedLessons, list.lstTutorial.size());
}

}  // namespace
