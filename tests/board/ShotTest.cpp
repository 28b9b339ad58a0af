// One shot through the whole road, on a board built from a level file: the
// bubble flies by its own Move(), the board settles it, the next frame
// decides what pops and falls, and the controller's list execution plays
// the pops in waves and the fall after them, with their points.
//
// The level (tests/data/board/basic, level 1): a yellow top row; under it a
// blue pair in (5, 2) and (6, 2); under the pair a red bubble holding a baby
// in (5, 1). A blue shot thrown at 85.2 degrees meets the pair's right
// bubble and settles beside it in (7, 2).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "common/TestScreen.hpp"

namespace {

using ::testing::ElementsAre;

TEST(Shot, ABlueShotPopsThePairAndTheBabyFallsFree) {
    TestScreen h;
    ASSERT_TRUE(h.LoadFolder("basic"));
    h.BuildLevel(1);
    ASSERT_TRUE(h.board->isDoneLoading());
    Bubble* right = h.At(6, 2);
    Bubble* left = h.At(5, 2);
    Bubble* baby = h.At(5, 1);
    ASSERT_TRUE(right && left && baby);
    ASSERT_EQ(baby->subID, Const::Baby);
    ASSERT_EQ(h.gameManager->targetPanda, 1);

    Bubble* shot = h.Shoot(85.2f, Const::Normal_Blue);
    int frames = 0;
    while (shot->isMoving && frames++ < 60) h.Tick();
    ASSERT_FALSE(shot->isMoving) << "the shot settled";
    EXPECT_EQ(h.At(7, 2), shot);
    EXPECT_EQ(shot->touchedBubble, right);
    EXPECT_TRUE(h.controller->FlyingBubbles().empty());
    EXPECT_TRUE(h.controller->GetKillList().empty()) << "decided in the next frame";

    // Next frame: the group of three pops in waves from the shot, the baby's
    // bubble hangs from nothing and falls; that frees the level's one baby.
    h.Tick();
    EXPECT_THAT(h.controller->GetKillList(), ElementsAre(shot, right, left));
    EXPECT_THAT(h.controller->GetDropList(), ElementsAre(baby));
    EXPECT_FLOAT_EQ(shot->dieDelayCount, 0);
    EXPECT_FLOAT_EQ(right->dieDelayCount, 0.08f);
    EXPECT_FLOAT_EQ(left->dieDelayCount, 0.16f);
    EXPECT_FLOAT_EQ(h.level().DROP_DELAY_TIME, 0.28f);
    EXPECT_EQ(h.controller->ShootScoredCount(), 1);
    EXPECT_EQ(h.controller->ShootDropedCount(), 1);
    EXPECT_EQ(h.gameManager->result, 1);
    EXPECT_TRUE(h.controller->GameEnded()) << "every baby is free: the level is won";
    EXPECT_EQ(h.board->_bubbleList.size(), 5u) << "the yellow row stays";
    EXPECT_EQ(h.gameManager->CurrentScore, 0) << "no points before the pops";

    // The frame after, the controller runs the lists.
    h.Tick();
    ASSERT_EQ(h.listRunner->runs, 1);
    EXPECT_TRUE(h.controller->GetKillList().empty());
    h.Tick();  // the shot has no delay: it pops at once
    EXPECT_FALSE(shot->gameObject()->activeSelf());
    EXPECT_EQ(h.gameManager->CurrentScore, 30);

    // Waves counted from the start of the run, in frames of 1/60 s: the
    // first neighbour's 0.08 s end on frame 5, the second's 0.16 s on frame 10.
    const double start = h.Now() - 1.0 / 60;
    auto toFrame = [&](int frame) {
        while (h.Now() < start + frame / 60.0 - 1e-6) h.Tick();
    };
    toFrame(4);
    EXPECT_TRUE(right->gameObject()->activeSelf()) << "not at 0.067 s";
    toFrame(5);
    EXPECT_FALSE(right->gameObject()->activeSelf()) << "popped at 0.083 s";
    EXPECT_EQ(h.gameManager->CurrentScore, 60);
    toFrame(9);
    EXPECT_TRUE(left->gameObject()->activeSelf()) << "not at 0.15 s";
    toFrame(10);
    EXPECT_FALSE(left->gameObject()->activeSelf()) << "popped at 0.167 s";
    EXPECT_EQ(h.gameManager->CurrentScore, 90);

    // The fall waits the drop delay, 0.28 s: frame 17.
    toFrame(16);
    EXPECT_EQ(h.gameManager->CurrentScore, 90) << "not at 0.267 s";
    EXPECT_TRUE(baby->gameObject()->activeSelf());
    const float heightBefore = baby->transform().position().y;
    toFrame(17);
    EXPECT_EQ(h.gameManager->CurrentScore, 90 + 510 + 100)
        << "a baby's bubble falling, second of a streak";
    EXPECT_FLOAT_EQ(h.level().DROP_DELAY_TIME, 0);
    toFrame(36);
    EXPECT_LT(baby->transform().position().y, heightBefore) << "falling";
    EXPECT_TRUE(baby->gameObject()->activeSelf());
    // It bursts 0.2 s per unit of height above -1.5 after its push:
    // 0.2 x 4.02 = 0.804 s after frame 17, so on frame 66.
    toFrame(65);
    EXPECT_TRUE(baby->gameObject()->activeSelf()) << "not at 1.083 s";
    toFrame(66);
    EXPECT_FALSE(baby->gameObject()->activeSelf()) << "burst at 1.1 s";
    EXPECT_EQ(h.gameManager->CurrentScore, 700);
}

}  // namespace
