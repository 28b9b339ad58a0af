// The shop on the game screen: the purchase of every item at its price,
// one write of coins and stock together, the store staying open, the
// not-enough and free-coin popups returning to the popup that asked, the
// extra-shots offer with its confirm, the end of a rewarded video, rating.
#include <gtest/gtest.h>

#include "BoosterKit.hpp"
#include "platform/headless/RecordingDevice.hpp"
#include "platform/ui/Button.hpp"
#include "shell/LoseUIController.hpp"
#include "shell/ShellLinks.hpp"

namespace {

// One wait of kSlid covers one slide. Where one popup slides out before the next slides in, the
// tests wait 2 * kSlid, 0.8 s for two slides of 0.34 s.
constexpr double kSlid = 0.4;  // a popup has slid in or out (0.34 s)

// A level whose one shot sits in the slot: thrown, it leaves the level out
// of shots and the shop offers more.
MapData OneShot() {
    // The shot is red and the top row blue and green, so the throw matches nothing and cannot
    // clear the level before the offer comes.
    MapData level =
        TestScreen::Level(TestScreen::TopRow(3, {Const::Normal_Blue, Const::Normal_Green}), -9,
                          Const::Normal_Red, Const::Normal_Red);
    level.suiTypes = BarLevel::kAllFlags;
    return level;
}

// An ASSERT that fails in here leaves only this helper, and the calling test goes on to its own
// checks.
void OutOfShots(BarLevel& l) {
    l.Ready();
    l.s->Throw(90);
    ASSERT_TRUE(l.s->TickUntil([&] { return l.shop->IsWaiting(l.shop->_10ExtraPopup); }, 10));
}

bool LoseMenuOpen(BarLevel& l) {
    const LoseUIController* menu = l.s->shell->loseMenu();
    // No lose menu yet counts as one that is not open, so this can be polled from before the
    // defeat.
    return menu && menu->PopupBackground->activeSelf();
}

TEST(Shop, EveryStockBoosterIsBoughtInTheStoreAtItsPriceAndTheStoreStaysOpen) {
    // A new level for each type, so every purchase starts from the full wallet and an empty stock.
    for (int type = 0; type < kStockBoosters; ++type) {
        SCOPED_TRACE(BoosterKinds::Of(type).title);
        // Covers the dearest booster, the Dragon Egg at 100, and leaves coins over in every case,
        // so a wallet emptied by mistake would show.
        BarLevel l(BarLevel::Board(), 1, {{"coin", 130}});
        std::vector<std::pair<std::string, int>> writes;
        // Listens from before Ready, so a write made while the level starts would end up in the
        // list too and fail the comparison below.
        hp::Connection w =
            AppServices::Of(l.s->engine).events.pref.Connect([&](std::string_view key, int value) {
                writes.emplace_back(key, value);
            });
        l.Ready();
        l.shop->OpenStorePopup();
        l.s->TickSeconds(kSlid);
        l.shop->BuyItem(type);
        // For the Rainbow at 20 this is 110.
        const int left = 130 - BoosterKinds::Of(type).price;
        EXPECT_EQ(l.store.GetInt("coin"), left);
        EXPECT_EQ(l.Stock(type), 1);
        // The coins and the stock, written together.
        const std::vector<std::pair<std::string, int>> want{{"coin", left},
                                                            {BoosterKinds::Of(type).stockKey, 1}};
        // Compares order and number as well as values: coins first, then the stock, and no other
        // write.
        EXPECT_EQ(writes, want);
        // The store writes a stock with an "x" before it and the bar writes the bare number. Both
        // have to follow the purchase without being opened again.
        EXPECT_EQ(l.shop->boosterTextCount.counts[static_cast<size_t>(type)]->text, "x1");
        EXPECT_EQ(l.bar->buttons[static_cast<size_t>(type)].count->text, "1");
        for (hp::TextRenderer* wallet : l.shop->coinNumbers)
            EXPECT_EQ(wallet->text, std::to_string(left));
        // Waits a whole slide more, so a store that had begun to close after the purchase would be
        // gone by the check.
        l.s->TickSeconds(kSlid);
        EXPECT_TRUE(l.shop->IsWaiting(l.shop->StorePopup));
    }
}

TEST(Shop, ExactlyAHundredCoinsBuyADragonEggAndLeaveNone) {
    BarLevel l(BarLevel::Board(), 1, {{"coin", 100}});
    l.Ready();
    l.shop->OpenStorePopup();
    l.s->TickSeconds(kSlid);
    l.shop->BuyItem(DRAGONEGG);
    EXPECT_EQ(l.store.GetInt("coin"), 0);
    EXPECT_EQ(l.Stock(DRAGONEGG), 1);
    // A wallet equal to the price is enough. This is the edge where a comparison with the wrong
    // sign would refuse the purchase.
    EXPECT_FALSE(l.shop->IsOpen(l.shop->NotEnoughPopup));
}

TEST(Shop, TheStoreShowsEveryPriceAndStockAndTheWalletWithACoin) {
    BarLevel l(BarLevel::Board(), 1, {{"coin", 77}, {"superswap", 3}});
    // A single tick is enough for the labels; they do not wait for the level to be ready.
    l.s->Tick();
    for (int type = 0; type < kStockBoosters; ++type)
        EXPECT_EQ(l.shop->ItemPrices[static_cast<size_t>(type)]->text,
                  std::to_string(BoosterKinds::Of(type).price));
    EXPECT_EQ(l.shop->boosterTextCount.counts[SUPERSWAP]->text, "x3");
    // Asserted before the loop, which would pass without checking anything if the list were empty.
    ASSERT_GE(l.shop->coinNumbers.size(), 2u);  // the HUD's and the store's
    for (hp::TextRenderer* wallet : l.shop->coinNumbers) {
        EXPECT_EQ(wallet->text, "77");
        // Beside a coin: the plate the number is written on.
        const std::string& name = wallet->gameObject()->name;  // "<plate>Number"
        // Drops the six letters of "Number" from the label's name to get the plate's, then looks
        // for it among the label's siblings.
        const hp::GameObject* plate =
            wallet->gameObject()->parent()->FindChild(name.substr(0, name.size() - 6));
        ASSERT_NE(plate, nullptr);
        EXPECT_EQ(plate->GetComponent<hp::SpriteRenderer>()->sprite, "game/coin_plate");
    }
}

TEST(Shop, APurchaseTheWalletCannotPayReturnsToThePopupThatAsked) {
    struct Case {
        const char* from;
        std::function<void(BarLevel&)> open, buy;
        // Tells that the popup which asked is back with its contents, not just that some popup is
        // on show.
        std::function<bool(BarLevel&)> backAgain;
    };
    const Case cases[] = {
        {"the store", [](BarLevel& l) { l.shop->OpenStorePopup(); },
         [](BarLevel& l) { l.shop->BuyItem(DRAGONEGG); },
         [](BarLevel& l) { return l.shop->IsWaiting(l.shop->StorePopup); }},
        {"a lantern's buy popup",
         [](BarLevel& l) {
             // The last argument is only the colour; the popup's title comes out as "Red Lantern",
             // which the check after closing expects.
             l.shop->ShowBuyBoosterPopup(LANDTERNFILL_RED, 15, "booster/lanternfill_red", "Red");
         },
         [](BarLevel& l) { l.shop->BuyBooster(); },
         [](BarLevel& l) {
             // The buy popup is shared by the boosters, so its item, price and title must survive
             // the trip through the not-enough popup.
             return l.shop->IsWaiting(l.shop->BuyBoosterPopup) &&
                    l.shop->item == LANDTERNFILL_RED && l.shop->price->text == "15" &&
                    l.shop->title->text == "Red Lantern";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        // Less than either price, 100 for the egg and 15 for the lantern.
        BarLevel l(BarLevel::Board(), 1, {{"coin", 5}});
        l.Ready();
        c.open(l);
        l.s->TickSeconds(kSlid);
        c.buy(l);
        EXPECT_EQ(l.store.GetInt("coin"), 5);  // nothing spent, nothing given
        // The popup that asked slides out before the not-enough popup slides in, hence two slides.
        l.s->TickSeconds(2 * kSlid);
        EXPECT_TRUE(l.shop->IsWaiting(l.shop->NotEnoughPopup));
        EXPECT_TRUE(l.shop->IsBackgroundShown());
        l.shop->CloseWarning();
        l.s->TickSeconds(2 * kSlid);
        EXPECT_TRUE(c.backAgain(l));
        // The note of where to return is cleared once used; left behind, it could send a later
        // refusal to the wrong popup.
        EXPECT_EQ(l.shop->PrevOfNotEnoughCoin, CartController::kNone);
    }
}

TEST(Shop, With39CoinsAndNoVideoTheOfferSaysNotEnoughAndClosingItLosesTheLevel) {
    // One coin short of the offer's 40.
    BarLevel l(OneShot(), 1, {{"coin", 39}});
    bool lost = false;
    hp::Connection c = l.s->level().events.lose.Connect([&](int) { lost = true; });
    OutOfShots(l);
    EXPECT_TRUE(l.bar->gameObject()->activeSelf());
    // With no video to watch, the offer shows its buy button in place of the watch button.
    EXPECT_TRUE(l.shop->btnBuy->gameObject()->activeSelf());  // no video is ready
    EXPECT_FALSE(l.shop->btnWatch->gameObject()->activeSelf());
    l.shop->BuyItem(_10EXTRA);
    l.s->TickSeconds(2 * kSlid);
    ASSERT_TRUE(l.shop->IsWaiting(l.shop->NotEnoughPopup));
    // The refusal notes that the offer asked. Unlike the other popups, the offer does not come
    // back when the warning is closed here: the level is lost.
    EXPECT_EQ(l.shop->PrevOfNotEnoughCoin, 1);
    EXPECT_FALSE(l.shop->btnWatchNE->gameObject()->activeSelf());
    // The level has no shots left, but the defeat is held back while a shop popup still stands.
    EXPECT_FALSE(lost);  // the defeat waits on the backdrop
    l.shop->CloseWarning();
    ASSERT_TRUE(l.s->TickUntil([&] { return LoseMenuOpen(l); }, 5));
    EXPECT_TRUE(lost);
    EXPECT_EQ(l.store.GetInt("coin"), 39);
    EXPECT_EQ(l.s->gameManager->RemainBubbleShoot, 0);
    // The full order of popups. A second "_10ExtraPopup" before the lose menu would mean that the
    // offer had come back after all.
    const std::vector<std::string> want{"_10ExtraPopup", "NotEnoughPopup", "LoseMenu"};
    EXPECT_EQ(l.opened, want);
}

TEST(Shop, TheConfirmOfADeclineGoesBackToTheOfferOrGivesTheLevelUp) {
    // Exactly the price of the offer, so buying it leaves 0.
    BarLevel l(OneShot(), 1, {{"coin", 40}});
    OutOfShots(l);
    // Declining the offer asks once more before the level is given up, and KeepGoing leads back to
    // the offer.
    l.shop->OpenConfirmPopup();
    l.s->TickSeconds(2 * kSlid);
    ASSERT_TRUE(l.shop->IsWaiting(l.shop->ConfirmPopup));
    l.shop->KeepGoing();
    l.s->TickSeconds(2 * kSlid);
    ASSERT_TRUE(l.shop->IsWaiting(l.shop->_10ExtraPopup));
    l.shop->BuyItem(_10EXTRA);  // thought better of it
    l.s->TickSeconds(kSlid);
    EXPECT_EQ(l.store.GetInt("coin"), 0);
    EXPECT_FALSE(l.shop->IsBackgroundShown());
    EXPECT_FALSE(l.gc->GameEnded());  // play goes on with ten more
    // Bubbles already in the two slots have left the remaining count, so they are added back: with
    // both slots filled, 8 remaining and 2 in slots make the 10 bought.
    const int inSlots = (l.gc->LoadedBubble() ? 1 : 0) + (l.gc->WaitingBubble() ? 1 : 0);
    EXPECT_EQ(l.s->gameManager->RemainBubbleShoot + inSlots, 10);
}

TEST(Shop, FreeCoinsReturnToWhereTheyWereAskedFrom) {
    struct Case {
        const char* from;
        std::function<void(BarLevel&)> open;
        std::function<bool(BarLevel&)> backAgain;
    };
    const Case cases[] = {
        {"the store", [](BarLevel& l) { l.shop->OpenStorePopup(); },
         [](BarLevel& l) { return l.shop->IsWaiting(l.shop->StorePopup); }},
        {"not enough, from the store",
         [](BarLevel& l) {
             l.shop->OpenStorePopup();
             l.s->TickSeconds(kSlid);
             // Here the free coins are asked for by the not-enough popup, itself raised by the
             // store. Closing them must skip the warning and go back to the store.
             l.shop->BuyItem(DRAGONEGG);
         },
         [](BarLevel& l) { return l.shop->IsWaiting(l.shop->StorePopup); }},
        {"not enough, from the offer",
         [](BarLevel& l) {
             OutOfShots(l);
             // The offer costs 40 and the wallet holds 5, so this raises the warning on top of a
             // level already out of shots.
             l.shop->BuyItem(_10EXTRA);
         },
         [](BarLevel& l) { return l.shop->IsWaiting(l.shop->_10ExtraPopup); }},
        {"not enough, from a lantern's buy popup",
         [](BarLevel& l) {
             l.shop->ShowBuyBoosterPopup(LANDTERNFILL_RED, 15, "booster/lanternfill_red", "Red");
             l.s->TickSeconds(kSlid);
             l.shop->BuyBooster();
         },
         [](BarLevel& l) {
             return l.shop->IsWaiting(l.shop->BuyBoosterPopup) &&
                    l.shop->item == LANDTERNFILL_RED && l.shop->price->text == "15";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        // The one-shot level serves all four cases, since only it can run out of shots for the
        // offer, and 5 coins fall short of every price used here.
        BarLevel l(OneShot(), 1, {{"coin", 5}});
        l.Ready();
        c.open(l);
        l.s->TickSeconds(2 * kSlid);
        l.shop->OpenFreeCoinPopup();
        l.s->TickSeconds(2 * kSlid);
        ASSERT_TRUE(l.shop->IsWaiting(l.shop->GetFreeCoinPopup));
        l.shop->CloseFreeCoinPopup();
        l.s->TickSeconds(2 * kSlid);
        EXPECT_TRUE(c.backAgain(l));
        // The backdrop stays on, because a shop popup is still open after the return.
        EXPECT_TRUE(l.shop->IsBackgroundShown());
        EXPECT_EQ(l.shop->PrevOfFreeCoin, CartController::kNone);
        // Both notes of where to return must be cleared, also in the cases that passed through two
        // popups.
        EXPECT_EQ(l.shop->PrevOfNotEnoughCoin, CartController::kNone);
    }
}

TEST(Shop, AVideoRewardOfFifteenCoinsIsStoredAtOnceAndCountedUpOnEveryWallet) {
    struct Case {
        const char* from;
        std::function<void(BarLevel&)> open;
        std::function<bool(CartController&, bool)> finish;
        // Free coins opened straight from the board have no popup to go back to, so there the shop
        // closes altogether.
        bool backToStore;
    };
    const Case cases[] = {
        {"not enough coins",
         [](BarLevel& l) {
             l.shop->OpenStorePopup();
             l.s->TickSeconds(kSlid);
             l.shop->BuyItem(DRAGONEGG);
         },
         [](CartController& s, bool r) { return s.FinishNotEnoughVideo(r); }, true},
        {"free coins", [](BarLevel& l) { l.shop->OpenFreeCoinPopup(); },
         [](CartController& s, bool r) { return s.FinishFreeCoinVideo(r); }, false},
    };
    for (const Case& c : cases)
        for (bool rewarded : {true, false}) {
            SCOPED_TRACE(std::string(c.from) + (rewarded ? ", watched" : ", skipped"));
            BarLevel l(BarLevel::Board(), 1, {{"coin", 7}});
            // The shop has to be the one registered for the end of a video, or a reward would
            // reach something else.
            ASSERT_EQ(AppServices::Of(l.s->engine).videoReward, l.shop);
            l.Ready();
            c.open(l);
            l.s->TickSeconds(2 * kSlid);
            // Each way to finish a video answers false unless its own popup is the one waiting, so
            // a reward meant for coins cannot be paid out in shots.
            EXPECT_FALSE(l.shop->FinishExtraShotsVideo(true));  // not the popup that asked
            ASSERT_TRUE(c.finish(*l.shop, rewarded));
            // 7 + 15 makes 22 for a video watched to the end; a skipped one leaves 7.
            const int coins = rewarded ? 7 + 15 : 7;
            EXPECT_EQ(l.store.GetInt("coin"), coins);  // final at once
            // Every wallet counts up to it, a coin every 0.05 s.
            if (rewarded) {
                // Fifteen steps of 0.05 s take 0.75 s, so after 0.3 s a wallet is still on its way
                // to 22. The 0.8 s that follow bring it past the end.
                l.s->TickSeconds(0.3);
                for (hp::TextRenderer* wallet : l.shop->coinNumbers)
                    EXPECT_LT(std::stoi(wallet->text), coins);
            }
            l.s->TickSeconds(0.8);
            for (hp::TextRenderer* wallet : l.shop->coinNumbers)
                EXPECT_EQ(wallet->text, std::to_string(coins));
            l.s->TickSeconds(2 * kSlid);
            EXPECT_FALSE(l.shop->IsOpen(l.shop->NotEnoughPopup));  // closed either way
            EXPECT_FALSE(l.shop->IsOpen(l.shop->GetFreeCoinPopup));
            // Skipping the video returns to the same place as watching it; only the coins differ.
            EXPECT_EQ(l.shop->IsWaiting(l.shop->StorePopup), c.backToStore);
            EXPECT_EQ(l.shop->IsBackgroundShown(), c.backToStore);
        }
}

TEST(Shop, AVideoWatchedForTheOfferGivesTenShotsAndASkippedOneEndsTheLevel) {
    for (bool rewarded : {true, false}) {
        SCOPED_TRACE(rewarded ? "watched" : "skipped");
        BarLevel l(OneShot());
        bool lost = false;
        hp::Connection c = l.s->level().events.lose.Connect([&](int) { lost = true; });
        OutOfShots(l);
        EXPECT_FALSE(l.shop->FinishNotEnoughVideo(true));
        ASSERT_TRUE(l.shop->FinishExtraShotsVideo(rewarded));
        // Read before another tick can move bubbles into the slots, so the whole ten are still in
        // the remaining count.
        EXPECT_EQ(l.s->gameManager->RemainBubbleShoot, rewarded ? 10 : 0);
        EXPECT_EQ(l.store.GetInt("coin"), 0);
        // Time enough for the defeat to run its course after a skipped video, and for a wrong one
        // to show after a watched video.
        l.s->TickSeconds(3);
        EXPECT_EQ(l.gc->GameEnded(), !rewarded);
        EXPECT_EQ(lost, !rewarded);
    }
}

TEST(Shop, RatingForCoinsWritesRatedOnlyOnline) {
    for (bool online : {true, false}) {
        SCOPED_TRACE(online ? "online" : "offline");
        BarLevel l(BarLevel::Board());
        hp::RecordingDevice device;
        device.networkReachable = online;
        // The screen's engine borrows this device, which is declared after the level and so
        // destroyed before it. The pointer is therefore taken back at the end of each round.
        l.s->engine.device = &device;
        AppServices::Of(l.s->engine).Shared<ShellLinks>().storeAppDetails =
            "https://store.example/app";
        l.Ready();
        l.shop->OpenFreeCoinPopup();
        l.s->TickSeconds(kSlid);
        l.shop->GetRewardRateApp();
        EXPECT_EQ(l.store.GetInt("Rated"), online ? 1 : 0);
        // The button locks once the rating is stored. Offline it stays usable, so the player can
        // try again later.
        EXPECT_EQ(l.shop->rateApp->interactable, !online);
        EXPECT_EQ(device.openedUrls.size(), online ? 1u : 0u);
        EXPECT_EQ(l.store.GetInt("coin"), 0);  // a rating gives no coins
        l.s->engine.device = nullptr;
    }
}

TEST(Shop, TheBackKeyClosesTheShopsPopupBeforeItPauses) {
    BarLevel l(BarLevel::Board());
    l.Ready();
    l.shop->OpenStorePopup();
    l.s->TickSeconds(kSlid);
    hp::InputSnapshot back;
    back.backPressed = true;
    // The key goes in for a single tick; the ticks after it are given without it, so one press
    // cannot both close the popup and pause the game.
    l.s->engine.Tick(back);
    l.s->TickSeconds(kSlid);
    EXPECT_FALSE(l.shop->IsBackgroundShown());
    EXPECT_FALSE(l.gc->GamePaused());
}

}  // namespace
