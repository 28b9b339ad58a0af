// Every shipped lesson, on its own level of the shipped data, headless: it
// shows at its moment with the arrows its level's table gives, its panel
// keeps clear of what they point at, and the answer a player gives (a touch,
// a swap, the lanterns used) dismisses it.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "bubble/Bubble.hpp"
#include "gameplay/GameSceneLayout.hpp"
#include "gameplay/GameplayController.hpp"
#include "level/LevelContext.hpp"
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

// A square of `half` canvas units about a world point.
hp::Rect Around(const TutorialPanel& panel, hp::Vec3 world, float half) {
    return hp::Rect::FromCenter(panel.CanvasPoint(world), {2 * half, 2 * half});
}

// The panel misses the loaded and the waiting bubble where the layout puts
// them, every arrow on show from its tip to its tail, what it points at, and
// around a board bubble the cells next to it (what a shot there joins).
void ExpectPanelClear(const TutorialPanel& panel, int level) {
    if (!panel.PanelShown()) return;
    const hp::Rect rect = panel.PanelRect();
    const GameSceneLayout layout;
    EXPECT_FALSE(rect.Overlaps(Around(panel, layout.loadedPosition, 20)))
        << "level " << level << ": the panel covers the loaded bubble";
    EXPECT_FALSE(rect.Overlaps(Around(panel, layout.waitingPosition, 20)))
        << "level " << level << ": the panel covers the waiting bubble";
    for (const TutorialArrowMotion* arrow : panel.ArrowsShown()) {
        const hp::Vec3 at = arrow->target()->transform.position();
        const bool board = arrow->target()->GetComponent<Bubble>() != nullptr;
        EXPECT_FALSE(rect.Overlaps(Around(panel, at, board ? 60.f : 30.f)))
            << "level " << level << ": the panel covers the target";
        const hp::Vec3 tip = arrow->RestPosition();
        const hp::Vec3 tail{tip.x + (tip.x - at.x) * 1.6f, tip.y + (tip.y - at.y) * 1.6f, tip.z};
        for (hp::Vec3 p : {tip, (tip + tail) * 0.5f, tail})
            EXPECT_FALSE(rect.Overlaps(Around(panel, p, 4)))
                << "level " << level << ": the panel covers the arrow at " << panel.CanvasPoint(p).x
                << ", " << panel.CanvasPoint(p).y << " (panel top " << rect.yMax << ", bottom "
                << rect.yMin << ")";
    }
}

struct Walked {
    std::vector<nlohmann::json> shown, hidden;
};

// Plays the level as a player who answers what a lesson asks (a touch
// beside the shooter, a swap, the full lanterns) and otherwise throws once,
// at `degrees`, until every lesson of the level has come and gone.
Walked Walk(int level, size_t lessons, const std::shared_ptr<const ReadLevelList>& read,
            float degrees, float bannerShare) {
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
                else if (c->ShootCount() == 0)
                    finger.Aim(engine, *c, degrees);
            }
            engine.bottomReserve = bannerShare;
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
    // The lessons that show: a lantern fill with the lesson on using the
    // lanterns behind it only fills them.
    std::map<int, std::vector<TutorialItem>> byLevel;
    size_t fillsOnly = 0;
    for (const TutorialItem& item : list.lstTutorial) {
        const bool useFollows = std::any_of(
            list.lstTutorial.begin(), list.lstTutorial.end(), [&](const TutorialItem& t) {
                return t.world == item.world && t.level == item.level &&
                       t.tutorialAppear == TutorialAppear::afterFirstThrow &&
                       t.dismissMethod == DismissMethod::laternToFill;
            });
        if (item.tutorialAppear == TutorialAppear::laternFill && useFollows) {
            ++fillsOnly;
            continue;
        }
        byLevel[(item.world - 1) * 10 + item.level].push_back(item);
    }
    size_t walkedLessons = 0;
    for (const auto& [level, items] : byLevel) {
        SCOPED_TRACE("level " + std::to_string(level));
        // A first throw that wins the level ends its lessons with it: another
        // angle, then.
        // And again with the world drawn smaller above an advertising
        // banner (the house banner keeps a tenth of the height).
        for (float banner : {0.f, 0.1f}) {
            SCOPED_TRACE(banner > 0 ? "over a banner" : "no banner");
            Walked w;
            for (float degrees : {30.f, 150.f, 60.f, 120.f}) {
                w = Walk(level, items.size(), read, degrees, banner);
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
                EXPECT_EQ(w.hidden[i]["by"], std::string(AnswerOf(item.dismissMethod)))
                    << item.text;
            }
        }
        walkedLessons += items.size();
    }
    EXPECT_EQ(walkedLessons + fillsOnly, list.lstTutorial.size());
    EXPECT_EQ(fillsOnly, 7u);  // levels 5, 7, 8, 10, 15, 17 and 18
}

}  // namespace

namespace {

// What a lesson's list entry points at, as the level's arrow table names it.
bool SameTarget(const TutorialArrowItem& wanted, const TutorialArrowTarget& row) {
    using Kind = TutorialArrowTarget::Kind;
    const std::string& anchor = wanted.hudAnchor;
    if (anchor == "Board")
        return row.kind == Kind::BoardCell && row.x == static_cast<int>(wanted.xloc) &&
               row.y == static_cast<int>(wanted.yloc);
    if (anchor == "RemainingShots") return row.kind == Kind::RemainText;
    if (anchor == "SwapArea") return row.kind == Kind::WaitingBubble;
    if (anchor == "BoosterBar") return row.kind == Kind::Booster;
    const std::map<std::string, int> lanterns = {
        {"LanternBlue", 0}, {"LanternRed", 1}, {"LanternYellow", 2}, {"LanternGreen", 3}};
    const auto lantern = lanterns.find(anchor);
    return lantern != lanterns.end() && row.kind == Kind::Lantern && row.which == lantern->second;
}

}  // namespace

// Every lesson of the first ten levels that points somewhere, and every one
// pointing at the shooter, a lantern or a booster, has its level's arrows,
// and every arrow points where its lesson's list entry says, one for one.
TEST(ShippedLessons, EveryLessonThatNamesATargetHasItsArrow) {
    MapDataList list;
    list.dataFolder = kShipped;
    ASSERT_TRUE(list.LoadAll());
    int checked = 0;
    for (const TutorialItem& item : list.lstTutorial) {
        if (item.tutorialArrows.empty() || item.tutorialAppear == TutorialAppear::laternFill)
            continue;
        const int level = (item.world - 1) * 10 + item.level;
        SCOPED_TRACE("level " + std::to_string(level) + ": " + item.text);
        const auto rows = TutorialArrowsOfLevel(level);
        const bool onBoard = item.tutorialArrows.front().hudAnchor == "Board";
        // The lessons of a new kind from level 11 on speak of the kind,
        // wherever it lies, and may show none.
        if (level > 10 && onBoard && rows.empty()) continue;
        ASSERT_EQ(rows.size(), item.tutorialArrows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_TRUE(SameTarget(item.tutorialArrows[i], rows[i])) << "arrow " << i;
        ++checked;
    }
    EXPECT_EQ(checked, 18);  // levels 1 to 10, 12 to 18 and 22
}
