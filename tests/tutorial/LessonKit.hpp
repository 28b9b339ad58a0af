#pragma once
// A level on the whole game screen with a tutorial list of the test's own,
// the player's store, and what the lessons told and showed.
//
//     LessonLevel l({Lesson(1, 3, TutorialAppear::afterReadyGo, DismissMethod::swapClick)}, 3);
//     l.Ready();                     // pan, "Ready...Go", the lesson's pause over
//     EXPECT_TRUE(l.panel->PanelShown());
#include <memory>
#include <string>
#include <vector>

#include "boosters/BoosterManager.hpp"
#include "common/TestScreen.hpp"
#include "effects/Bottle.hpp"
#include "leveldata/TutorialItem.hpp"
#include "platform/PreferenceStore.hpp"
#include "platform/ui/Button.hpp"
#include "shell/TutorialArrowMotion.hpp"
#include "shell/TutorialPanel.hpp"
#include "tutorial/TutorialController.hpp"

// A lesson of the list; one arrow entry unless told none.
inline TutorialItem Lesson(int world, int index, TutorialAppear moment, DismissMethod method,
                           bool withArrow = true) {
    TutorialItem item;
    item.world = world;
    item.level = index;
    item.tutorialAppear = moment;
    item.dismissMethod = method;
    item.text = "A lesson of world " + std::to_string(world) + ", index " + std::to_string(index);
    if (withArrow) item.tutorialArrows.push_back({"Board", "", Direction::up, 0, 0});
    return item;
}

class LessonLevel {
public:
    // Four rows of red and blue, the red and green lanterns on show.
    static MapData Board() {
        MapData level = TestScreen::Level(
            TestScreen::FullBoard(3, [](int x, int y) { return (x + y) % 2 ? 0 : 1; }), 20,
            Const::Normal_Blue, Const::Normal_Red);
        level.bombFill = level.snakeFill = 0.1f;
        return level;
    }

    // With `keep`, the player's store from before (gifts, stocks).
    explicit LessonLevel(std::vector<TutorialItem> list, int number, MapData level = Board(),
                         hp::PreferenceStore* keep = nullptr) {
        s = std::make_unique<TestScreen>(level, number, 7, keep ? keep : &store);
        lessons = s->level().tutorial;
        lessons->list = std::move(list);
        panel = s->scene.Find("TutorialCanvas")->GetComponent<TutorialPanel>();
        told_ = s->level().events.tutorial.Connect([this](const GameEvents::Lesson& l) {
            (l.shown ? shown : hidden)
                .push_back(std::string(TutorialController::MomentName(l.moment)) +
                           (l.shown ? "" : " by " + std::string(l.by)));
        });
    }

    // Through "Ready...Go" and the lesson's pause, a bubble loaded.
    void Ready() {
        s->PlayUntilReady();
        ASSERT_TRUE(s->TickUntil([&] { return !s->controller->IsShooting() && s->ShotReady(); }));
    }
    // The first throw, straight up, and its lessons' pause.
    void FirstThrow() {
        s->Throw(90);
        ASSERT_TRUE(s->TickUntil([&] { return s->controller->ShootCount() == 1; }));
        s->TickSeconds(0.5 + TutorialController::SHOOT_PAUSE_TIME + 0.05);
    }
    // A press and release on a world point, as a finger gives it.
    void Tap(hp::Vec3 at) {
        s->Press(at);
        s->Release(at);
    }
    Bottle* Lantern(int colour) const { return s->bottles->ByColour(colour); }
    void TapLantern(int colour) { Tap(Lantern(colour)->transform().position()); }
    void Back() {
        hp::InputSnapshot in;
        in.backPressed = true;
        s->engine.Tick(in);
    }
    bool PauseTakes() const { return s->shell->PauseButton->interactable; }

    hp::PreferenceStore store = hp::PreferenceStore::OpenInMemory();
    std::unique_ptr<TestScreen> s;
    TutorialController* lessons = nullptr;
    TutorialPanel* panel = nullptr;
    std::vector<std::string> shown, hidden;  // "afterReadyGo", "afterReadyGo by click"

private:
    hp::Connection told_;
};
