// Points and the star bar, the kill and drop lists, freed babies.
#include <gtest/gtest.h>

#include "common/TestScreen.hpp"

namespace {

// Checks scoring and the two bubble queues by calling the controller directly, with no shot fired.
// Points given to the controller raise the score, which sets the star bar growing and lights stars
// frame by frame. Queuing a bubble marks it and counts what it holds straight away, while
// ExecuteBubbleLists, started as a sequence, later empties the kill list and then the drop list.
// Ticks of the test screen move that time on, so the order of queuing, starting and ticking
// matters in each test.
class ScoringTest : public ::testing::Test {
protected:
    ScoringTest() {
        gm->StarTargets = {1000, 2000, 3000};
        bar = h.scene.CreateObject("StarBar")->AddComponent<hp::SpriteRenderer>();
        bar->fillAmount = 0;
        // The local display is a copy, so the edits below reach the controller only through
        // SetDisplay at the end.
        GameplayController::Display display = gc->GetDisplay();
        display.Starbar = bar;
        for (int i = 0; i < 3; ++i) {
            display.StarDisplayGame[i] = h.scene.CreateObject("Star" + std::to_string(i));
            // The stars stand at x = -1, 0 and 1, so a position tells which star an effect belongs
            // to.
            display.StarDisplayGame[i]->transform.setPosition({i - 1.f, 4, 0});
            // Stars start hidden because Lit() reads the active flag: a star counts as lit only
            // once the controller has shown it.
            display.StarDisplayGame[i]->SetActive(false);
        }
        display.Particle = h.scene.CreateObject("Sparkle");
        display.Particle->SetActive(false);
        gc->SetDisplay(display);
    }
    bool Lit(int i) const { return gc->GetDisplay().StarDisplayGame[i]->activeSelf(); }

    // Must stay declared before gc and gm: members are initialised in declaration order, and both
    // pointers are read out of h.
    TestScreen h;
    GameplayController* gc = h.controller;
    GameManager* gm = h.gameManager;
    hp::SpriteRenderer* bar = nullptr;
};

// ------------------------------------------------------------ points and stars

TEST_F(ScoringTest, FirstPointsSetTheBarTargetAndTheBarGrowsAFramestepAtATime) {
    gc->GiveBubblePoint(30);
    EXPECT_EQ(gm->CurrentScore, 30);
    EXPECT_TRUE(gc->NeedUpdateHUD());
    EXPECT_NEAR(gc->Scale(), 30.f / 3216.f + 0.055f, 1e-6f);  // about 0.0643
    EXPECT_TRUE(gc->IsRunningStarBar());
    EXPECT_NEAR(bar->fillAmount, 0.01f, 1e-6f);  // the first step is taken at once
    h.Tick(5);
    EXPECT_NEAR(bar->fillAmount, 0.06f, 1e-5f);
    // The first of these two frames goes from 0.06, still under 0.0643, to 0.07; the second finds
    // the target passed and adds nothing.
    h.Tick(2);
    EXPECT_NEAR(bar->fillAmount, 0.07f, 1e-5f);  // one step past the target, then it stops
    EXPECT_FALSE(gc->IsRunningStarBar());
    h.Tick(3);
    EXPECT_NEAR(bar->fillAmount, 0.07f, 1e-5f);
    EXPECT_FALSE(Lit(0));
}

TEST_F(ScoringTest, BarTargetIsCappedAtFull) {
    // Uncapped, 5000 / 3216 + 0.055 would be about 1.61.
    gc->GiveBubblePoint(5000);
    EXPECT_FLOAT_EQ(gc->Scale(), 1.f);
}

TEST_F(ScoringTest, ScorePastSeveralThresholdsLightsStarsLowestFirstOnSuccessiveFrames) {
    // 3100 passes all three targets at once, yet the call itself lights just the first star and
    // each following frame one more.
    gc->GiveBubblePoint(3100);
    EXPECT_TRUE(Lit(0));
    EXPECT_FALSE(Lit(1));
    h.Tick();
    EXPECT_TRUE(Lit(1));
    EXPECT_FALSE(Lit(2));
    h.Tick();
    EXPECT_TRUE(Lit(2));
}

TEST_F(ScoringTest, LitStarSparklesAQuarterSecondLaterForPointEightSeconds) {
    // The score of 10 equals the first target, so reaching a target is enough. The other two are
    // out of reach, which leaves one star and one sparkle to time.
    gm->StarTargets = {10, 20000, 30000};
    gc->GiveBubblePoint(10);
    EXPECT_TRUE(Lit(0));
    h.TickSeconds(0.23);
    // Find passes over inactive objects: the hidden Sparkle made by the fixture exists already but
    // is not returned.
    EXPECT_EQ(h.scene.Find("Sparkle"), nullptr);
    h.TickSeconds(0.04);
    hp::GameObject* sparkle = h.scene.Find("Sparkle");
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->transform.position(), gc->GetDisplay().StarDisplayGame[0]->transform.position());
    h.TickSeconds(0.7);  // 0.97 s
    EXPECT_NE(h.scene.Find("Sparkle"), nullptr);
    h.TickSeconds(0.1);  // 1.07 s
    EXPECT_EQ(h.scene.Find("Sparkle"), nullptr);
}

