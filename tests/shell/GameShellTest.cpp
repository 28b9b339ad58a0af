// The game screen's shell: the pause button and popup, the back key in its
// order, the win and lose actions with the advertisement between levels,
// the rate popup.
#include <gtest/gtest.h>

#include "ScreenTestKit.hpp"
#include "boosters/CartController.hpp"
#include "gameplay/GameplayController.hpp"
#include "level/GameManager.hpp"
#include "level/LevelContext.hpp"
#include "shell/GameSceneShell.hpp"
#include "shell/PauseController.hpp"
#include "shell/ShellPopup.hpp"
#include "tutorial/TutorialController.hpp"

namespace {

// A level on screen, played to the moment shooting is allowed.
struct PlayingLevel {
    ScreenKit k;
    GameSceneShell* shell = nullptr;
    GameplayController* c = nullptr;

    // Opens GameScene with the given level current, then ticks until the game has started and no
    // shot is under way. The shell and c pointers are looked up once, for this scene, so after a
    // test leaves the level it reads only through k.
    explicit PlayingLevel(int level = 2) {
        k.app().globalData.SetCurrentLevel(level);
        k.Open("GameScene");
        shell = GameSceneShell::Of(k.engine.scene());
        c = GameReady::Controller(k.engine);
        EXPECT_TRUE(k.TickUntil([&] { return c->GameStarted() && !c->IsShooting(); }));
    }
    // Marks the level completed before announcing the win, then waits for the end menu. A failed
    // ASSERT here ends only this helper, not the test that called it.
    void Win() {
        LevelContext::Of(*c).gameManager->isCompleted = true;
        c->AnnounceVictory();
        ASSERT_TRUE(k.TickUntil([&] { return shell->IsEndMenuOpen(); }, 30));
    }
};

// The pause popup is made on first use: pauseMenu() is null until the back key is pressed, so it
// has to be asked for again afterwards.
TEST(GameShell, TheBackKeyPausesAndResumesALevelBeforeAnyPopupWasMade) {
    PlayingLevel p(20);  // no lesson waits for a touch there
    EXPECT_EQ(p.shell->pauseMenu(), nullptr);
    p.k.Back();
    EXPECT_TRUE(p.c->GamePaused());
    ASSERT_NE(p.shell->pauseMenu(), nullptr);
    EXPECT_TRUE(p.shell->pauseMenu()->IsOpen());
    p.k.TickSeconds(0.6);
    p.k.Back();  // the open pause popup closes, a moment later
    p.k.TickSeconds(0.4);
    EXPECT_FALSE(p.c->GamePaused());
    EXPECT_FALSE(p.shell->pauseMenu()->IsOpen());
}

TEST(GameShell, PauseDoesNothingWhileALessonWaits) {
    PlayingLevel p;
    // The flag is set by hand, so no real lesson has to be played. Clearing it below and pausing
    // the same level shows that the flag alone held the pause back.
    LevelContext::Of(*p.c).tutorial->isWaitingSwap = true;
    p.k.Back();
    EXPECT_FALSE(p.c->GamePaused());
    LevelContext::Of(*p.c).tutorial->isWaitingSwap = false;
    ASSERT_TRUE(p.k.Press("BtnPause"));
    p.k.TickSeconds(0.4);
    EXPECT_TRUE(p.c->GamePaused());
}

// Each case plays a fresh level, so nothing the first one closed or lost carries over to the
// second.
TEST(GameShell, TheBackKeyClosesTheOfferAndTheLevelIsLostWhileItsDeclineButtonAsksFirst) {
    struct Case {
        const char* name;
        bool back;  // the back key, or the offer's own decline button
    } cases[] = {{"back key", true}, {"decline button", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayingLevel p;
        CartController* shop = p.shell->shop();
        // Zero shots are set before the defeat is announced; the check for 0 further down then
        // proves that closing the offer granted none.
        LevelContext::Of(*p.c).gameManager->RemainBubbleShoot = 0;
        p.c->AnnounceDefeated();
        ASSERT_TRUE(p.k.TickUntil([&] { return shop->IsWaiting(shop->_10ExtraPopup); }, 5));
        if (c.back)
            p.k.Back();
        else
            ASSERT_TRUE(p.k.Press("BtnExtraShotsClose"));
        p.k.TickSeconds(0.75);
        EXPECT_FALSE(shop->IsOpen(shop->_10ExtraPopup));
        // The confirmation is open exactly when the decline button was used: back = true expects
        // false, back = false expects true.
        EXPECT_EQ(shop->IsOpen(shop->ConfirmPopup), !c.back);
        if (c.back) {
            // No question asked: the lose popup follows, with no shots added.
            ASSERT_TRUE(p.k.TickUntil([&] { return p.shell->IsEndMenuOpen(); }, 5));
            EXPECT_EQ(LevelContext::Of(*p.c).gameManager->RemainBubbleShoot, 0);
            EXPECT_FALSE(shop->IsOpen(shop->ConfirmPopup));
        } else {
            // The confirmation holds the level until it is answered; a back
            // key there gives up.
            p.k.TickSeconds(1.0);
            // By now 0.75 + 1.0 = 1.75 seconds have passed since the decline, and the lose menu
            // still has not come.
            EXPECT_FALSE(p.shell->IsEndMenuOpen());
            p.k.Back();
            ASSERT_TRUE(p.k.TickUntil([&] { return p.shell->IsEndMenuOpen(); }, 5));
        }
    }
}

TEST(GameShell, TheBackKeyOnTheWinMenuGoesToTheMapWithNoAdvertisementAndNoDialog) {
    PlayingLevel p;
    p.Win();
    // The count before the key press is the baseline, so only an advertisement shown by leaving
    // the menu would make the comparison fail.
    const int before = p.k.Interstitials();
    // Cleared first, so that a true value at the end could only come from the way back to the map.
    p.k.map().needShowPlayDialog = false;
    p.k.Back();
    ASSERT_TRUE(p.k.TickUntil([&] { return p.k.screen() == "LevelSelect"; }));
    EXPECT_EQ(p.k.Interstitials(), before);
    EXPECT_FALSE(p.k.map().needShowPlayDialog);
}

TEST(GameShell, EveryWinAndLoseActionShowsAnAdvertisementUnlessThePlayerRated) {
    // Each row gives the button, whether the player rated before the win, the advertisements
    // expected and the screen that must follow. BtnNext stands there twice, so that the rating is
    // the only difference between 1 and 0.
    struct Case {
        const char* button;
        bool rated;
        int ads;
        const char* screen;
    } cases[] = {
        {"BtnNext", false, 1, "LevelSelect"},
        {"BtnReplay", false, 1, "LoadingScene"},
        {"BtnMap", false, 1, "LevelSelect"},
        {"BtnNext", true, 0, "LevelSelect"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + (c.rated ? " after rating" : ""));
        PlayingLevel p;
        // The rating has to be in place before the button is pressed, since that press is what
        // shows the advertisement.
        if (c.rated) p.c->SetRated();
        p.Win();
        ASSERT_TRUE(p.k.Press(c.button));
        // Compared with a plain number, not a baseline, because the kit is new for each row.
        EXPECT_EQ(p.k.Interstitials(), c.ads);
        ASSERT_TRUE(p.k.TickUntil([&] { return p.k.Saw(c.screen); }));
    }
}

TEST(GameShell, TheTwentiethUnratedWinAsksForARatingAndRatingSparesTheAdvertisement) {
    PlayingLevel p;
    // 19 wins are stored and this victory makes the twentieth, 19 + 1 = 20, which brings up the
    // rate popup. Win() is not used here, as it would wait for an end menu that stays shut until
    // the popup is answered.
    p.k.store.SetInt("WinStreak", 19);
    LevelContext::Of(*p.c).gameManager->isCompleted = true;
    p.c->AnnounceVictory();
    // The null check comes first because the rate popup may not have been made yet while the ticks
    // run.
    ASSERT_TRUE(p.k.TickUntil([&] { return p.shell->rateMenu() && p.shell->rateMenu()->IsOpen(); },
                              30));
    EXPECT_FALSE(p.shell->IsEndMenuOpen());  // the win menu waits for the rating
    ASSERT_TRUE(p.k.Press("BtnRateNow"));
    EXPECT_EQ(p.k.store.GetInt("Rated"), 1);
    ASSERT_TRUE(p.k.TickUntil([&] { return p.shell->IsEndMenuOpen(); }));
    ASSERT_TRUE(p.k.Press("BtnNext"));
    // A rating given during this very win already counts for its Next button.
    EXPECT_EQ(p.k.Interstitials(), 0);
}

TEST(GameShell, TheBackKeyOnTheRatePopupClosesItAndTheWinMenuFollows) {
    PlayingLevel p;
    // 39 + 1 = 40, a later count at which the popup comes again while the player has not rated.
    p.k.store.SetInt("WinStreak", 39);
    LevelContext::Of(*p.c).gameManager->isCompleted = true;
    p.c->AnnounceVictory();
    ASSERT_TRUE(p.k.TickUntil([&] { return p.shell->rateMenu() && p.shell->rateMenu()->IsOpen(); },
                              30));
    p.k.Back();
    ASSERT_TRUE(p.k.TickUntil([&] { return p.shell->IsEndMenuOpen(); }));
    // Closing the popup lets the win menu through but records no rating.
    EXPECT_EQ(p.k.store.GetInt("Rated"), 0);
}

}  // namespace
