// The shooter: which colours the slots get, loading, the swap two-way and
// three-way, the element that stays loaded, and slots given back.
#include <gtest/gtest.h>

#include "common/TestScreen.hpp"
#include "platform/Sprite.hpp"

namespace {

// Blue and red on the board; yellow (2) is not.
MapData TwoColours(int moves = 20, int forced1 = 0, int forced2 = 1) {
    return TestScreen::Level(TestScreen::TopRow(8, {0, 1}), moves, forced1, forced2);
}

bool SlotsFull(const TestScreen& s) {
    const GameplayController* c = s.controller;
    return c->LoadedBubble() && c->WaitingBubble() && c->WaitingBubble() != c->LoadedBubble() &&
           !c->LoadedBubble()->isMoving && !c->WaitingBubble()->isMoving;
}

bool PictureShows(const Bubble* b) {
    auto* sprite = b->ShowingPart ? b->ShowingPart->GetComponent<hp::SpriteRenderer>() : nullptr;
    return sprite && sprite->enabled();
}

}  // namespace

TEST(Shooter, TheFirstTwoBubblesTakeTheForcedColoursThenTheBoardsColours) {
    TestScreen s(TwoColours(20, 1, 0));
    s.PlayUntilReady();
    ASSERT_TRUE(s.TickUntil([&] { return SlotsFull(s); }));
    EXPECT_EQ(s.controller->LoadedBubble()->ID, 1);
    EXPECT_EQ(s.controller->WaitingBubble()->ID, 0);
    // The ones after come from the colours on the board.
    for (int shot = 0; shot < 4; ++shot) {
        s.controller->ResetBullets();
        ++s.gameManager->RemainBubbleShoot;  // keep off the forced colours' counter values
        s.Tick();
        ASSERT_TRUE(s.TickUntil([&] { return s.controller->WaitingBubble() != nullptr; }));
        EXPECT_TRUE(s.controller->WaitingBubble()->ID == 0 || s.controller->WaitingBubble()->ID == 1);
    }
}

TEST(Shooter, AForcedColourNotOnTheBoardIsRecolouredOnceLoaded) {
    TestScreen s(TwoColours(20, 2, 1));  // yellow is not on the board
    ASSERT_TRUE(s.TickUntil([&] { return s.controller->GameStarted(); }));
    s.Tick();  // the waiting slot fills with the first forced colour
    ASSERT_TRUE(s.controller->WaitingBubble());
    EXPECT_EQ(s.controller->WaitingBubble()->ID, 2);
    s.TickSeconds(0.1);
    EXPECT_EQ(s.controller->WaitingBubble()->ID, 2);  // not checked before it is loaded
    // Each load asks for the check, which the same frame runs after loading.
    ASSERT_TRUE(s.TickUntil([&] { return s.controller->LoadedBubble() != nullptr; }));
    EXPECT_NE(s.controller->LoadedBubble()->ID, 2);
    EXPECT_FALSE(s.controller->NeedUpdateBullet());
    ASSERT_TRUE(s.TickUntil([&] { return SlotsFull(s); }));
    EXPECT_EQ(s.controller->WaitingBubble()->ID, 1);  // red is on the board: kept
}

TEST(Shooter, SlotBubblesOfAColourGoneFromTheBoardAreRecoloured) {
    TestScreen s(TwoColours(20, 0, 1));
    s.PlayUntilReady();
    ASSERT_TRUE(s.TickUntil([&] { return SlotsFull(s); }));
    // Every red bubble leaves the board.
    std::vector<Bubble*>& list = *s.board->GetBubbleList();
    std::erase_if(list, [](Bubble* b) { return b->ID == 1; });
    s.controller->UpdateBulletBubbles();  // what the frame loop does when the board changed
    s.Tick();
    EXPECT_EQ(s.controller->LoadedBubble()->ID, 0);   // blue remains: never recoloured
    EXPECT_EQ(s.controller->WaitingBubble()->ID, 0);  // red is gone: now blue, the only colour left
}

