// What a landing removes and drops: colour groups, the rainbow catch, the
// drop held by the top row or by clouds, the streak counters, the colour
// source of new shooter bubbles, and the end test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "common/TestScreen.hpp"

namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAre;

// Compares addresses, so it finds this very bubble and not one of the same colour or cell.
bool Contains(const std::vector<Bubble*>& v, const Bubble* b) {
    return std::find(v.begin(), v.end(), b) != v.end();
}

// Lands a shot and runs the frame that processes it.
Bubble* LandAndProcess(TestScreen& h, int colour, int x, int y, int effectID = 0) {
    // Land puts the shot in its cell; popping and dropping wait for the tick. The returned pointer
    // can still be read after the shot has popped, which the tests use to check its delay.
    Bubble* shot = h.Land(colour, x, y, effectID);
    h.Tick();
    return shot;
}

TEST(BoardGroups, TwoOfAColourStayAndTheFrameStillAsksForTheNextShot) {
    TestScreen h;
    h.Build(TestScreen::MakeLevel({{4, 3, 0, 0, -1}, {11, 3, 2, 0, -1}}));
    h.controller->SetShotStreak(3, 2);
    // Clears the request for new shooter bubbles, so that the true expected after the landing can
    // only come from the landing. BeginShot does the same for IsShooting, which must end up false.
    h.controller->UpdateBulletBubbles();  // the slots are up to date
    h.controller->BeginShot(h.controller->BouncePosition());
    // Left over from an earlier shot; a landing starts them afresh.
    h.level().DROP_DELAY_TIME = 5;
    h.board->movingDelay = 3;
    h.controller->SetWaitToFinishTime(2);
    Bubble* shot = LandAndProcess(h, Const::Normal_Blue, 5, 3);
    EXPECT_EQ(h.At(5, 3), shot);
    EXPECT_TRUE(h.controller->GetKillList().empty());
    EXPECT_EQ(h.controller->ShootScoredCount(), 0) << "the streak ends";
    EXPECT_EQ(h.controller->ShootDropedCount(), 0);
    EXPECT_TRUE(h.controller->NeedUpdateBullet());
    EXPECT_TRUE(h.controller->GetNeedUpdateQuestionBubble());
    EXPECT_TRUE(h.controller->GetNeedExecutingBubbleList());
    // The landing resets the drop delay of 5 to 0 before adding its own 0.08. Had the old values
    // stayed, the scroll and the end test would wait for seconds.
    EXPECT_FLOAT_EQ(h.board->movingDelay, 0.08f);
    EXPECT_FLOAT_EQ(h.controller->WaitToFinishTime(), 0.08f);
    // The scroll that follows found the board at rest and let the next shot go.
    EXPECT_FALSE(h.board->needUpdateMoving);
    EXPECT_FALSE(h.board->IsMoving());
    EXPECT_FALSE(h.controller->IsShooting());
    EXPECT_EQ(h.board->_lastFlyingBubble, nullptr);
}

