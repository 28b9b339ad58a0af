// Between shots: shot-loss and shot-gain figures, question bubbles, smoke,
// the lanterns' food and the power-ups.
#include <gtest/gtest.h>

#include "common/TestScreen.hpp"
#include "platform/Animation.hpp"
#include "boosters/CartController.hpp"

namespace {

// Each test gets a fresh TestScreen, with a counter text and two label templates put into the
// controller's display. The tests then call the controller directly and tick the engine, checking
// the state the call leaves at once and the state that follows when a label arrives.
class HazardsTest : public ::testing::Test {
protected:
    HazardsTest() {
        h.AddShell();
        // The display is changed as a copy: the fields not set here keep their values, and nothing
        // reaches the controller until SetDisplay.
        GameplayController::Display display = gc->GetDisplay();
        display.txtRemain = counterText;
        display.subBubbleTextTemplate = LabelTemplate("SubLabel");
        display.addBubbleTextTemplate = LabelTemplate("AddLabel");
        gc->SetDisplay(display);
        // The flight and pulse tests measure against these figures: a label must end at x 1.5, and
        // the counter must swell from 0.12 and come back to it.
        counterText->gameObject()->transform.localScale = {0.12f, 0.12f, 1};
        counterText->gameObject()->transform.setPosition({1.5f, 4, 0});
    }

    // The template stays inactive while the labels made from it are live. That is why a test can
    // expect FindLive to return null once the label has gone, although the template is still in
    // the scene.
    hp::GameObject* LabelTemplate(const std::string& name) {
        hp::GameObject* t = h.scene.CreateObject(name);
        t->AddComponent<hp::TextRenderer>()->text = "2";
        t->SetActive(false);
        return t;
    }
    // The slots as the frame loop leaves them.
    void FillSlots(bool loaded, bool waiting) {
        // A false flag passes null, which empties that slot, so every table row starts from its
        // own slots whatever the row before left in them.
        Bubble* inLoaded = loaded ? h.NewBubble(Const::Normal_Red) : nullptr;
        gc->SetShooterBubbles(inLoaded, waiting ? h.NewBubble(Const::Normal_Blue) : nullptr);
    }
    hp::GameObject* FindLive(const std::string& name) { return h.scene.Find(name); }

