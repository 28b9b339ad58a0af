// How a player moves through the screens: home, the loading screen, a
// level, its win, the map with the marker's walk and the next level's
// dialog, and back again; the home screen's popups and back key.
#include <gtest/gtest.h>

#include "ScreenTestKit.hpp"
#include "gameplay/GameplayController.hpp"
#include "level/GameManager.hpp"
#include "level/LevelContext.hpp"
#include "shell/HomeScene.hpp"
#include "shell/ShellPopup.hpp"

namespace {

GameplayController* Level(ScreenKit& k) { return GameReady::Controller(k.engine); }

TEST(ScreenFlow, ANewPlayerGoesFromHomeStraightIntoLevelOne) {
    ScreenKit k;
    k.Open("LoadingScene");
    // Home, with the policy to accept first.
    ASSERT_TRUE(k.TickUntil([&] { return k.Opened("PolicyPopup") == 1; }));
    EXPECT_EQ(k.screen(), "HomeScene");
    ASSERT_TRUE(k.Press("BtnPolicyAccept"));
    EXPECT_EQ(k.store.GetInt("Policy"), 1);
    ASSERT_TRUE(k.Press("BtnPlay"));
    ASSERT_TRUE(k.TickUntil([&] { return Level(k) && Level(k)->CallStarted(); }));
    EXPECT_FALSE(k.Saw("LevelSelect"));
    EXPECT_EQ(k.app().globalData.GetCurrentLevel(), 1);
    EXPECT_EQ(k.map().LastVisit, 1);
}

TEST(ScreenFlow, AReturningPlayerGoesFromHomeToTheMap) {
    ScreenKit k;
    k.store.SetInt("Policy", 1);
    k.store.SetInt("LevelUnlocked-2", 1);
    k.Open("HomeScene");
    EXPECT_EQ(k.Opened("PolicyPopup"), 0);
    ASSERT_TRUE(k.Press("BtnPlay"));
    ASSERT_TRUE(k.TickUntil([&] { return k.screen() == "LevelSelect"; }));
}

TEST(ScreenFlow, AWinWalksTheMarkerToTheNextLevelAndItsDialogPlaysIt) {
    ScreenKit k;
    k.store.SetInt("Policy", 1);
    k.Open("HomeScene");
    ASSERT_TRUE(k.Press("BtnPlay"));
    ASSERT_TRUE(k.TickUntil([&] { return Level(k) && Level(k)->GameStarted(); }));
    // Level 1 won as the level itself wins it.
    GameplayController* c = Level(k);
    LevelContext::Of(*c).gameManager->isCompleted = true;
    c->AnnounceVictory();
    ASSERT_TRUE(k.TickUntil([&] { return GameReady::EndMenuOpen(k.engine); }, 30));
    EXPECT_EQ(k.store.GetInt("LevelUnlocked-2"), 1);
    EXPECT_EQ(k.map().NewUnlockedLevel, 2);
    ASSERT_TRUE(k.Press("BtnNext"));
    ASSERT_TRUE(k.TickUntil([&] { return k.screen() == "LevelSelect"; }));
    // The dialog waits for the fade-in and the marker's walk from 1 to 2.
    ASSERT_TRUE(k.TickUntil([&] { return k.Opened("PlayDialog") == 1; }, 5));
    EXPECT_EQ(k.map().LastVisit, 2);
    EXPECT_EQ(k.map().CurrentID, 2);
    ASSERT_TRUE(k.Press("BtnDialogPlay"));
    ASSERT_TRUE(k.TickUntil([&] { return Level(k) && Level(k)->CallStarted(); }));
    EXPECT_EQ(k.app().globalData.GetCurrentLevel(), 2);
    EXPECT_EQ(k.map().NewUnlockedLevel, -1);  // starting a level clears it
}

TEST(HomeScreen, TheBackKeyClosesTheMenuThenThePopupsThenQuits) {
    ScreenKit k;
    k.store.SetInt("Rated", 0);
    k.store.SetInt("WinStreak", 12);  // the rate button shows
    k.Open("HomeScene");              // the policy popup opens: not yet accepted
    auto* home = k.engine.scene().Find("HomeCanvas")->GetComponent<HomeScene>();
    ASSERT_TRUE(k.TickUntil([&] { return home->popupPolicy->IsOpen(); }));
    home->ShowOptionMenu();
    home->ShowRateMene();
    k.TickSeconds(0.6);
    ASSERT_TRUE(home->isOpen);
    k.Back();
    k.TickSeconds(0.4);
    EXPECT_FALSE(home->isOpen);
    EXPECT_TRUE(home->popupRate->IsOpen());
    k.Back();
    k.TickSeconds(0.6);
    EXPECT_FALSE(home->popupRate->IsOpen());
    EXPECT_TRUE(home->popupPolicy->IsOpen());
    k.Back();
    k.TickSeconds(0.6);
    EXPECT_FALSE(home->popupPolicy->IsOpen());
    EXPECT_EQ(k.device.quitCount, 0);
    k.Back();
    EXPECT_EQ(k.device.quitCount, 1);
    EXPECT_EQ(k.store.GetInt("Policy"), 0);  // closing is not accepting
}

TEST(HomeScreen, RatingWithoutAStoreAddressSaysSoAndHidesTheButton) {
    ScreenKit k;
    k.store.SetInt("Policy", 1);
    k.store.SetInt("WinStreak", 11);
    k.Open("HomeScene");
    ASSERT_TRUE(k.Press("BtnRate"));
    ASSERT_TRUE(k.Press("BtnRateNow"));
    EXPECT_EQ(k.store.GetInt("Rated"), 1);
    EXPECT_TRUE(k.device.openedUrls.empty());
    EXPECT_EQ(GameReady::PressableButton(k.engine, "BtnRate"), nullptr);
}

}  // namespace