TEST(Shooter, LoadingTakesAThirdOfASecondAndRefillsTheWaitingSlot) {
    TestScreen s(TwoColours());
    ASSERT_TRUE(s.TickUntil([&] { return s.controller->GameStarted(); }));
    s.Tick();
    Bubble* first = s.controller->WaitingBubble();
    ASSERT_TRUE(first);
    // It shows in the waiting slot at once and counts as moving for 0.2 s.
    EXPECT_EQ(first->transform().position(), s.controller->GetWaitingPosition()->transform.position());
    s.TickSeconds(0.15);
    EXPECT_FALSE(s.controller->LoadedBubble());
    ASSERT_TRUE(s.TickUntil([&] { return s.controller->LoadedBubble() != nullptr; }, 0.2));
    EXPECT_EQ(s.controller->LoadedBubble(), first);
    // Until the delayed step the waiting slot still names the loaded bubble.
    EXPECT_EQ(s.controller->WaitingBubble(), first);
    s.TickSeconds(0.15);
    ASSERT_TRUE(s.controller->WaitingBubble());
    EXPECT_NE(s.controller->WaitingBubble(), first);
    EXPECT_TRUE(first->isMoving);  // the load takes 0.3 s
    s.TickSeconds(0.2);
    EXPECT_FALSE(first->isMoving);
    EXPECT_EQ(first->transform().position(), s.controller->GetLoadedPosition()->transform.position());
}

TEST(Shooter, ASwapExchangesLoadedAndWaitingOncePerDoubleTap) {
    TestScreen s(TwoColours());
    s.PlayUntilReady();
    ASSERT_TRUE(s.TickUntil([&] { return SlotsFull(s); }));
    Bubble* a = s.controller->LoadedBubble();
    Bubble* b = s.controller->WaitingBubble();
    s.Press(s.SwapPoint());
    s.Release(s.SwapPoint());
    EXPECT_TRUE(s.controller->IsBubbleSwapping());
    s.Press(s.SwapPoint());  // a second tap while the first swap runs
    s.Release(s.SwapPoint());
    EXPECT_EQ(s.controller->LoadedBubble(), b);
    EXPECT_EQ(s.controller->WaitingBubble(), a);
    s.TickSeconds(0.25);
    EXPECT_FALSE(s.controller->IsBubbleSwapping());
    EXPECT_EQ(s.controller->LoadedBubble(), b);
    EXPECT_EQ(b->transform().position(), s.controller->GetLoadedPosition()->transform.position());
    EXPECT_EQ(a->transform().position(), s.controller->GetWaitingPosition()->transform.position());
}

TEST(Shooter, NoSwapWhileTheWaitingSlotStillNamesTheBubbleJustLoaded) {
    TestScreen s(TwoColours());
    ASSERT_TRUE(s.TickUntil([&] { return s.controller->LoadedBubble() != nullptr; }));
    ASSERT_EQ(s.controller->WaitingBubble(), s.controller->LoadedBubble());  // the 0.12 s before the refill
    s.controller->UpdateLoadedBubble(Const::FireBall);
    s.Press(s.SwapPoint());
    EXPECT_FALSE(s.controller->IsBubbleSwapping());
    s.TickSeconds(0.3);
    EXPECT_EQ(s.controller->LoadedBubble()->effectID, Const::Combine_Fire);  // the element is not lost
}

TEST(Shooter, AnElementStaysInTheLoadedSlotThroughASwap) {
    TestScreen s(TwoColours());
    s.PlayUntilReady();
    ASSERT_TRUE(s.TickUntil([&] { return SlotsFull(s); }));
    Bubble* a = s.controller->LoadedBubble();
    Bubble* b = s.controller->WaitingBubble();
    s.controller->UpdateLoadedBubble(Const::FireBall);
    EXPECT_EQ(a->effectID, Const::Combine_Fire);
    EXPECT_FALSE(PictureShows(a));
    hp::GameObject* overlay = a->AccessoryPart;
    ASSERT_TRUE(overlay);

    s.Press(s.SwapPoint());
    s.Release(s.SwapPoint());
    s.TickSeconds(0.3);
    EXPECT_EQ(s.controller->LoadedBubble(), b);
    EXPECT_EQ(b->effectID, Const::Combine_Fire);
    EXPECT_EQ(a->effectID, 0);
    EXPECT_TRUE(PictureShows(a));   // the bubble that left shows its plain colour
    EXPECT_FALSE(PictureShows(b));  // the element overlay shows instead
    EXPECT_EQ(overlay->parent(), b->ShowingPart);
    EXPECT_TRUE(overlay->activeSelf());
    EXPECT_EQ(b->AccessoryPart, overlay);  // the overlay belongs to its new bubble
    EXPECT_EQ(a->AccessoryPart, nullptr);
    EXPECT_EQ(s.controller->ShootArrow()->currentID, 4);  // the guide shows an element
}