// ------------------------------------------------------------ queuing

TEST_F(ScoringTest, WhatAQueuedBubbleCounts) {
    struct Case {
        int id, sub;
        bool dropped;
        int freed, shotLosses, shotGains;
    };
    const Case cases[] = {
        {Const::Normal_Red, Const::Baby, false, 1, 0, 0},
        {Const::Normal_Red, Const::Baby, true, 1, 0, 0},
        {Const::Metal, Const::Baby, true, 1, 0, 0},      // a fall frees whatever holds it
        {Const::Question, Const::Baby, false, 0, 0, 0},  // a popped question never counts a figure
        {Const::Smoke72, Const::Baby, false, 0, 0, 0},
        {Const::Normal_Blue, Const::Badboon, false, 0, 1, 0},
        {Const::Normal_Blue, Const::Badboon, true, 0, 0, 0},  // figures act only when popped
        {Const::Normal_Blue, Const::Plus, false, 0, 0, 1},
        {Const::Normal_Blue, Const::Plus, true, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.id << "/" << c.sub << (c.dropped ? " dropped" : " popped"));
        // All rows share one fixture, so the counters go back to zero here; otherwise a baby freed
        // in one row would show up in the next.
        gm->result = 0;
        gc->SetShootTriggers(0, 0);
        Bubble* b = h.NewBubble(Const::Normal_Blue);
        // The row's kind is written over a plain blue bubble, so no board has to be built for it.
        b->ID = c.id;
        b->subID = c.sub;
        for (int twice = 0; twice < 2; ++twice) {  // a bubble is queued once
            if (c.dropped)
                gc->AddBubbleToDropList(b);
            else
                gc->AddBubbleToKillList(b);
        }
        gc->AddBubbleToKillList(b);  // nor into the other list
        EXPECT_EQ(gm->result, c.freed);
        EXPECT_EQ(gc->GetReduedShootBubble(), c.shotLosses);
        EXPECT_EQ(gc->GetAddedShootBubble(), c.shotGains);
        EXPECT_TRUE(b->markedToKill);
        // Checked after the extra kill call: a bubble first queued to drop keeps its falling flag.
        EXPECT_EQ(b->falling, c.dropped);
        gc->ResetBubbleLists();
    }
}

TEST_F(ScoringTest, QueuedHazardsLeaveTheirLists) {
    h.Build(TestScreen::MakeLevel({{0, 3, Const::Question, 0, -1},
                                     {1, 3, Const::Smoke72, 0, Const::Normal_Red},
                                     {2, 3, Const::Smoke76, 0, Const::Normal_Red},
                                     {3, 3, 1, 0, -1}}));
    ASSERT_EQ(gc->GetLstQuestion().size(), 1u);
    ASSERT_EQ(gc->GetLstSmokeBubble().size(), 2u);
    gc->AddBubbleToKillList(gc->GetLstQuestion()[0]);
    // The second smoke entry goes first. Queuing removes a bubble from this list, so taking entry
    // 0 first would leave no entry 1.
    gc->AddBubbleToDropList(gc->GetLstSmokeBubble()[1]);
    gc->AddBubbleToKillList(gc->GetLstSmokeBubble()[0]);
    EXPECT_TRUE(gc->GetLstQuestion().empty());
    EXPECT_TRUE(gc->GetLstSmokeBubble().empty());
}

// ------------------------------------------------------------ running the lists

class ListRunTest : public ScoringTest {
protected:
    // Reds at the top row, to be popped or dropped by hand.
    std::vector<Bubble*> Reds(int n) {
        std::vector<TestScreen::Cell> cells;
        for (int x = 0; x < n; ++x) cells.push_back({x, 3, Const::Normal_Red, 0, -1});
        // The blue bubble is not among those returned, so the board keeps one bubble even when
        // every red is queued. It sits in column 11, so n may be at most 11.
        cells.push_back({11, 3, Const::Normal_Blue, 0, -1});
        h.Build(TestScreen::MakeLevel(cells));
        std::vector<Bubble*> reds;
        for (int x = 0; x < n; ++x) reds.push_back(h.At(x, 3));
        return reds;
    }
};

