// The level's features as the controller meets them: through the lanterns,
// booster bar, shop and lesson interfaces, each registered while it lives.
// Recording stand-ins show what the run asks and in which order; the
// screen's own shop shows that a feature waking with the screen is asked.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "boosters/CartController.hpp"
#include "common/TestScreen.hpp"
#include "effects/BottleController.hpp"
#include "gameplay/Lanterns.hpp"
#include "gameplay/LessonGate.hpp"
#include "tutorial/TutorialController.hpp"

namespace {

using Log = std::vector<std::string>;

class RecordingLanterns final : public Lanterns {
public:
    explicit RecordingLanterns(Log& log) : log_(log) {}
    void ShowBottles() override { log_.push_back("lanterns show"); }
    void PopLanternFill(int ID, hp::Vec3) override {
        log_.push_back("lanterns take figure " + std::to_string(ID));
    }
    void UpdateBottleStatus(int colour, bool forced) override {
        log_.push_back("lanterns fill " + std::to_string(colour) + (forced ? " at once" : ""));
    }
    void ResetBottles() override { log_.push_back("lanterns reset"); }

private:
    Log& log_;
};

class RecordingLessons final : public LessonGate {
public:
    explicit RecordingLessons(Log& log) : log_(log) {}
    void SetList(const std::vector<TutorialItem>&) override { log_.push_back("lessons list"); }
    void ShowTutorial(int, TutorialAppear moment) override {
        log_.push_back("lessons show " + std::string(TutorialController::MomentName(moment)));
    }
    bool BlocksAim() const override { return false; }
    bool BlocksSwap() const override { return false; }
    bool BlocksBooster() const override { return false; }
    void Clicked() override { log_.push_back("lessons click"); }
    void Swapped() override { log_.push_back("lessons swap"); }
    void LanternUsed() override { log_.push_back("lessons lantern used"); }
    void BuyPopupOpened() override { log_.push_back("lessons buy popup"); }

private:
    Log& log_;
};

MapData Row() {
    return TestScreen::Level(TestScreen::TopRow(8, {0, 1}), 20, 0, 1);
}

// What the run asked, without the lantern fills the pops bring (they follow
// the board, not the run).
Log RunAsks(const Log& log) {
    Log asks;
    std::copy_if(log.begin(), log.end(), std::back_inserter(asks),
                 [](const std::string& s) { return s.rfind("lanterns fill", 0) != 0; });
    return asks;
}

}  // namespace

TEST(LevelFeatures, TheRunAsksTheLanternsAndTheLessonsAtTheirMomentsInOrder) {
    Log log;
    RecordingLanterns lanterns(log);
    RecordingLessons lessons(log);
    TestScreen s(Row());  // the screen's own features took the level start
    s.controller->Attach(&lanterns);
    s.controller->Attach(&lessons);

    s.PlayUntilReady();
    EXPECT_EQ(RunAsks(log), (Log{"lanterns show", "lessons show afterReadyGo"}));

    log.clear();
    s.Throw(90);
    s.TickSeconds(0.6);  // the throw leaves, the dragon idles
    EXPECT_EQ(RunAsks(log), (Log{"lessons click", "lanterns reset", "lessons show laternFill",
                                 "lessons show afterFirstThrow"}));

    ASSERT_TRUE(s.TickUntil([&] { return s.ShotReady(); }));
    ASSERT_TRUE(s.TickUntil([&] {
        return s.controller->WaitingBubble() &&
               s.controller->WaitingBubble() != s.controller->LoadedBubble();
    }));
    log.clear();
    s.Press(s.SwapPoint());
    s.Release(s.SwapPoint());
    s.TickSeconds(0.3);
    EXPECT_EQ(RunAsks(log), (Log{"lessons click", "lessons swap"}));

    s.controller->Detach(&lanterns);
    s.controller->Detach(&lessons);
}

TEST(LevelFeatures, AFeatureGoingLeavesTheOneThatTookItsPlace) {
    Log log;
    RecordingLanterns stand(log);
    TestScreen s(Row());
    BottleController* own = s.level().bottles;
    ASSERT_NE(own, nullptr);
    s.controller->Attach(&stand);
    // The screen's lanterns go: they were no longer the ones asked.
    s.scene.Destroy(own->gameObject());
    s.Tick();
    EXPECT_EQ(s.level().bottles, nullptr);
    s.controller->UpdateBottleStatus(1, true);
    EXPECT_EQ(log, (Log{"lanterns fill 1 at once"}));

    // Once it goes too, nothing is asked.
    s.controller->Detach(&stand);
    log.clear();
    s.controller->UpdateBottleStatus(1, true);
    EXPECT_TRUE(log.empty());
}

TEST(LevelFeatures, TheScreensShopPopupOverTheLevelHoldsTheAimBack) {
    TestScreen s(Row());
    s.PlayUntilReady();
    CartController* shop = s.level().cart;
    ASSERT_NE(shop, nullptr);
    s.Press(s.AtAngle(90));
    ASSERT_TRUE(s.controller->IsUsingArrow());
    // The store opens under the finger: the release throws nothing.
    shop->OpenStorePopup();
    ASSERT_TRUE(shop->IsBackgroundShown());
    s.Release(s.AtAngle(90));
    EXPECT_FALSE(s.controller->IsThrowing());
    shop->CloseStorePopup();
    ASSERT_TRUE(s.TickUntil([&] { return !shop->IsBackgroundShown(); }, 1));
    s.Release(s.AtAngle(90));
    EXPECT_TRUE(s.controller->IsThrowing());
}