TEST(Shooter, WithTheQueueOnASwapRotatesAllThree) {
    TestScreen s(TwoColours());
    s.PlayUntilReady();
    ASSERT_TRUE(s.TickUntil([&] { return SlotsFull(s); }));
    s.controller->SetBubbleQueue(true);
    const int counter = s.gameManager->RemainBubbleShoot;
    s.controller->UpdateBarrel();
    ASSERT_TRUE(s.controller->PostWaitingBubble());
    EXPECT_EQ(s.gameManager->RemainBubbleShoot, counter - 1);
    Bubble* loaded = s.controller->LoadedBubble();
    Bubble* waiting = s.controller->WaitingBubble();
    Bubble* third = s.controller->PostWaitingBubble();

    s.Press(s.SwapPoint());
    s.Release(s.SwapPoint());
    s.TickSeconds(0.3);
    EXPECT_EQ(s.controller->LoadedBubble(), waiting);
    EXPECT_EQ(s.controller->PostWaitingBubble(), loaded);
    EXPECT_EQ(s.controller->WaitingBubble(), third);
    EXPECT_EQ(third->transform().position(), s.controller->GetWaitingPosition()->transform.position());
    EXPECT_EQ(loaded->transform().position(), s.controller->GetDisplay().PosWaitingPosition->transform.position());
}

TEST(Shooter, WithTheQueueOnLoadingMovesTheThirdDown) {
    struct Case {
        int counter;
        bool quickLoad;  // the queue's 0.2 s load; with the counter at 0 the usual 0.3 s one
    };
    for (Case k : {Case{5, true}, Case{0, false}}) {
        TestScreen s(TwoColours());
        s.PlayUntilReady();
        ASSERT_TRUE(s.TickUntil([&] { return SlotsFull(s); }));
        s.controller->SetBubbleQueue(true);
        s.controller->UpdateBarrel();
        Bubble* waiting = s.controller->WaitingBubble();
        Bubble* third = s.controller->PostWaitingBubble();
        ASSERT_TRUE(third);
        s.gameManager->RemainBubbleShoot = k.counter;
        s.controller->LoadedBubble()->gameObject()->SetActive(false);  // as if it had just been shot
        s.controller->SetShooterBubbles(nullptr, s.controller->WaitingBubble());
        s.Tick();
        ASSERT_EQ(s.controller->LoadedBubble(), waiting);
        s.TickSeconds(0.21);
        EXPECT_EQ(!waiting->isMoving, k.quickLoad) << k.counter;
        s.TickSeconds(0.2);
        EXPECT_EQ(s.controller->WaitingBubble(), third) << k.counter;
        EXPECT_EQ(third->transform().position(), s.controller->GetWaitingPosition()->transform.position());
        if (k.quickLoad)
            EXPECT_TRUE(s.controller->PostWaitingBubble());  // refilled from the counter
        else
            EXPECT_FALSE(s.controller->PostWaitingBubble());
    }
}

TEST(Shooter, WithTheQueueOnAndNoThirdBubbleTheWaitingSlotIsRefilled) {
    TestScreen s(TwoColours());
    s.PlayUntilReady();
    ASSERT_TRUE(s.TickUntil([&] { return SlotsFull(s); }));
    s.controller->SetBubbleQueue(true);  // switched on with no third bubble made yet
    Bubble* waiting = s.controller->WaitingBubble();
    s.controller->LoadedBubble()->gameObject()->SetActive(false);
    s.controller->SetShooterBubbles(nullptr, s.controller->WaitingBubble());
    s.Tick();
    ASSERT_EQ(s.controller->LoadedBubble(), waiting);
    // The waiting slot does not go on naming the loaded bubble: a new one comes.
    EXPECT_NE(s.controller->WaitingBubble(), waiting);
    ASSERT_TRUE(s.TickUntil([&] { return s.controller->WaitingBubble() != nullptr; }, 0.1));
    EXPECT_NE(s.controller->WaitingBubble(), waiting);
}