// A pop is delayed by 0.08 for each whole step of index distance from the shot: (4, 3) is 1 away
// and (3, 3) is 2 away. (4, 2) touches (4, 3) and not the shot, but its index distance still puts
// it in the first wave.
TEST(BoardGroups, ThreeOfAColourPopInWavesFromTheShot) {
    TestScreen h;
    h.Build(TestScreen::MakeLevel({{3, 3, 0, 0, -1},
                                     {4, 3, 0, 0, -1},
                                     {4, 2, 0, 0, -1},
                                     {11, 3, 2, 0, -1},
                                     {7, 3, 1, 0, -1}}));
    Bubble* b43 = h.At(4, 3);
    Bubble* b33 = h.At(3, 3);
    Bubble* b42 = h.At(4, 2);
    Bubble* shot = LandAndProcess(h, Const::Normal_Blue, 5, 3);
    EXPECT_THAT(h.controller->GetKillList(), ElementsAre(shot, b43, b33, b42));
    EXPECT_FLOAT_EQ(shot->dieDelayCount, 0);
    EXPECT_FLOAT_EQ(b43->dieDelayCount, 0.08f);
    EXPECT_FLOAT_EQ(b33->dieDelayCount, 0.16f);
    EXPECT_FLOAT_EQ(b42->dieDelayCount, 0.08f) << "distance sqrt 2, truncated to 1";
    // 0.12 after the last pop at 0.16. The scroll delay and the waiting time each add another 0.08
    // to it, which gives 0.36.
    EXPECT_FLOAT_EQ(h.level().DROP_DELAY_TIME, 0.28f);
    EXPECT_FLOAT_EQ(h.board->movingDelay, 0.36f);
    EXPECT_FLOAT_EQ(h.controller->WaitToFinishTime(), 0.36f);
    EXPECT_EQ(h.controller->ShootScoredCount(), 1);
    // A popped bubble leaves the board's list in the same frame, although its pop is still to
    // come. It must not count as support or as a group member in the meantime.
    for (Bubble* b : {shot, b43, b33, b42}) {
        EXPECT_TRUE(b->markedToKill);
        EXPECT_FALSE(Contains(h.board->_bubbleList, b));
    }
    EXPECT_EQ(h.At(4, 3), nullptr);
}

// The shot in (5, 2) touches the ice, the chain and the lock directly, and each has inner colour
// 0. The chain is therefore left out for its type and not because it is out of reach.
TEST(BoardGroups, InnerColoursJoinChainsDoNot) {
    TestScreen h;
    h.Build(TestScreen::MakeLevel({{4, 3, Const::Ice, 0, 0},
                                     {5, 3, Const::Chain_Hor_Center, 0, 0},
                                     {4, 2, Const::Lock_Hor_Center, 0, 0},
                                     {11, 3, 2, 0, -1}}));
    Bubble* ice = h.At(4, 3);
    Bubble* chain = h.At(5, 3);
    Bubble* lock = h.At(4, 2);
    Bubble* shot = LandAndProcess(h, Const::Normal_Blue, 5, 2);
    EXPECT_THAT(h.controller->GetKillList(), UnorderedElementsAre(shot, ice, lock));
    EXPECT_EQ(h.At(5, 3), chain);
}

// The middle bubble joins (3, 3) to the shot in (5, 3). With an effect on it, it neither counts
// nor passes the search on, so the shot is left alone and nothing pops.
TEST(BoardGroups, AnElementBubbleStopsTheGroup) {
    for (int effect : {0, Const::RainbowEffect}) {
        TestScreen h;
        h.Build(TestScreen::MakeLevel({{3, 3, 0, 0, -1}, {4, 3, 0, 0, -1}, {11, 3, 2, 0, -1}}));
        h.At(4, 3)->effectID = effect;  // a blue bubble carrying an effect
        LandAndProcess(h, Const::Normal_Blue, 5, 3);
        EXPECT_EQ(h.controller->GetKillList().size(), effect == 0 ? 3u : 0u) << "effect " << effect;
    }
}