TEST_F(ListRunTest, RedFeedsTheLanternOnceForThreePopsAndTwoFalls) {
    std::vector<Bubble*> reds = Reds(5);
    gm->bombFill = 0.1f;  // the level start copies the level's fill over it
    for (int i = 0; i < 3; ++i) gc->AddBubbleToKillList(reds[i]);
    for (int i = 3; i < 5; ++i) gc->AddBubbleToDropList(reds[i]);
    // Both lists are filled before the run starts, so the five reds count as one run; a feed for
    // each bubble or each list would raise the fill further.
    gc->StartSequence(gc->ExecuteBubbleLists());
    h.TickSeconds(1.0);
    EXPECT_NEAR(h.redBottle->fill(), 0.15f, 1e-4f);  // one feed of 0.1: three steps of 0.05
}

TEST_F(ListRunTest, PopsStartAtOnceFallsAfterTheDropDelay) {
    std::vector<Bubble*> reds = Reds(3);
    gc->AddBubbleToKillList(reds[0]);
    gc->AddBubbleToDropList(reds[1]);
    gc->AddBubbleToDropList(reds[2]);
    // Set before the sequence starts, since the wait before the falls depends on it. The checks at
    // 0.28 s and 0.32 s lie on either side of 0.3 s, and the delay is back at 0 once the falls
    // have run.
    h.level().DROP_DELAY_TIME = 0.3f;
    gc->StartSequence(gc->ExecuteBubbleLists());
    // No tick has passed: starting the sequence runs it up to its first wait, which comes after
    // the pops.
    EXPECT_TRUE(gc->GetKillList().empty());
    EXPECT_EQ(gc->GetDropList().size(), 2u);
    h.TickSeconds(0.28);
    EXPECT_EQ(gc->GetDropList().size(), 2u);
    EXPECT_FLOAT_EQ(h.level().DROP_DELAY_TIME, 0.3f);
    h.TickSeconds(0.04);
    EXPECT_TRUE(gc->GetDropList().empty());
    EXPECT_FLOAT_EQ(h.level().DROP_DELAY_TIME, 0.f);
}

TEST_F(ListRunTest, NothingRunsWhileTheBoardScrolls) {
    std::vector<Bubble*> reds = Reds(2);
    gc->AddBubbleToKillList(reds[0]);
    // While this flag is set the sequence holds even the pops, and it looks again each frame, so
    // one tick after the flag clears is enough.
    h.level().WAIT_TO_KILL = true;
    gc->StartSequence(gc->ExecuteBubbleLists());
    h.TickSeconds(0.5);
    EXPECT_EQ(gc->GetKillList().size(), 1u);
    h.level().WAIT_TO_KILL = false;
    h.Tick();
    EXPECT_TRUE(gc->GetKillList().empty());
}

TEST_F(ListRunTest, BabyInAFallingBubbleIsFreedAndCountedOnArrival) {
    hp::GameObject* collect = h.scene.CreateObject("CFP");
    collect->transform.setPosition({0, -3, 0});
    GameplayController::Display display = gc->GetDisplay();
    display.CFP = collect;
    display.txtTarget = h.scene.CreateObject("Target")->AddComponent<hp::TextRenderer>();
    gc->SetDisplay(display);
    h.Build(TestScreen::MakeLevel({{0, 3, Const::Normal_Red, 0, -1},
                                     {1, 3, Const::Normal_Green, Const::Baby, -1},
                                     {2, 3, Const::Normal_Blue, 0, -1}}));
    // The target comes from the board just built, which holds one baby.
    ASSERT_EQ(gm->targetPanda, 1);
    gc->AddBubbleToDropList(h.At(1, 3));
    EXPECT_EQ(gm->result, 1);  // counted as it is queued: that decides the win
    gc->StartSequence(gc->ExecuteBubbleLists());
    // The shown count trails gm->result, which is already 1 here.
    EXPECT_EQ(gc->DisplayTarget(), 0);
    h.TickSeconds(2.0);
    EXPECT_EQ(gc->DisplayTarget(), 1);  // shown once its sparkle has arrived
    EXPECT_EQ(gc->GetDisplay().txtTarget->text, "1/1");
    EXPECT_TRUE(gm->isCompleted);
}

}  // namespace
