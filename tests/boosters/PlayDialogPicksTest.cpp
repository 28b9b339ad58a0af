// The play dialog's booster picks on the level map, and the map's shop: a
// pick is taken from the stock and the level starts with it on; a second
// tap or a dialog closed without playing gives it back; with no stock the
// buy popup offers it and leads back to the dialog of the same level.
#include <gtest/gtest.h>

#include "boosters/BoosterItem.hpp"
#include "boosters/BoosterManager.hpp"
#include "boosters/CartController.hpp"
#include "gameplay/GameplayController.hpp"
#include "level/LevelContext.hpp"
#include "platform/GameObject.hpp"
#include "platform/Sprite.hpp"
#include "shell/LevelSelectController.hpp"
#include "shell/ScreenTestKit.hpp"
#include "shell/ShellPopup.hpp"

namespace {

// The map with level 3's play dialog on show.
struct DialogOpen {
    ScreenKit k;
    // Points into the scene that k holds, and is looked up once on the first screen. A test that
    // leaves the map must not read it afterwards.
    LevelSelectController* map = nullptr;

    explicit DialogOpen(std::vector<std::pair<std::string, int>> keys = {}) {
        // Levels 2 to 4 are marked unlocked before the screen opens, so that the press on "Level3"
        // finds a level it may enter. The caller's keys follow and win over these where they name
        // the same one.
        for (int n = 2; n <= 4; ++n) k.store.SetInt("LevelUnlocked-" + std::to_string(n), 1);
        for (const auto& [key, value] : keys) k.store.SetInt(key, value);
        k.Open("LevelSelect");
        map = k.engine.scene().Find("MapCanvas")->GetComponent<LevelSelectController>();
        k.TickSeconds(0.8);
        EXPECT_TRUE(k.Press("Level3"));
        // The constructor checks with EXPECT because the ASSERT macros return from the function,
        // which a constructor does not allow. A dialog that fails to open is therefore recorded
        // and the test body still runs.
        EXPECT_TRUE(DialogWaits());
    }
    // The dialog is on show and takes presses (a press waits for its slide).
    bool DialogWaits() {
        // Open comes first, then pressable: the dialog counts as open while it is still sliding,
        // when a press would be lost. If it never opens, the && skips the second wait.
        return k.TickUntil([&] { return map->IsPlayDialogOpen(); }) &&
               k.TickUntil([&] { return GameReady::PressableButton(k.engine, "BtnDialogPlay"); });
    }
    CartController* shop() const { return map->shop; }
};

TEST(PlayDialogPicks, PickingTakesOneFromTheStockAndASecondTapGivesItBack) {
    DialogOpen d({{"superswap", 1}});
    // Item2 is the pick behind BtnPickSuperSwap, and Item1 the one behind BtnPickSuperAim. The
    // tests read these fields and press by the button's name, so the two must stay paired.
    BoosterItem* pick = d.map->Item2;
    EXPECT_FALSE(pick->tick->activeSelf());
    EXPECT_EQ(pick->count->text, "1");
    ASSERT_TRUE(d.k.Press("BtnPickSuperSwap"));
    EXPECT_TRUE(pick->tick->activeSelf());
    // The stock is written at the tap, not when the level starts: 1 becomes 0 here and 1 again
    // after the second tap.
    EXPECT_EQ(d.k.store.GetInt("superswap"), 0);
    // The flag on the map's context is what carries the pick into the level. Only the flag of the
    // booster tapped may change.
    EXPECT_TRUE(d.k.map().UseSuperSwapBooster);
    EXPECT_FALSE(d.k.map().UseSuperAimBooster);
    ASSERT_TRUE(d.k.Press("BtnPickSuperSwap"));
    EXPECT_FALSE(pick->tick->activeSelf());
    EXPECT_EQ(d.k.store.GetInt("superswap"), 1);
    EXPECT_FALSE(d.k.map().UseSuperSwapBooster);
}

TEST(PlayDialogPicks, ADialogClosedWithoutPlayingGivesThePickBack) {
    // With two in stock, the count goes 2, 1, 2, so a pick given back cannot be mistaken for a
    // stock that had run empty.
    DialogOpen d({{"superaim", 2}});
    ASSERT_TRUE(d.k.Press("BtnPickSuperAim"));
    EXPECT_EQ(d.k.store.GetInt("superaim"), 1);
    ASSERT_TRUE(d.k.Press("BtnDialogClose"));
    d.k.TickSeconds(0.5);
    EXPECT_EQ(d.k.store.GetInt("superaim"), 2);
    EXPECT_FALSE(d.k.map().UseSuperAimBooster);
}

TEST(PlayDialogPicks, APickedBoosterStartsTheLevelOnAndIsNotSpentAgain) {
    DialogOpen d({{"superaim", 1}, {"superswap", 1}});
    ASSERT_TRUE(d.k.Press("BtnPickSuperAim"));
    ASSERT_TRUE(d.k.Press("BtnPickSuperSwap"));
    ASSERT_TRUE(d.k.Press("BtnDialogPlay"));
    // The scene changes during this wait, so the controller is looked up anew on each try and may
    // be null until the game screen stands.
    ASSERT_TRUE(d.k.TickUntil(
        [&] {
            const GameplayController* c = GameReady::Controller(d.k.engine);
            return c && c->GameStarted();
        },
        15));
    GameplayController* c = GameReady::Controller(d.k.engine);
    // Super Aim shows in two ways, the aim itself and the upgraded arrow. Super Swap shows as the
    // bubble queue, whose third bubble is waited for below because it need not be there when the
    // game starts.
    EXPECT_TRUE(c->IsSuperAim());
    EXPECT_TRUE(c->IsArrowUpgraded());
    EXPECT_TRUE(c->IsBubbleQueue());
    ASSERT_TRUE(d.k.TickUntil([&] { return c->PostWaitingBubble() != nullptr; }));
    EXPECT_EQ(d.k.store.GetInt("superaim"), 0);
    EXPECT_EQ(d.k.store.GetInt("superswap"), 0);
    // This run's alone: the same level again starts without them.
    EXPECT_FALSE(d.k.map().UseSuperAimBooster);
    // The level is loaded directly, without the dialog, so nothing can set the picks again.
    // EndOfTick and two ticks come before the new controller is looked up.
    d.k.engine.scenes.LoadScene("GameScene");
    d.k.engine.scenes.EndOfTick(d.k.engine);
    d.k.Tick(2);
    GameplayController* again = GameReady::Controller(d.k.engine);
    // It must be another controller, or the checks below would read the first run's state and say
    // nothing of the second.
    ASSERT_NE(again, c);
    ASSERT_TRUE(d.k.TickUntil([&] { return again->GameStarted(); }, 15));
    EXPECT_FALSE(again->IsSuperAim());
    EXPECT_FALSE(again->IsBubbleQueue());
}

TEST(PlayDialogPicks, APickWithNoStockIsBoughtInItsPopupAndTheDialogComesBackPicked) {
    // Exactly the price of one Super Aim: 25 - 25 leaves 0, which the wallet, the store and the
    // dialog's own coin text must agree on.
    DialogOpen d({{"coin", 25}});
    BoosterItem* pick = d.map->Item1;
    EXPECT_TRUE(pick->addObj->activeSelf());
    ASSERT_TRUE(d.k.Press("BtnPickSuperAim"));
    ASSERT_TRUE(d.k.TickUntil([&] { return d.shop()->IsWaiting(d.shop()->BuyBoosterPopup); }));
    EXPECT_FALSE(d.map->ConfirmPlayMenu->IsOpen());  // the dialog made way
    EXPECT_EQ(d.shop()->title->text, "Super Aim");
    EXPECT_EQ(d.shop()->price->text, "25");
    ASSERT_TRUE(d.k.Press("BtnBuyBooster"));
    ASSERT_TRUE(d.DialogWaits());
    // The dialog was closed for the popup and opened again, so it has to remember which level it
    // was asked for.
    EXPECT_EQ(d.map->LevelText->text, "Level 3");
    EXPECT_EQ(d.k.store.GetInt("coin"), 0);
    EXPECT_EQ(d.k.store.GetInt("superaim"), 0);  // bought one, picked it
    EXPECT_TRUE(pick->tick->activeSelf());
    EXPECT_TRUE(d.k.map().UseSuperAimBooster);
    EXPECT_EQ(d.map->PlayDialogRemailCoinText->text, "0");
}

TEST(PlayDialogPicks, TooFewCoinsForAPickReturnToItsBuyPopupAndClosingItToTheDialog) {
    // One coin short of the price of 25, the nearest wallet that must still be refused.
    DialogOpen d({{"coin", 24}});
    ASSERT_TRUE(d.k.Press("BtnPickSuperAim"));
    ASSERT_TRUE(d.k.Press("BtnBuyBooster", 2));
    ASSERT_TRUE(d.k.TickUntil([&] { return d.shop()->IsWaiting(d.shop()->NotEnoughPopup); }));
    // The popups unwind in the reverse of the order they opened: not enough, then the buy popup,
    // then the dialog. Each wait matters, since the next button takes no press until its popup has
    // slid in.
    ASSERT_TRUE(d.k.Press("BtnNotEnoughClose"));
    ASSERT_TRUE(d.k.TickUntil([&] { return d.shop()->IsWaiting(d.shop()->BuyBoosterPopup); }));
    ASSERT_TRUE(d.k.Press("BtnBuyBoosterClose"));
    ASSERT_TRUE(d.DialogWaits());
    EXPECT_EQ(d.k.store.GetInt("coin"), 24);
    EXPECT_FALSE(d.map->Item1->tick->activeSelf());
    // The backdrop belongs to the shop. Left on after the last shop popup closes, it would stand
    // over a dialog that is not the shop's.
    EXPECT_FALSE(d.shop()->IsBackgroundShown());
}

TEST(PlayDialogPicks, TheDialogsCoinsOpenFreeCoinsAndClosingThemGivesTheDialogBack) {
    DialogOpen d;
    ASSERT_TRUE(d.k.Press("BtnDialogFreeCoins"));
    ASSERT_TRUE(d.k.TickUntil([&] { return d.shop()->IsWaiting(d.shop()->GetFreeCoinPopup); }));
    EXPECT_FALSE(d.map->ConfirmPlayMenu->IsOpen());
    ASSERT_TRUE(d.k.Press("BtnFreeCoinsClose"));
    ASSERT_TRUE(d.DialogWaits());
    EXPECT_FALSE(d.shop()->IsBackgroundShown());
}

TEST(MapShop, TheShopButtonOpensTheStoreAndTheBackKeyClosesItBeforeLeaving) {
    ScreenKit k;
    k.store.SetInt("coin", 30);
    k.Open("LevelSelect");
    k.TickSeconds(0.8);
    ASSERT_TRUE(k.Press("BtnMapShop"));
    // Super Swap costs 10, so the 30 coins become 20.
    ASSERT_TRUE(k.Press("BtnBuySuperSwap", 1));
    EXPECT_EQ(k.store.GetInt("coin"), 20);
    EXPECT_EQ(k.store.GetInt("superswap"), 1);
    k.Back();
    k.TickSeconds(0.5);
    // One back key is used up by the store. The screen stays the map, the store was opened just
    // once, and its close button no longer takes a press.
    EXPECT_EQ(k.screen(), "LevelSelect");
    EXPECT_EQ(k.Opened("StorePopup"), 1);
    EXPECT_EQ(GameReady::PressableButton(k.engine, "BtnStoreClose"), nullptr);
}

}  // namespace