// The shot in (5, 2) touches red (4, 3), metal (5, 3) and yellow (6, 2). Red (3, 3) comes in
// through (4, 3), although the two reds would be too few for an ordinary group.
TEST(BoardGroups, ARainbowShotTakesItsNeighboursAndTheirPairs) {
    TestScreen h;
    h.Build(TestScreen::MakeLevel({{4, 3, 1, 0, -1},
                                     {3, 3, 1, 0, -1},
                                     {5, 3, Const::Metal, 0, -1},
                                     {6, 2, 2, 0, -1},
                                     {11, 3, 2, 0, -1}}));
    Bubble* red43 = h.At(4, 3);
    Bubble* red33 = h.At(3, 3);
    Bubble* yellow = h.At(6, 2);
    Bubble* shot = LandAndProcess(h, Const::Normal_Blue, 5, 2, Const::RainbowEffect);
    // The lone yellow neighbour goes too: a neighbour is taken whatever its group.
    EXPECT_THAT(h.controller->GetKillList(), ElementsAre(red43, red33, yellow, shot));
    EXPECT_FLOAT_EQ(red43->dieDelayCount, 0);
    // Measured from the neighbour that started this group: (4, 3) to (3, 3) is one step, 0.08.
    // From the shot in (5, 2) it would be sqrt 5, truncated to 2, and so 0.16.
    EXPECT_FLOAT_EQ(red33->dieDelayCount, 0.08f);
    EXPECT_FLOAT_EQ(shot->dieDelayCount, 0);
    EXPECT_NE(h.At(5, 3), nullptr) << "metal stays";
    EXPECT_TRUE(h.board->needUpdateBoard) << "one more processing, which finds nothing";
    h.Tick();
    EXPECT_FALSE(h.board->needUpdateBoard);
}

// Red (5, 2) hangs from (4, 3) and (5, 3), which both pop. The cloud in (5, 1) touches it from
// below and holds it without any link to the top row.
TEST(BoardDrops, WhatHangsOnlyFromPoppedBubblesFallsUnlessACloudHoldsIt) {
    for (bool cloud : {false, true}) {
        TestScreen h;
        std::vector<TestScreen::Cell> cells{
            {4, 3, 0, 0, -1}, {5, 3, 0, 0, -1}, {5, 2, 1, 0, -1}, {11, 3, 2, 0, -1}};
        if (cloud) cells.push_back({5, 1, Const::Cloud, 0, -1});
        h.Build(TestScreen::MakeLevel(cells));
        Bubble* red = h.At(5, 2);
        LandAndProcess(h, Const::Normal_Blue, 6, 3);
        // Three in both rounds: the cloud that holds the red bubble is not popped itself.
        EXPECT_EQ(h.controller->GetKillList().size(), 3u);
        if (cloud) {
            EXPECT_TRUE(h.controller->GetDropList().empty());
            EXPECT_EQ(h.At(5, 2), red);
            EXPECT_EQ(h.controller->ShootDropedCount(), 0);
        } else {
            EXPECT_THAT(h.controller->GetDropList(), ElementsAre(red));
            EXPECT_TRUE(red->markedToKill && red->falling);
            EXPECT_EQ(h.At(5, 2), nullptr);
            EXPECT_EQ(h.controller->ShootDropedCount(), 1);
        }
    }
}

// Both clouds lose the blues above them and touch nothing but each other, so they join the three
// blues in the kill list. The cloud in (9, 2) has no link to the top either, but it holds the red
// bubble in (9, 1).
TEST(BoardDrops, CloudsHoldingOnlyEachOtherPopAfterAThirdOfASecond) {
    TestScreen h;
    h.Build(TestScreen::MakeLevel({{4, 3, 0, 0, -1},
                                     {5, 3, 0, 0, -1},
                                     {4, 2, Const::Cloud, 0, -1},
                                     {5, 2, Const::Cloud, 0, -1},
                                     {9, 2, Const::Cloud, 0, -1},
                                     {9, 1, 1, 0, -1},
                                     {11, 3, 2, 0, -1}}));
    Bubble* c42 = h.At(4, 2);
    Bubble* c52 = h.At(5, 2);
    Bubble* holding = h.At(9, 2);
    LandAndProcess(h, Const::Normal_Blue, 6, 3);
    EXPECT_EQ(h.controller->GetKillList().size(), 5u);
    EXPECT_TRUE(Contains(h.controller->GetKillList(), c42) && Contains(h.controller->GetKillList(), c52));
    EXPECT_FLOAT_EQ(c42->dieDelayCount, 0.3f);
    EXPECT_THAT(h.board->_CloudBubbles, ElementsAre(holding)) << "a cloud holding a bubble stays";
    EXPECT_EQ(h.At(9, 1)->ID, 1);
    EXPECT_EQ(h.At(4, 2), nullptr);

    // The list runs next frame; the clouds pop 0.3 s after it starts.
    h.Tick();
    // The times below count from the start of the list, so the test stops here if it has not run
    // exactly once. 0.28 and 0.28 + 0.03 = 0.31 lie on either side of the 0.3 delay.
    ASSERT_EQ(h.listRunner->runs, 1);
    h.TickSeconds(0.28);
    EXPECT_TRUE(c42->gameObject()->activeSelf()) << "not at 0.28 s";
    h.TickSeconds(0.03);
    EXPECT_FALSE(c42->gameObject()->activeSelf()) << "popped by 0.31 s";
    EXPECT_FALSE(c52->gameObject()->activeSelf());
}