TEST(Shooter, RefillingTheThirdSlotGivesTheOldThirdBubbleBack) {
    TestScreen s(TwoColours());
    s.PlayUntilReady();
    ASSERT_TRUE(s.TickUntil([&] { return SlotsFull(s); }));
    s.controller->SetBubbleQueue(true);
    s.controller->UpdateBarrel();
    Bubble* third = s.controller->PostWaitingBubble();
    // The waiting bubble is lost (as to a badboon): the refill takes the
    // third bubble's colour and a new third bubble comes.
    s.controller->WaitingBubble()->gameObject()->SetActive(false);
    s.controller->SetShooterBubbles(s.controller->LoadedBubble(), nullptr);
    const int shots = s.gameManager->RemainBubbleShoot + 2;  // the counter and the two bubbles left
    const int colour = third->ID;
    s.Tick();
    ASSERT_TRUE(s.controller->WaitingBubble() && s.controller->PostWaitingBubble());
    EXPECT_EQ(s.controller->WaitingBubble()->ID, colour);
    EXPECT_EQ(s.gameManager->RemainBubbleShoot + 3, shots);
    int shownThirds = 0;
    for (auto& obj : s.engine.scene().objects())
        if (obj->activeInHierarchy() && obj->GetComponent<Bubble>() &&
            obj->transform.position() == s.controller->GetDisplay().PosWaitingPosition->transform.position())
            ++shownThirds;
    EXPECT_EQ(shownThirds, 1);  // no forgotten bubble under the new one
}

TEST(Shooter, ResetBulletsGivesEverySlotBubbleBack) {
    TestScreen s(TwoColours());
    s.PlayUntilReady();
    ASSERT_TRUE(s.TickUntil([&] { return SlotsFull(s); }));
    s.controller->SetBubbleQueue(true);
    s.controller->UpdateBarrel();
    const int counter = s.gameManager->RemainBubbleShoot;
    Bubble* loaded = s.controller->LoadedBubble();
    s.controller->ResetBullets();
    EXPECT_EQ(s.gameManager->RemainBubbleShoot, counter + 3);
    EXPECT_FALSE(s.controller->LoadedBubble() || s.controller->WaitingBubble() || s.controller->PostWaitingBubble());
    EXPECT_FALSE(loaded->gameObject()->activeSelf());
}

TEST(Shooter, ASlotBubbleGivenBackComesBackFromThePoolWithoutItsElement) {
    TestScreen s(TwoColours());
    s.PlayUntilReady();
    ASSERT_TRUE(s.TickUntil([&] { return SlotsFull(s); }));
    Bubble* loaded = s.controller->LoadedBubble();
    s.controller->UpdateLoadedBubble(Const::FireBall);
    ASSERT_EQ(loaded->effectID, 1);
    s.controller->ResetBullets();
    EXPECT_EQ(loaded->effectID, 0) << "a reused object must not fire as an element shot";
    EXPECT_EQ(loaded->ShowingPart, nullptr);
}

TEST(Shooter, SunOnTheLoadedBubbleBringsTheSideGuidesAndMoreElementsTakeThemAway) {
    TestScreen s(TwoColours());
    s.PlayUntilReady();
    s.controller->UpdateLoadedBubble(Const::SunBall);
    EXPECT_EQ(s.controller->LoadedBubble()->effectID, 8);
    ASSERT_TRUE(s.controller->ShootArrow1() && s.controller->ShootArrow2());
    s.controller->UpdateLoadedBubble(Const::FireBall);  // sun and fire: still a split shot
    EXPECT_TRUE(s.controller->ShootArrow1() && s.controller->ShootArrow2());
    s.controller->UpdateLoadedBubble(Const::WaterBall);  // sun, fire and water: no split
    EXPECT_EQ(s.controller->LoadedBubble()->effectID, 11);
    EXPECT_FALSE(s.controller->ShootArrow1() || s.controller->ShootArrow2());
}
