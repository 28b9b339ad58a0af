// The board's glide: where it comes to rest, when it starts, its per-frame
// step and final placement, and the element scroll down and back.
#include <gtest/gtest.h>

#include "common/TestScreen.hpp"

namespace {

float BoardY(const TestScreen& h) {
    return h.board->transform().position().y;
}

void SetBoardY(TestScreen& h, float y) {
    hp::Vec3 p = h.board->transform().position();
    p.y = y;
    h.board->transform().setPosition(p);
}

// Ticks until the board has stopped, at most `frames` frames; the frames run.
int TickUntilStill(TestScreen& h, int frames = 600) {
    int n = 0;
    while (h.board->IsMoving() && n < frames) {
        h.Tick();
        ++n;
    }
    return n;
}

TEST(BoardScroll, TheRestingHeightFollowsTheLowestRow) {
    struct Case {
        int lowestRow;
        float dest;
    };
    // Pitch 0.34, top limit 3.2: nine rows (3.06) hang from the top limit,
    // ten rows (3.4) rest with the lowest two pitches above the bottom.
    for (const Case& c : {Case{4, 3.2f}, Case{3, 0.34f * 11}, Case{0, 0.34f * 14}}) {
        TestScreen h;
        h.Build(TestScreen::MakeLevel({{0, 12, 0, 0, -1}, {0, c.lowestRow, 0, 0, -1}}));
        h.controller->SetGameStarted(false);  // only this scroll runs
        h.board->StartSequence(h.board->UpdateMoving());
        TickUntilStill(h);
        EXPECT_FALSE(h.board->IsMoving());
        EXPECT_NEAR(BoardY(h), c.dest, 1e-5) << "lowest row " << c.lowestRow;
    }
}

TEST(BoardScroll, WaitsItsDelayThenGlidesAFixedStepPerFrame) {
    TestScreen h;
    h.Build(TestScreen::MakeLevel({{0, 12, 0, 0, -1}, {0, 4, 0, 0, -1}}));
    h.controller->SetGameStarted(false);
    h.controller->BeginShot(h.controller->BouncePosition());
    const float start = BoardY(h);  // 0.34 x 13 = 4.42, resting height 3.2
    h.board->movingDelay = 0.5f;
    h.board->StartSequence(h.board->UpdateMoving());
    EXPECT_TRUE(h.board->IsMoving());
    h.TickSeconds(0.48);
    EXPECT_FLOAT_EQ(BoardY(h), start) << "not at 0.48 s";
    h.Tick();  // 0.5 s
    EXPECT_NEAR(BoardY(h), start - 0.03f, 1e-5) << "one step at 0.5 s";
    EXPECT_FLOAT_EQ(h.board->movingDelay, 0);
    h.Tick(10);
    EXPECT_NEAR(BoardY(h), start - 0.33f, 1e-4);
    TickUntilStill(h);
    EXPECT_FLOAT_EQ(BoardY(h), 3.2f);
    EXPECT_FALSE(h.controller->IsShooting()) << "the next shot may go";
}

TEST(BoardScroll, AtRestItNeitherWaitsNorMoves) {
    TestScreen h;
    h.Build(TestScreen::MakeLevel({{0, 3, 0, 0, -1}}));  // hangs at 3.2 already
    h.controller->SetGameStarted(false);
    h.controller->BeginShot(h.controller->BouncePosition());
    h.board->movingDelay = 1;
    h.board->StartSequence(h.board->UpdateMoving());
    EXPECT_FALSE(h.board->IsMoving()) << "over at once";
    EXPECT_FALSE(h.controller->IsShooting());
    EXPECT_FLOAT_EQ(BoardY(h), 3.2f);
}

TEST(BoardScroll, TheLastBitIsOnePlacementNotAStep) {
    struct Case {
        float offset;
        int framesToRest;
    };
    // 0.05: one step of 0.03, then the last 0.02 placed; 0.02: placed at once.
    for (const Case& c : {Case{0.05f, 2}, Case{0.02f, 1}, Case{-0.05f, 2}}) {
        TestScreen h;
        h.Build(TestScreen::MakeLevel({{0, 3, 0, 0, -1}}));
        h.controller->SetGameStarted(false);
        SetBoardY(h, 3.2f + c.offset);
        h.board->StartSequence(h.board->UpdateMoving());
        EXPECT_EQ(TickUntilStill(h), c.framesToRest) << c.offset;
        EXPECT_FLOAT_EQ(BoardY(h), 3.2f) << c.offset;
    }
}

TEST(BoardScroll, AnElementLandingHighUpTakesTheBoardDownAndBack) {
    TestScreen h;
    // Three rows under a top row at 4.42: its lowest row calls for 3.2.
    h.Build(TestScreen::MakeLevel(TestScreen::FullBoard(
        12, [](int x, int y) { return y < 10 || (x == 5 && y == 12) ? -1 : 1; })));
    const float top = BoardY(h);
    ASSERT_NEAR(top, 4.42f, 1e-5);
    Bubble* ring = h.At(4, 12);
    h.Land(Const::Normal_Blue, 5, 12, Const::Combine_Fire);
    EXPECT_TRUE(h.board->needUpdateMoving);
    EXPECT_NEAR(h.board->distance, 4.42f - 3.2f, 1e-5);

    // Processing starts the glide down; the pops wait for it.
    h.Tick();
    EXPECT_TRUE(h.board->IsMoving());
    EXPECT_TRUE(h.level().WAIT_TO_KILL);
    h.Tick(20);
    EXPECT_LT(BoardY(h), top - 0.5f);
    EXPECT_TRUE(ring->gameObject()->activeSelf()) << "held while the board goes down";
    EXPECT_TRUE(ring->markedToKill);
    int frames = 0;
    while (h.level().WAIT_TO_KILL && frames++ < 100) h.Tick();
    EXPECT_NEAR(BoardY(h), 3.2f, 1e-5);
    const float movingDelay = h.board->movingDelay;  // the shot's: 1.25 + 0.08
    EXPECT_NEAR(movingDelay, 1.33f, 1e-5);

    // Next frame the way back starts, after the shot's delay and 0.3 s more.
    h.Tick();
    ASSERT_TRUE(h.board->isMovingBack);
    const double backStart = h.Now();
    h.TickSeconds(movingDelay + 0.3 - 0.02);
    EXPECT_NEAR(BoardY(h), 3.2f, 1e-5) << "not yet";
    h.TickSeconds(0.05);
    EXPECT_GT(BoardY(h), 3.2f + 0.02f) << "on the way back up";
    while (h.board->isMovingBack && h.Now() - backStart < 5) h.Tick();
    EXPECT_NEAR(BoardY(h), top, 1e-4) << "back where it was";
    EXPECT_FLOAT_EQ(h.board->distance, 0);
    EXPECT_FLOAT_EQ(h.board->movingDelay, 0);

    // Then the normal scroll takes it to where its rows call for.
    h.Tick();
    TickUntilStill(h);
    EXPECT_FLOAT_EQ(BoardY(h), 3.2f);
    EXPECT_FALSE(h.board->needUpdateMoving);
    EXPECT_FALSE(h.board->needMovingBack);
}

TEST(BoardScroll, AnElementLandingBelowTheTopLimitScrollsNormally) {
    TestScreen h;
    h.Build(TestScreen::MakeLevel(
        TestScreen::FullBoard(3, [](int x, int y) { return x == 5 && y == 2 ? -1 : 1; })));
    h.Land(Const::Normal_Blue, 5, 2, Const::Combine_Fire);
    EXPECT_FALSE(h.board->needUpdateMoving);
    EXPECT_FLOAT_EQ(h.board->distance, 0);
    h.Tick();
    EXPECT_FALSE(h.level().WAIT_TO_KILL);
}

}  // namespace