TEST(BoardDrops, DropEveryThingTakesAllButMarkedBubbles) {
    TestScreen h;
    h.Build(
        TestScreen::MakeLevel({{4, 3, 0, 0, -1}, {5, 3, Const::Spike, 0, -1}, {5, 2, 1, 0, -1}}));
    Bubble* b43 = h.At(4, 3);
    Bubble* b52 = h.At(5, 2);
    h.At(5, 3)->markedToKill = true;  // a spike that destroyed a shot
    h.board->DropEveryThing();
    // The list is worked from its end: (5, 2) was built last and drops first. The marked spike is
    // passed over and stays on the board.
    EXPECT_THAT(h.controller->GetDropList(), ElementsAre(b52, b43));
    EXPECT_THAT(h.board->_bubbleList, ElementsAre(h.At(5, 3)));
    EXPECT_EQ(h.At(4, 3), nullptr);
    // A dropped bubble must also leave its neighbours' links, or the spike would still count it as
    // attached.
    EXPECT_FALSE(Contains(h.At(5, 3)->linkedBubbles, b43));
}

TEST(BoardBookkeeping, TheLowestBubbleIsTracked) {
    TestScreen h;
    h.Build(TestScreen::MakeLevel({{4, 5, 0, 0, -1}, {3, 1, 1, 0, -1}, {8, 1, 1, 0, -1}}));
    EXPECT_EQ(h.board->lowestBubbleY, 1);
    EXPECT_FLOAT_EQ(h.board->lowestBubblePos, h.At(3, 1)->transform().position().y);
    h.Land(Const::Normal_Red, 3, 0);
    // Works out the lowest row and its height afresh from the bubbles on the board, so it has to
    // run after the landing.
    h.board->UpdateBoardedBubbles();
    EXPECT_EQ(h.board->lowestBubbleY, 0);
    EXPECT_FLOAT_EQ(h.board->lowestBubblePos, h.At(3, 0)->transform().position().y);

    TestScreen empty;
    empty.Build(TestScreen::MakeLevel({}));
    empty.board->lowestBubbleY = 4;
    empty.board->UpdateBoardedBubbles();
    EXPECT_FLOAT_EQ(empty.board->lowestBubblePos, empty.board->transform().position().y);
    EXPECT_EQ(empty.board->lowestBubbleY, 4) << "an empty board leaves the row";
}

// Reaching the target wins even with no shot left, so the win is decided before the defeat.
// Falling short loses only once the shooter slot is empty; with a shot left, play goes on.
TEST(BoardEnd, WinLoseTest) {
    struct Case {
        int target, result;
        bool shotLeft;
        int state;  // 5 the victory runs, 4 the defeat runs, 0 play goes on
    };
    for (const Case& c :
         {Case{2, 2, true, 5}, Case{2, 2, false, 5}, Case{2, 1, false, 4}, Case{2, 1, true, 0}}) {
        TestScreen h;
        h.Build(TestScreen::MakeLevel({{4, 3, 0, 0, -1}}));
        h.gameManager->targetPanda = c.target;
        h.gameManager->result = c.result;
        // Empties the shooter slot alone and passes the waiting bubble back as it was.
        if (!c.shotLeft) h.controller->SetShooterBubbles(nullptr, h.controller->WaitingBubble());
        h.board->UpdateWinLose();
        EXPECT_EQ(h.controller->State(), c.state) << c.target << "/" << c.result;
        EXPECT_EQ(h.controller->GameEnded(), c.state != 0);
    }
}