    // Declaration order matters: gc, gm and counterText are all initialised from h, so h has to
    // stay first. The constructor body runs after all four.
    TestScreen h;
    GameplayController* gc = h.controller;
    GameManager* gm = h.gameManager;
    hp::TextRenderer* counterText =
        h.scene.CreateObject("Remain")->AddComponent<hp::TextRenderer>();
};

// ------------------------------------------------------------ shot loss

struct ShotLossCase {
    // The counter and the two slots are given separately, before and after the loss, because a
    // loss may take from either.
    int counter;
    bool loaded, waiting;
    int counterAfter;
    bool loadedAfter, waitingAfter;
};

// A loss takes two from the counter only when it holds at least two. With 1 left, one bubble goes
// from the slots, the waiting one first, and the 1 stays; at 0 both slots are emptied. A counter
// of -1 leaves everything as it was.
TEST_F(HazardsTest, ShotLossTakesFromTheCounterOrFromTheSlots) {
    const ShotLossCase cases[] = {
        {5, true, true, 3, true, true},  // two from the counter
        {2, true, true, 0, true, true},
        {1, true, true, 1, true, false},    // the waiting bubble goes, the counter stays
        {1, true, false, 1, false, false},  // only the loaded one: it goes
        {0, true, true, 0, false, false},   // both slots go
        {-1, true, true, -1, true, true},   // nothing to take
    };
    for (const ShotLossCase& c : cases) {
        SCOPED_TRACE(c.counter);
        FillSlots(c.loaded, c.waiting);
        // Kept before the loss, since the slot reads null afterwards. It lets the test check that
        // the bubble's object was switched off and not merely dropped from the slot.
        Bubble* waiting = gc->WaitingBubble();
        gm->RemainBubbleShoot = c.counter;
        // SetShootTriggers writes both pending figures, losses then gains, so the current gain
        // figure is passed back to leave it unchanged.
        gc->SetShootTriggers(1, gc->GetAddedShootBubble());
        // No figure is given and no frame is ticked: the slots, the counter and the pending figure
        // must all change within the call itself.
        gc->ReduceShootTrigger(nullptr);
        EXPECT_EQ(gc->GetReduedShootBubble(), 0);
        EXPECT_EQ(gm->RemainBubbleShoot, c.counterAfter);
        EXPECT_EQ(gc->LoadedBubble() != nullptr, c.loadedAfter);
        EXPECT_EQ(gc->WaitingBubble() != nullptr, c.waitingAfter);
        if (waiting && !c.waitingAfter) {
            EXPECT_FALSE(waiting->gameObject()->activeSelf());
        }
    }
}

// The checks at 0.4, 0.88 and 0.92 s bracket the label's arrival at about 0.9 s. The loss itself
// is already in RemainBubbleShoot; only the text waits for the label.
TEST_F(HazardsTest, ShotLossLabelFliesToTheCounterWhichPulses) {
    FillSlots(true, true);
    gm->RemainBubbleShoot = 5;
    gc->SetShootTriggers(1, gc->GetAddedShootBubble());
    hp::GameObject* figure = h.scene.CreateObject("Figure");
    figure->transform.setPosition({-1, 1, 0});
    gc->ReduceShootTrigger(figure);
    hp::GameObject* label = FindLive("SubLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->transform.position(), (hp::Vec3{-1, 1, 0}));

    h.TickSeconds(0.4);
    EXPECT_NEAR(label->transform.localScale.x, 0.065f, 1e-4f);
    EXPECT_EQ(counterText->text, "");  // the counter is rewritten on arrival only
    h.TickSeconds(0.48);
    EXPECT_EQ(counterText->text, "");
    h.TickSeconds(0.04);
    EXPECT_NEAR(label->transform.position().x, 1.5f, 1e-3f);
    EXPECT_NEAR(label->transform.localScale.x, 0.03f, 1e-3f);
    EXPECT_EQ(counterText->text, "5");  // 3 in the counter and two in the slots
    // The peak is taken over 30 frames, so the test does not depend on the exact frame at which
    // the pulse is largest.
    float largest = 0;
    for (int frame = 0; frame < 30; ++frame) {
        h.Tick();
        largest = std::max(largest, counterText->gameObject()->transform.localScale.x);
    }
    EXPECT_NEAR(largest, 0.25f, 1e-3f);
    EXPECT_EQ(FindLive("SubLabel"), nullptr);  // gone 0.1 s after arriving
    h.TickSeconds(0.1);
    EXPECT_NEAR(counterText->gameObject()->transform.localScale.x, 0.12f, 1e-3f);
    EXPECT_FALSE(gc->GameEnded());
}

// With 0 in the counter the loss empties both slots, so no chance is left at once, yet the level
// ends only when the label arrives, between 0.85 and 0.95 s.
TEST_F(HazardsTest, ShotLossThatLeavesNoChanceEndsTheLevelOneSecondLater) {
    FillSlots(true, true);
    gm->RemainBubbleShoot = 0;
    gc->SetShootTriggers(1, gc->GetAddedShootBubble());
    gc->ReduceShootTrigger(nullptr);
    EXPECT_FALSE(gc->HasAnyChance());
    h.TickSeconds(0.85);
    EXPECT_FALSE(gc->GameEnded());  // the label is still on its way
    h.TickSeconds(0.1);
    EXPECT_TRUE(gc->GameEnded());
    EXPECT_FLOAT_EQ(gc->WaitToFinishTime(), 1);
    // The defeat waits the extra second, then a second more before the offer.
    CartController* shop = h.shell->shop();
    ASSERT_NE(shop, nullptr);
    // Counted from the loss, this reaches 2.85 s and the next step 2.95 s. An arrival near 0.9 s
    // plus the two waits of one second gives about 2.9 s, between the two checks.
    h.TickSeconds(1.9);
    EXPECT_FALSE(shop->IsOpen(shop->_10ExtraPopup));
    h.TickSeconds(0.1);
    EXPECT_TRUE(shop->IsOpen(shop->_10ExtraPopup));
}

// The first loss already empties both slots, but one loss is still pending when its label lands,
// so defeat is not tested. The second has nothing left to take and still sends a label, whose
// arrival ends the level.
TEST_F(HazardsTest, OnlyTheLastPendingShotLossTestsForDefeat) {
    FillSlots(true, true);
    gm->RemainBubbleShoot = 0;
    gc->SetShootTriggers(2, gc->GetAddedShootBubble());  // both figures queued by the same shot
    gc->ReduceShootTrigger(nullptr);
    h.TickSeconds(1.0);
    EXPECT_FALSE(gc->GameEnded());  // the first arrived while the second was pending
    gc->ReduceShootTrigger(nullptr);
    h.TickSeconds(0.85);
    EXPECT_FALSE(gc->GameEnded());
    h.TickSeconds(0.1);
    EXPECT_TRUE(gc->GameEnded());
    EXPECT_FLOAT_EQ(gc->WaitToFinishTime(), 1);
}

TEST_F(HazardsTest, ShotLossWithAShotLeftDoesNotEndTheLevel) {
    FillSlots(true, false);
    gm->RemainBubbleShoot = 3;
    gc->SetShootTriggers(1, gc->GetAddedShootBubble());
    gc->ReduceShootTrigger(nullptr);
    // Well past the label's arrival at about 0.9 s, so the defeat test has had its chance to run.
    // The counter went from 3 to 1 and the loaded bubble stayed.
    h.TickSeconds(1.5);
    EXPECT_FALSE(gc->GameEnded());
    EXPECT_EQ(gm->RemainBubbleShoot, 1);
}

// ------------------------------------------------------------ shot gain and extra shots

TEST_F(HazardsTest, ShotGainAddsTwoAtOnceAndTheLabelFollows) {
    FillSlots(true, true);
    gm->RemainBubbleShoot = 0;
    gc->SetShootTriggers(gc->GetReduedShootBubble(), 1);
    EXPECT_TRUE(gc->HasAnyChance());
    // Emptying the slots leaves the pending gain as the only thing that can still count as a
    // chance.
    gc->SetShooterBubbles(nullptr, nullptr);
    EXPECT_TRUE(gc->HasAnyChance());  // two shots are on their way
    gc->AddShootTrigger({0.5f, 1, 0});
    EXPECT_EQ(gm->RemainBubbleShoot, 2);
    EXPECT_EQ(gc->GetAddedShootBubble(), 0);
    // The counter holds 2 here, but both slots are empty and no gain is pending, and HasAnyChance
    // answers false. The counter alone does not make a chance.
    EXPECT_FALSE(gc->HasAnyChance());
    hp::GameObject* label = FindLive("AddLabel");
    ASSERT_NE(label, nullptr);
    // The label takes x and y from the given point but starts at z -3, not at the point's 0.
    EXPECT_EQ(label->transform.position(), (hp::Vec3{0.5f, 1, -3}));
    h.TickSeconds(0.95);
    EXPECT_EQ(counterText->text, "2");
    EXPECT_FALSE(gc->GameEnded());  // a gain never tests for defeat
}

TEST_F(HazardsTest, ExtraShotsGoIntoTheCounterAndTheText) {
    FillSlots(true, true);
    gm->RemainBubbleShoot = 0;
    // Unlike a gain from a figure, this needs no label flight: the text is right without a tick,
    // and it shows 10 in the counter plus the two filled slots.
    gc->AddExtraShoot(10);
    EXPECT_EQ(gm->RemainBubbleShoot, 10);
    EXPECT_EQ(counterText->text, "12");
}

TEST_F(HazardsTest, TenMovesLeftBannerAfterTheEndOfShotWait) {
    hp::GameObject* banner = h.scene.CreateObject("Banner");
    // The placeholder keeps the child order fixed: Icons is the second child of the banner and
    // Text the third.
    h.scene.CreateObject("Unused", banner);
    hp::GameObject* icons = h.scene.CreateObject("Icons", banner);
    h.scene.CreateObject("Win", icons);
    h.scene.CreateObject("Lose", icons);
    auto* text = h.scene.CreateObject("Text", banner)->AddComponent<hp::TextRenderer>();
    GameplayController::Display display = gc->GetDisplay();
    display.popup = banner;
    gc->SetDisplay(display);
    // The text must appear between 0.48 and 0.52 s, which is this 0.3 s wait and about 0.2 s more.
    gc->SetWaitToFinishTime(0.3f);
    gc->StartSequence(gc->Appear10MoveLeftPopup());
    h.TickSeconds(0.48);
    EXPECT_EQ(text->text, "");
    h.TickSeconds(0.04);
    EXPECT_EQ(text->text, "10 Moves Left");
}

// ------------------------------------------------------------ question bubbles

class QuestionTest : public HazardsTest {
protected:
    // A question bubble and bubbles of the given colours beside it.
    Bubble* BuildWith(std::initializer_list<int> colours) {
        std::vector<TestScreen::Cell> cells{{0, 3, Const::Question, 0, -1}};
        int x = 2;
        for (int c : colours) cells.push_back({x++, 3, c, 0, -1});
        h.Build(TestScreen::MakeLevel(cells));
        // EXPECT and not ASSERT, because ASSERT can only be used in functions returning void. The
        // null returned on an empty list lets the caller stop with its own ASSERT.
        EXPECT_EQ(gc->GetLstQuestion().size(), 1u);
        return gc->GetLstQuestion().empty() ? nullptr : gc->GetLstQuestion()[0];
    }
    // Runs one whole pass: 1.8 s goes past the colour change at about 1.3 s.
    void RunPass() {
        gc->StartSequence(gc->UpdateQuestionMarkBubbles());
        h.TickSeconds(1.8);
    }
};

TEST_F(QuestionTest, TwoColoursAlternateAtEveryResolvedShot) {
    Bubble* q = BuildWith({Const::Normal_Red, Const::Normal_Yellow});
    ASSERT_NE(q, nullptr);
    // The first colour may be either of the two, so the test reads it and works out the expected
    // one from it on each pass.
    int shown = q->dataValue;
    ASSERT_TRUE(shown == Const::Normal_Red || shown == Const::Normal_Yellow);
    for (int pass = 0; pass < 4; ++pass) {
        const int expected = shown == Const::Normal_Red ? Const::Normal_Yellow : Const::Normal_Red;
        gc->StartSequence(gc->UpdateQuestionMarkBubbles());
        h.TickSeconds(1.28);
        EXPECT_EQ(q->dataValue, shown);  // not before 0.8 + 0.5 s
        h.TickSeconds(0.04);
        EXPECT_EQ(q->dataValue, expected);
        EXPECT_EQ(q->color, expected);
        shown = expected;
        // Brings the pass to 1.82 s, so that it is over before the next one starts.
        h.TickSeconds(0.5);
    }
}

TEST_F(QuestionTest, OnlyItsOwnColourInTheLevelKeepsTheColour) {
    Bubble* q = BuildWith({Const::Normal_Green});
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->dataValue, Const::Normal_Green);
    RunPass();  // ends: no endless draw
    EXPECT_EQ(q->dataValue, Const::Normal_Green);
    // With no colours to draw from at all, the pass must still end and leave the bubble as it is.
    h.board->mapData->normalList.clear();
    RunPass();
    EXPECT_EQ(q->dataValue, Const::Normal_Green);
}

TEST_F(QuestionTest, BubblePoppedDuringItsFadeKeepsItsLook) {
    Bubble* q = BuildWith({Const::Normal_Red, Const::Normal_Yellow});
    ASSERT_NE(q, nullptr);
    const int shown = q->dataValue;
    gc->StartSequence(gc->UpdateQuestionMarkBubbles());
    h.TickSeconds(1.0);  // fading
    // At 1.0 s the pass is between its 0.8 s wait and the change at 1.3 s. Joining the kill list
    // takes the bubble off the question list at once, and at 1.5 s the change must not have
    // happened.
    gc->AddBubbleToKillList(q);
    EXPECT_TRUE(gc->GetLstQuestion().empty());
    h.TickSeconds(0.5);
    EXPECT_EQ(q->dataValue, shown);
}

// ------------------------------------------------------------ smoke

TEST_F(HazardsTest, SmokeTogglesEveryShotAtItsScale) {
    h.Build(
        TestScreen::MakeLevel({{0, 3, Const::Smoke76, 0, Const::Normal_Red}, {1, 3, 1, 0, -1}}));
    ASSERT_EQ(gc->GetLstSmokeBubble().size(), 1u);
    Bubble* smoke = gc->GetLstSmokeBubble()[0];
    hp::GameObject* cloud = smoke->ShowingPart->child(0);
    ASSERT_NE(cloud, nullptr);
    auto* skel = cloud->GetComponent<hp::SkeletonAnimation>();
    // The starting state is read, not assumed; the test asks only that one pass flips it and a
    // second flips it back.
    const bool coveredAtStart = cloud->activeSelf();

    gc->StartSequence(gc->UpdateSmokeBubble());
    h.TickSeconds(0.48);
    EXPECT_EQ(cloud->activeSelf(), coveredAtStart);
    h.TickSeconds(0.04);
    // The 0.7 scale is expected in both passes, so it holds whether the cloud is coming or going.
    EXPECT_EQ(cloud->transform.localScale, (hp::Vec3{0.7f, 0.7f, 0}));
    h.TickSeconds(1.4);
    EXPECT_EQ(cloud->activeSelf(), !coveredAtStart);

    gc->StartSequence(gc->UpdateSmokeBubble());
    h.TickSeconds(0.52);
    EXPECT_EQ(cloud->transform.localScale, (hp::Vec3{0.7f, 0.7f, 0}));
    h.TickSeconds(1.4);
    EXPECT_EQ(cloud->activeSelf(), coveredAtStart);
    ASSERT_NE(skel, nullptr);
    // The settled animation is checked only if the cloud ends up visible.
    if (coveredAtStart) {
        EXPECT_EQ(skel->AnimationName, "smoke_bubble");
    }
}

TEST_F(HazardsTest, HiddenCloudComesBackThenSettles) {
    h.Build(
        TestScreen::MakeLevel({{0, 3, Const::Smoke73, 0, Const::Normal_Red}, {1, 3, 1, 0, -1}}));
    ASSERT_EQ(gc->GetLstSmokeBubble().size(), 1u);
    hp::GameObject* cloud = gc->GetLstSmokeBubble()[0]->ShowingPart->child(0);
    ASSERT_NE(cloud, nullptr);
    auto* skel = cloud->GetComponent<hp::SkeletonAnimation>();
    ASSERT_NE(skel, nullptr);
    // Hidden by hand so that the pass must take the branch that brings the cloud back.
    cloud->SetActive(false);
    const hp::Vec3 ownScale = cloud->transform.localScale;
    gc->StartSequence(gc->UpdateSmokeBubble());
    h.TickSeconds(0.52);
    EXPECT_TRUE(cloud->activeSelf());
    EXPECT_EQ(skel->AnimationName, "smoke_bubble2");
    EXPECT_EQ(cloud->transform.localScale, ownScale);  // 72 and 73 keep their own
    h.TickSeconds(1.28);                               // 1.81 s: not yet
    EXPECT_EQ(skel->AnimationName, "smoke_bubble2");
    h.TickSeconds(0.04);  // 1.85 s: 1.3333 s after it came back
    EXPECT_EQ(skel->AnimationName, "smoke_bubble");
}

// ------------------------------------------------------------ lanterns and power-ups

TEST_F(HazardsTest, OnlyShotsWithoutAnElementFeedTheLanterns) {
    // Effects 0 and 16 feed the lantern, 1 and 15 do not. The forced row uses effect 3 to show
    // that forcing fills whatever the effect.
    struct Case {
        int effect;
        bool forced;
        bool fills;
    };
    const Case cases[] = {{0, false, true},
                          {16, false, true},
                          {1, false, false},
                          {15, false, false},
                          {3, true, true}};
    gm->bombFill = 0.1f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.effect);
        // Emptied for each row; otherwise the fill left by a feeding row would show up in the next
        // one.
        h.redBottle->itemOn->fillAmount = 0;
        gc->SetShooterEffect(c.effect);
        gc->UpdateBottleStatus(Const::Normal_Red, c.forced);
        h.Tick(5);
        EXPECT_EQ(h.redBottle->fill() > 0, c.fills);
    }
}

TEST_F(HazardsTest, PowerUps) {
    FillSlots(true, true);
    gc->PowerUp(2);
    EXPECT_TRUE(gc->IsArrowUpgraded());
    gc->PowerUp(1);
    EXPECT_EQ(gc->LoadedBubble()->ID, Const::Question);
    // With the loaded slot empty, power-up 0 has to change the waiting bubble instead.
    gc->SetShooterBubbles(nullptr, gc->WaitingBubble());
    gc->PowerUp(0);
    EXPECT_EQ(gc->WaitingBubble()->ID, Const::randomID27);
    const int before = gc->WaitingBubble()->ID;
    // An index with no power-up behind it must leave the bubble unchanged.
    gc->PowerUp(7);
    EXPECT_EQ(gc->WaitingBubble()->ID, before);
}

}  // namespace
