// The level's booster bar: which buttons a level offers, the gifts of
// levels 12, 13, 14 and 22, what each booster does and what it refuses, the
// Super Aim tint, and the bar's slide in after the opening pan.
#include <gtest/gtest.h>

#include "BoosterKit.hpp"
#include "gameplay/GameState.hpp"
#include "tutorial/TutorialController.hpp"
#include "platform/Sprite.hpp"
#include "shell/ScreenTestKit.hpp"

namespace {

TEST(BoosterBar, ShowsTheLevelsBoostersInOrderWithTheirStockOrTheBuyMark) {
    // Two flags, and stock for just one of the two boosters they offer, so a single level shows
    // both looks of a button: rainbow with its count, the lantern drain one with the buy mark.
    BarLevel l(BarLevel::Board({47, 2}), 1, {{"rainbow", 2}});
    EXPECT_TRUE(l.gc->IsBoosterAvailable());
    // Runs over every stock booster, so it also proves that the buttons the level does not offer
    // are hidden.
    for (int type = 0; type < kStockBoosters; ++type)
        EXPECT_EQ(l.Button(type)->activeSelf(), type == RAINBOW || type == ANTI_LATERNDRAIN)
            << type;
    // Packed into the first two places, in the bar's order.
    EXPECT_EQ(l.Button(RAINBOW)->transform.localPosition, l.bar->slots[0]);
    EXPECT_EQ(l.Button(ANTI_LATERNDRAIN)->transform.localPosition, l.bar->slots[1]);
    const BoosterManager::BarButton& rainbow = l.bar->buttons[RAINBOW];
    EXPECT_TRUE(rainbow.badge->activeSelf());
    EXPECT_EQ(rainbow.count->text, "2");
    EXPECT_FALSE(rainbow.buyMark->activeSelf());
    const BoosterManager::BarButton& drain = l.bar->buttons[ANTI_LATERNDRAIN];
    EXPECT_FALSE(drain.badge->activeSelf());
    EXPECT_TRUE(drain.buyMark->activeSelf());
}

TEST(BoosterBar, ALevelWithNoneOfTheFlagsHidesTheBarAndStartsSooner) {
    double startAt[2] = {0, 0};
    for (int withBar = 0; withBar < 2; ++withBar) {
        // 1 and 4 are flags that bring up no booster button, so the bar has to be hidden even
        // though the level's list of flags is not empty.
        BarLevel l(BarLevel::Board(withBar ? BarLevel::kAllFlags : std::vector<int>{1, 4}));
        EXPECT_EQ(l.gc->IsBoosterAvailable(), withBar == 1);
        EXPECT_EQ(l.bar->gameObject()->activeSelf(), withBar == 1);
        ASSERT_TRUE(l.s->TickUntil([&] { return l.gc->GameStarted(); }));
        startAt[withBar] = l.s->Now();
    }
    // The bar's slide in holds "Ready...Go" back 0.6 s.
    EXPECT_NEAR(startAt[1] - startAt[0], 0.6, 0.02);
}

TEST(BoosterBar, WaitsBelowTheScreenUntilThePanEndsThenSlidesIn) {
    BarLevel l(BarLevel::Board());
    l.s->Tick();  // the screen's first frame
    hp::Transform& t = l.bar->transform();
    EXPECT_FLOAT_EQ(t.position().y, BoosterManager::kHiddenY);
    // The bar already has its final x while it waits, so the slide is purely vertical.
    EXPECT_FLOAT_EQ(t.position().x, l.bar->orgPosition.x);
    ASSERT_TRUE(l.s->TickUntil([&] { return l.gc->StartGamePhase1Ended(); }));
    // Counted from the end of the pan. By 0.55 s the bar has to be at rest, which is within the
    // 0.6 s by which it holds the start back.
    l.s->TickSeconds(0.55);
    EXPECT_NEAR(t.position().y, l.bar->orgPosition.y, 1e-4);
}

TEST(BoosterBar, TheFirstPlayOfAGiftLevelGivesItsBoosterOnceWhetherOrNotTheBarOffersIt) {
    struct Case {
        int level;
        std::vector<int> flags;
        int gift;  // -1: none
    } cases[] = {
        {12, {}, RAINBOW},
        {12, {2}, RAINBOW},
        {13, {2, 3}, SUPERAIM},
        {14, {3}, SUPERSWAP},
        {22, {2, 3, 5, 48}, DRAGONEGG},
        {15, BarLevel::kAllFlags, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // Opened outside the loop over the plays, so that the replay finds the stock and the mark
        // left by the first play. A new store per play would look like a first play each time.
        hp::PreferenceStore store = hp::PreferenceStore::OpenInMemory();
        for (int play = 1; play <= 2; ++play) {  // the first play, then a replay
            TestScreen s(BarLevel::Board(c.flags), c.level, 7, &store);
            for (int type = 0; type < kStockBoosters; ++type)
                EXPECT_EQ(CoinManager::Stock(store, type), type == c.gift ? 1 : 0) << play;
        }
        if (c.gift >= 0) {
            // The promotion key is the lasting mark that the gift was given, and it is what stops
            // a second one.
            EXPECT_EQ(store.GetInt(BoosterKinds::Of(c.gift).promotion), 1);
        }
    }
}

TEST(BoosterBar, AGiftShowsOnTheBarAndInTheStore) {
    ScreenKit k;  // the screen as the game opens it: the shop is up before the level starts
    // The level number is set before the scene opens, since the scene builds its level from it.
    k.app().globalData.SetCurrentLevel(22);
    k.Open("GameScene");
    k.Tick();
    const LevelContext& level = LevelContext::Of(k.engine.scene());
    ASSERT_TRUE(level.booster && level.cart);
    // The bar and the store write the same stock in their own ways, "1" and "x1". Both are
    // checked, because a store built before the gift arrives has to pick up the new number too.
    EXPECT_EQ(level.booster->buttons[DRAGONEGG].count->text, "1");
    EXPECT_EQ(level.cart->boosterTextCount.counts[DRAGONEGG]->text, "x1");
}

TEST(BoosterBar, AGiftGivenBeforeIsNotGivenAgain) {
    // The mark is set but the stock is empty, as for a player who has used up the gift. The mark
    // alone decides, so no second rainbow is given and the button shows the buy mark.
    BarLevel l(BarLevel::Board(), 12, {{BoosterKinds::Of(RAINBOW).promotion, 1}});
    EXPECT_EQ(l.Stock(RAINBOW), 0);
    EXPECT_TRUE(l.bar->buttons[RAINBOW].buyMark->activeSelf());
}

TEST(BoosterBar, WithNoStockATapOpensTheStoreAndLeavesTheLoadedBubbleAlone) {
    // The checks below are the same for each type, but they cover the effects of different
    // boosters: effectID and the state for rainbow and dragon egg, the two flags for super aim and
    // super swap, and isUsingAnti for the anti booster.
    for (int type : {RAINBOW, SUPERAIM, SUPERSWAP, DRAGONEGG, ANTI_DEATH}) {
        SCOPED_TRACE(type);
        BarLevel l(BarLevel::Board());
        l.Ready();
        l.Tap(type);
        EXPECT_TRUE(l.shop->IsOpen(l.shop->StorePopup));
        EXPECT_EQ(l.gc->LoadedBubble()->effectID, 0);
        EXPECT_NE(l.gc->State(), USINGBOOSTER);
        EXPECT_FALSE(l.gc->IsSuperAim());
        EXPECT_FALSE(l.gc->IsBubbleQueue());
        EXPECT_FALSE(l.bar->isUsingAnti);
    }
}

TEST(BoosterBar, RainbowMakesTheLoadedBubbleARainbowShotAndSpendsOne) {
    BarLevel l(BarLevel::Board(), 1, {{"rainbow", 2}});
    l.Ready();
    Bubble* loaded = l.gc->LoadedBubble();
    l.Tap(RAINBOW);
    EXPECT_EQ(loaded->effectID, Const::RainbowEffect);
    EXPECT_EQ(l.gc->State(), USINGBOOSTER);
    EXPECT_EQ(l.Stock(RAINBOW), 1);
    EXPECT_EQ(l.bar->buttons[RAINBOW].count->text, "1");
    // -1 means that no shot has been reported yet. Effects are 0 or more, so the wait below ends
    // on a shot with any effect, and the wrong one fails in the comparison instead of running out
    // the time.
    int shotEffect = -1;
    hp::Connection shot =
        l.s->level().events.shot.Connect([&](const GameEvents::Shot& s) { shotEffect = s.effect; });
    l.s->Throw(90);
    ASSERT_TRUE(l.s->TickUntil([&] { return shotEffect >= 0; }, 2));
    EXPECT_EQ(shotEffect, Const::RainbowEffect);
    // Throwing the bubble ends the booster's state, so the next loaded bubble can take a booster
    // again.
    EXPECT_EQ(l.gc->State(), PLAYING);
}

TEST(BoosterBar, RainbowAndDragonEggRefuseWhileTheShotCannotTakeThemAndSpendNothing) {
    struct Case {
        const char* what;
        int type;
        std::function<void(BarLevel&)> set;
    };
    // Each entry brings the game into a state in which the tap must be refused. Both boosters are
    // in stock, so a refusal cannot come from an empty stock, and the store must stay closed as
    // well.
    const Case cases[] = {
        {"dragon egg on a lantern shot", DRAGONEGG,
         [](BarLevel& l) { l.gc->SetState(USINGLANTERN); }},
        {"dragon egg right after a rainbow", DRAGONEGG, [](BarLevel& l) { l.Tap(RAINBOW); }},
        {"a second rainbow", RAINBOW, [](BarLevel& l) { l.Tap(RAINBOW); }},
        {"a lesson waits for a swap", RAINBOW,
         [](BarLevel& l) { l.s->level().tutorial->isWaitingSwap = true; }},
        {"a lesson waits for a lantern", DRAGONEGG,
         [](BarLevel& l) { l.s->level().tutorial->FillLantern = 1; }},
        {"a shot in flight", DRAGONEGG, [](BarLevel& l) { l.gc->BeginShot(l.gc->BouncePosition()); }},
        {"between two shots", RAINBOW, [](BarLevel& l) { l.gc->SetShooterBubbles(nullptr, l.gc->WaitingBubble()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BarLevel l(BarLevel::Board(), 1, {{"rainbow", 2}, {"dragonegg", 1}});
        l.Ready();
        // Taken before the state is set up, because the last case removes the loaded bubble and
        // there would be none to ask for afterwards.
        Bubble* loaded = l.gc->LoadedBubble();
        c.set(l);
        // Read after the set-up, since two of the cases tap the rainbow first. That tap rightly
        // spends one, 2 to 1, and changes the effect. What must not change is what the refused tap
        // finds.
        const int rainbows = l.Stock(RAINBOW), effect = loaded->effectID;
        l.Tap(c.type);
        EXPECT_EQ(l.Stock(DRAGONEGG), 1);
        EXPECT_EQ(l.Stock(RAINBOW), rainbows);
        EXPECT_EQ(loaded->effectID, effect);
        EXPECT_FALSE(l.shop->IsOpen(l.shop->StorePopup));
    }
}

TEST(BoosterBar, DragonEggPutsAllFourElementsOnTheShot) {
    BarLevel l(BarLevel::Board(), 1, {{"dragonegg", 1}});
    l.Ready();
    l.Tap(DRAGONEGG);
    EXPECT_EQ(l.gc->LoadedBubble()->effectID, Const::Combine4_Fire_Water_Sun_Vine);
    EXPECT_EQ(l.Stock(DRAGONEGG), 0);
    EXPECT_TRUE(l.bar->buttons[DRAGONEGG].buyMark->activeSelf());
}

TEST(BoosterBar, SuperAimLastsTheRunAndASecondTapSpendsNothing) {
    // Two in stock, so that the second tap would have one to spend if it were not refused.
    BarLevel l(BarLevel::Board(), 1, {{"superaim", 2}});
    l.Ready();
    l.Tap(SUPERAIM);
    EXPECT_TRUE(l.gc->IsSuperAim());
    EXPECT_TRUE(l.gc->IsArrowUpgraded());
    EXPECT_EQ(l.Stock(SUPERAIM), 1);
    l.Tap(SUPERAIM);
    EXPECT_EQ(l.Stock(SUPERAIM), 1);
    EXPECT_FALSE(l.shop->IsOpen(l.shop->StorePopup));
}

TEST(BoosterBar, SuperSwapHoldsAThirdBubbleAndASwapRotatesThroughThree) {
    BarLevel l(BarLevel::Board(), 1, {{"superswap", 1}});
    l.Ready();
    // Waits until the second bubble has arrived and come to rest, so that the booster starts from
    // a settled pair.
    ASSERT_TRUE(
        l.s->TickUntil([&] { return l.gc->WaitingBubble() && !l.gc->WaitingBubble()->isMoving; }));
    const int shotsBefore = l.s->gameManager->RemainBubbleShoot;
    l.Tap(SUPERSWAP);
    EXPECT_TRUE(l.bar->IsBubbleQueue());
    ASSERT_NE(l.gc->PostWaitingBubble(), nullptr);
    // The third bubble is one of the level's own shots brought forward. The counter drops by one,
    // so the booster gives more choice but no extra shot.
    EXPECT_EQ(l.s->gameManager->RemainBubbleShoot, shotsBefore - 1);  // taken from the counter
    EXPECT_EQ(l.Stock(SUPERSWAP), 0);
    l.Tap(SUPERSWAP);  // on for the run: no store
    EXPECT_FALSE(l.shop->IsOpen(l.shop->StorePopup));
    // Read after the booster has added the third bubble and before the swap, so that the pointers
    // can be followed through the rotation.
    Bubble* loaded = l.gc->LoadedBubble();
    Bubble* waiting = l.gc->WaitingBubble();
    Bubble* third = l.gc->PostWaitingBubble();
    l.s->Press(l.s->SwapPoint());
    l.s->Release(l.s->SwapPoint());
    l.s->TickSeconds(0.3);
    // The loaded bubble goes to the back and the other two move up one place each. Three swaps
    // would bring back the first order.
    EXPECT_EQ(l.gc->LoadedBubble(), waiting);
    EXPECT_EQ(l.gc->WaitingBubble(), third);
    EXPECT_EQ(l.gc->PostWaitingBubble(), loaded);
}

TEST(BoosterBar, TheThreeAntiBoostersShareOneUseAndClearTheirBubbles) {
    std::vector<TestScreen::Cell> cells =
        TestScreen::TopRow(3, {Const::Normal_Blue, Const::Normal_Red, Const::Normal_Yellow});
    // The index in the list equals the cell's x, so a special bubble is put in by replacing the
    // entry and no cell gets two bubbles.
    cells[2] = {2, 3, Const::Death, 0, -1};
    cells[4] = {4, 3, Const::Normal_Red, Const::Badboon, -1};
    cells[6] = {6, 3, Const::LanternDrain, 0, -1};
    MapData level = TestScreen::Level(cells, 20, Const::Normal_Blue, Const::Normal_Red);
    level.suiTypes = BarLevel::kAllFlags;
    // Stock for two of the three. After the first use the tests below tap one anti booster with
    // stock and one without, and neither may do anything.
    BarLevel l(level, 1, {{"antideath", 1}, {"antibadboon", 1}});
    l.Ready();
    l.Tap(ANTI_DEATH);
    EXPECT_EQ(l.s->At(2, 3)->ID, Const::Transparent);
    EXPECT_EQ(l.Stock(ANTI_DEATH), 0);
    // After it, the others do nothing, stock or none: not even the store.
    l.Tap(ANTI_BADBOON);
    l.Tap(ANTI_LATERNDRAIN);
    EXPECT_EQ(l.s->At(4, 3)->subID, Const::Badboon);
    EXPECT_EQ(l.s->At(6, 3)->ID, Const::LanternDrain);
    // The refused tap must leave the stock alone as well as the bubbles.
    EXPECT_EQ(l.Stock(ANTI_BADBOON), 1);
    EXPECT_FALSE(l.shop->IsOpen(l.shop->StorePopup));
}

TEST(BoosterBar, AnAntiBoosterClearsWhatItNames) {
    struct Case {
        int type;
        TestScreen::Cell cell;
    } cases[] = {
        {ANTI_BADBOON, {4, 3, Const::Normal_Red, Const::Badboon, -1}},
        {ANTI_LATERNDRAIN, {4, 3, Const::LanternDrain, 0, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        std::vector<TestScreen::Cell> cells =
            TestScreen::TopRow(3, {Const::Normal_Blue, Const::Normal_Red, Const::Normal_Yellow});
        cells[4] = c.cell;
        MapData level = TestScreen::Level(cells, 20, Const::Normal_Blue, Const::Normal_Red);
        level.suiTypes = BarLevel::kAllFlags;
        // The key comes from the booster's own kind, so the table needs no second column with key
        // names.
        BarLevel l(level, 1, {{BoosterKinds::Of(c.type).stockKey, 1}});
        l.Ready();
        l.Tap(c.type);
        // The bad figure sits in the subID for one case and in the ID for the other. Both end as a
        // transparent bubble without a subID, so the red bubble under the figure goes too.
        EXPECT_EQ(l.s->At(4, 3)->ID, Const::Transparent);
        EXPECT_EQ(l.s->At(4, 3)->subID, 0);
    }
}

TEST(BoosterBar, TheSuperAimTintDimsWhatTheLoadedColourCannotPop) {
    // Blue is loaded. 0-1 a blue pair, 5 a lone blue, 8 a blue lock beside the
    // blue pair 9-10, 11 a red lock beside blue; the rest red.
    std::vector<TestScreen::Cell> cells = TestScreen::TopRow(3, {Const::Normal_Red});
    // These overwrite red entries of the row. The locks below carry their colour in the last field
    // and have the lock itself as their ID.
    for (int x : {0, 1, 5, 9, 10}) cells[x] = {x, 3, Const::Normal_Blue, 0, -1};
    cells[8] = {8, 3, Const::Lock_Hor_Center, 0, Const::Normal_Blue};
    cells[11] = {11, 3, Const::Lock_Hor_Center, 0, Const::Normal_Red};
    MapData level = TestScreen::Level(cells, 20, Const::Normal_Blue, Const::Normal_Red);
    level.suiTypes = BarLevel::kAllFlags;
    BarLevel l(level, 1, {{"superaim", 1}});
    l.Ready();
    ASSERT_EQ(l.gc->LoadedBubble()->ID, Const::Normal_Blue);
    l.Tap(SUPERAIM);
    auto colourOf = [&](int x) {
        Bubble* b = l.s->At(x, 3);
        hp::GameObject* v = b->ShowingPart;
        // A lock's colour is on the last child of its showing part and not on the part itself.
        // Reading the part would miss the tint of locks.
        if (Const::isLock(b->ID)) v = v->child(v->childCount() - 1);
        return v->GetComponent<hp::SpriteRenderer>()->color;
    };
    const hp::Color normal = BoosterManager::NormalColor(), dim = BoosterManager::DimColor();
    // The colour and the flag are listed separately because they can differ: the blue lock at 8
    // keeps its normal colour and still reports IsBlured.
    struct Case {
        int x;
        hp::Color colour;
        bool tinted;
    } cases[] = {
        {0, normal, false}, {1, normal, false},  // a blue pair keeps its look
        {5, dim, true},                          // a lone blue dims
        {8, normal, true},                       // a blue lock beside blue keeps its colour
        {11, dim, true},                         // a red lock dims
        {3, dim, true},                          // another colour dims
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        const hp::Color got = colourOf(c.x);
        // Red and alpha are enough to tell the normal colour from the dim one here.
        EXPECT_NEAR(got.r, c.colour.r, 1e-4);
        EXPECT_NEAR(got.a, c.colour.a, 1e-4);
        EXPECT_EQ(l.s->At(c.x, 3)->IsBlured(), c.tinted);
    }
    // The shot gives the tint back.
    l.s->Throw(90);
    // Gives the throw time to happen and the colours time to return. Cell 5 is looked at because
    // it was dimmed and flagged before, so both have to be undone.
    l.s->TickSeconds(0.2);
    EXPECT_NEAR(colourOf(5).a, 1, 1e-4);
    EXPECT_FALSE(l.s->At(5, 3)->IsBlured());
}

TEST(BoosterBar, ATapWhileAShopPopupStandsOverTheBarChangesNothing) {
    BarLevel l(BarLevel::Board(), 1, {{"rainbow", 1}});
    l.Ready();
    // The store is opened directly and the rainbow is in stock, so the same tap would take effect
    // if the popup did not stand over the bar.
    l.shop->OpenStorePopup();
    l.s->TickSeconds(0.4);
    l.Tap(RAINBOW);
    EXPECT_EQ(l.gc->LoadedBubble()->effectID, 0);
    EXPECT_EQ(l.Stock(RAINBOW), 1);
}

}  // namespace