// The third blue completes a group, so the kill list shows whether the frame work ran. When it did
// not, needUpdateBoard stays set and the landing remains unprocessed.
TEST(BoardEnd, TheFrameWorkRunsOnlyWhileTheLevelRuns) {
    struct Case {
        bool started, ended, runs;
    };
    for (const Case& c :
         {Case{false, false, false}, Case{true, true, false}, Case{true, false, true}}) {
        TestScreen h;
        h.Build(TestScreen::MakeLevel({{4, 3, 0, 0, -1}, {5, 3, 0, 0, -1}}));
        h.controller->SetGameStarted(c.started);
        if (c.ended) h.controller->EndTheGame();
        h.Land(Const::Normal_Blue, 6, 3);
        h.Tick();
        EXPECT_EQ(h.controller->GetKillList().size(), c.runs ? 3u : 0u) << c.started << c.ended;
        EXPECT_EQ(h.board->needUpdateBoard, !c.runs);
    }
}

// Bubbles are read in list order. The ice gives its inner colour 70 and not its type, the second 2
// is a duplicate, and the metal gives nothing.
TEST(BoardColours, NormalListTakesTypesThenInnerColoursInOrder) {
    TestScreen h;
    h.Build(TestScreen::MakeLevel({{0, 3, 2, 0, -1},
                                     {1, 3, Const::Ice, 0, 70},
                                     {2, 3, 1, 0, -1},
                                     {3, 3, 2, 0, -1},
                                     {4, 3, Const::Metal, 0, -1}}));
    EXPECT_THAT(h.board->GetNormalList(), ElementsAre(2, 70, 1));
}

TEST(BoardColours, NoColourThreeTimesInARowWhileAnotherIsOnTheBoard) {
    TestScreen h(TestScreenSetup{0.4f, 7});
    h.Build(TestScreen::MakeLevel({{0, 3, 1, 0, -1}, {1, 3, 0, 0, -1}}));
    // last starts at -2, which matches neither colour, so the first draw begins a run of 1. One
    // board serves all 300 draws because the rule depends on the draws before.
    int run = 0, longest = 0, last = -2, reds = 0;
    for (int i = 0; i < 300; ++i) {
        const int c = h.board->GetRandomColor();
        ASSERT_TRUE(c == 0 || c == 1) << c;
        run = c == last ? run + 1 : 1;
        last = c;
        longest = std::max(longest, run);
        reds += c == 1;
    }
    // Exactly 2: pairs do occur, triples do not. The bounds on reds are wide and merely catch a
    // draw that hardly ever gives one of the two colours.
    EXPECT_EQ(longest, 2);
    EXPECT_GT(reds, 50);
    EXPECT_LT(reds, 250);

    TestScreen redOnly;
    redOnly.Build(TestScreen::MakeLevel({{0, 3, 1, 0, -1}, {1, 3, 1, 0, -1}}));
    // With no other colour to switch to, the limit on repeats must give way, or the draw could not
    // answer. A board without any colour answers 0.
    for (int i = 0; i < 20; ++i) ASSERT_EQ(redOnly.board->GetRandomColor(), 1);

    TestScreen empty;
    empty.Build(TestScreen::MakeLevel({{0, 3, Const::Metal, 0, -1}}));
    EXPECT_EQ(empty.board->GetRandomColor(), 0);
    EXPECT_EQ(empty.board->GetRandomColor(), 0);
}

}  // namespace
