// Aiming and the shot through the real input path: presses, drags and
// releases as window points, the throw and its velocity, the split sun
// shot, what is refused, and the flight's limits.
#include <gtest/gtest.h>

#include <cmath>

#include "gameplay/GameScreen.hpp"
#include "gameplay/GameState.hpp"

namespace {

// Blue bubbles across the top with two babies over the shooter; blue shots.
MapData BabyLevel() {
    std::vector<GameScreen::Cell> cells;
    for (int x = 0; x < 12; ++x)
        cells.push_back({x, 8, 0, (x == 5 || x == 6) ? Const::Baby : 0, -1});
    MapData level = GameScreen::Level(cells, 20, 0, 0);
    level.target = 2;
    return level;
}

// Blue and red in turn across the top: a shot straight up touches one of
// each, so it sticks and nothing pops.
MapData MixedRow() {
    return GameScreen::Level(GameScreen::TopRow(8, {0, 1}), 20, 0, 1);
}

void ExpectVelocity(hp::Vec2 v, float degrees) {
    const float r = degrees * hp::kDeg2Rad;
    EXPECT_NEAR(v.x, std::cos(r) * 0.25f, 1e-5) << degrees;
    EXPECT_NEAR(v.y, std::sin(r) * 0.25f, 1e-5) << degrees;
}

}  // namespace

TEST(Aim, VelocityAndSideAnglesFollowTheAim) {
    GameScreen s(MixedRow());
    const hp::Vec3 up = s.c->GetVelocity(90);
    EXPECT_NEAR(up.x, 0, 1e-6);
    EXPECT_FLOAT_EQ(up.y, 0.25f);
    struct Case {
        float angle, left, right;
    };
    for (Case k : {Case{150, 160, 120}, Case{40, 70, 20}, Case{90, 120, 60}}) {
        EXPECT_FLOAT_EQ(s.c->GetArrow1Angle(k.angle), k.left);
        EXPECT_FLOAT_EQ(s.c->GetArrow2Angle(k.angle), k.right);
    }
}

TEST(Aim, AReleaseStraightAboveTheSlotThrowsAtNinetyDegrees) {
    GameScreen s(MixedRow());
    std::vector<GameEvents::Shot> shots;
    GameEvents::onShot = [&](const GameEvents::Shot& shot) { shots.push_back(shot); };
    s.PlayUntilReady();
    Bubble* shot = s.c->_loadedBubble;
    s.Press(s.AtAngle(90));
    EXPECT_TRUE(s.c->_usingArrow);
    EXPECT_TRUE(s.c->_shootArrow->partsContainer->activeSelf());  // the guide shows
    s.Release(s.AtAngle(90));
    EXPECT_TRUE(s.c->isThrowing);
    EXPECT_EQ(s.c->skeAnim->AnimationName, Const::Momy_State_NemBong);
    // The bubble leaves 0.1 s after the release: not at 0.08 s, at 0.12 s.
    s.TickSeconds(0.08);
    EXPECT_EQ(s.c->_loadedBubble, shot);
    s.TickSeconds(0.04);
    EXPECT_EQ(s.c->_loadedBubble, nullptr);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NEAR(shots[0].angle, 90, 1e-3);
    ExpectVelocity(shot->velocity, 90);
    EXPECT_TRUE(s.c->isShooting);
    EXPECT_EQ(s.c->State(), PLAYING);
    EXPECT_EQ(s.c->SHOOT_COUNT, 1);
    EXPECT_FALSE(s.c->touchableArea->enabled());  // no aim while it flies
    EXPECT_GT(s.c->shootDelay, GameplayController::SHOOT_DELAY_TIME - 0.05f);
    // The throw ends 0.5 s after the release and the dragon idles.
    s.TickSeconds(0.4);
    EXPECT_FALSE(s.c->isThrowing);
    EXPECT_EQ(s.c->skeAnim->AnimationName, Const::Momy_State_DungYen);
    // It lands, the board settles, and the next shot may be thrown.
    ASSERT_TRUE(s.TickUntil([&] { return s.ShotReady(); }, 10));
    EXPECT_NE(s.c->_loadedBubble, shot);
    EXPECT_TRUE(s.c->touchableArea->enabled());
    EXPECT_EQ(shot->_positionX, 5);  // on the board now, under the top row
    EXPECT_EQ(shot->_positionY, 7);
}

TEST(Aim, SunSplitsTheShotIntoThreeClampedAtTwentyAndOneHundredSixty) {
    struct Case {
        float aim, left, right;
    };
    for (Case k : {Case{150, 160, 120}, Case{40, 70, 20}}) {
        GameScreen s(MixedRow());
        s.PlayUntilReady();
        s.c->UpdateLoadedBubble(Const::SunBall);
        Bubble* loaded = s.c->_loadedBubble;
        s.Throw(k.aim);
        ASSERT_TRUE(s.TickUntil([&] { return s.c->_loadedBubble != loaded; }, 0.3));
        ASSERT_EQ(s.c->_flyingBubbles.size(), 3u) << k.aim;
        ExpectVelocity(s.c->_flyingBubbles[0]->velocity, k.aim);
        ExpectVelocity(s.c->_flyingBubbles[1]->velocity, k.left);
        ExpectVelocity(s.c->_flyingBubbles[2]->velocity, k.right);
        for (Bubble* b : s.c->_flyingBubbles) {
            EXPECT_EQ(b->effectID, 8);  // full copies: the same element
            EXPECT_EQ(b->ID, loaded->ID);
            EXPECT_TRUE(b->isMoving);
        }
        EXPECT_FALSE(s.c->_shootArrow1 || s.c->_shootArrow2);  // the side guides go with the shot
    }
}

TEST(Aim, AReleaseOutsideTheAreaThrowsNothingAndResetsTheGuide) {
    GameScreen s(MixedRow());
    s.PlayUntilReady();
    s.Press(s.AtAngle(130));
    s.Hold(s.Outside());
    EXPECT_FALSE(s.c->_displayingArrow);  // the finger left the area: the dots hide
    EXPECT_FALSE(s.c->_shootArrow->partsContainer->activeSelf());
    s.Hold(s.AtAngle(60));
    EXPECT_TRUE(s.c->_shootArrow->partsContainer->activeSelf());  // and show again
    s.Hold(s.Outside());
    s.Release(s.Outside());
    EXPECT_FALSE(s.c->_usingArrow);
    EXPECT_FALSE(s.c->isThrowing);
    EXPECT_FLOAT_EQ(s.c->_shootArrow->transform().eulerAngles().z, 90);
    s.TickSeconds(0.3);
    EXPECT_TRUE(s.c->_flyingBubbles.empty());
    EXPECT_EQ(s.c->SHOOT_COUNT, 0);
}

TEST(Aim, APressThatStartsOutsideShowsNoGuideAndThrowsNothing) {
    GameScreen s(MixedRow());
    s.PlayUntilReady();
    s.Press(s.Outside());
    s.Hold(s.AtAngle(90));
    EXPECT_FALSE(s.c->_usingArrow);
    EXPECT_FALSE(s.c->_shootArrow->partsContainer->activeSelf());
    s.Release(s.AtAngle(90));
    s.TickSeconds(0.3);
    EXPECT_EQ(s.c->SHOOT_COUNT, 0);
    EXPECT_TRUE(s.c->_flyingBubbles.empty());
}

TEST(Aim, PressesWhileAShotIsResolvedAreIgnoredEvenOnTheSwapArea) {
    GameScreen s(MixedRow());
    s.PlayUntilReady();
    s.Throw(90);
    s.TickSeconds(0.15);
    ASSERT_TRUE(s.c->isShooting);
    ASSERT_TRUE(s.TickUntil(
        [&] { return s.c->_loadedBubble && s.c->_waitingBubble != s.c->_loadedBubble; }, 2));
    s.c->isShooting = true;  // as long as the board has not settled the shot
    Bubble* loaded = s.c->_loadedBubble;
    s.Press(s.SwapPoint());
    s.Release(s.SwapPoint());
    EXPECT_FALSE(s.c->bubbleSwapping);
    EXPECT_EQ(s.c->_loadedBubble, loaded);
    s.Press(s.AtAngle(90));
    EXPECT_FALSE(s.c->_usingArrow);
}

TEST(Aim, ALessonWaitingForASwapKeepsTheAimBackButNotTheSwap) {
    GameScreen s(MixedRow());
    s.PlayUntilReady();
    ASSERT_TRUE(s.TickUntil(
        [&] { return s.c->_waitingBubble && s.c->_waitingBubble != s.c->_loadedBubble; }));
    TutorialHooks::isWaitingSwap = true;
    TutorialHooks::isWaitingClick = true;
    s.Press(s.AtAngle(90));
    EXPECT_FALSE(TutorialHooks::isWaitingClick);  // the press acknowledges the lesson
    EXPECT_FALSE(s.c->_usingArrow);
    s.Release(s.AtAngle(90));
    s.Press(s.SwapPoint());
    EXPECT_TRUE(s.c->bubbleSwapping);
    s.TickSeconds(0.3);
    EXPECT_FALSE(TutorialHooks::isWaitingSwap);  // the finished swap clears the wait
}

TEST(Aim, ABouncedShotLostBelowTheBottomPopsAndCounts) {
    GameScreen s(MixedRow());
    s.PlayUntilReady();
    Bubble* b = s.c->_loadedBubble;
    s.c->_loadedBubble = nullptr;
    s.c->_flyingBubbles.push_back(b);
    s.c->isShooting = true;
    b->isMoving = true;
    const hp::Vec3 below{0, GameplayController::BotLimit - Bubble::BUBBLE_RADIUS, 0};
    // Not bounced: the bottom is not tested.
    EXPECT_EQ(s.c->onBubbleMove(below, b), 0);
    EXPECT_TRUE(s.c->isShooting);
    b->isBounced = true;
    EXPECT_EQ(s.c->onBubbleMove(below, b), 4);
    EXPECT_FALSE(s.c->isShooting);
    EXPECT_FALSE(b->isMoving);
    EXPECT_TRUE(b->isForceKill);
    EXPECT_TRUE(s.c->_flyingBubbles.empty());
    EXPECT_EQ(s.board->_lastFlyingBubble, b);
    EXPECT_TRUE(b->markedToKill);  // on the kill list: it pops
    EXPECT_TRUE(s.board->needUpdateBoard);
    // The frame loop runs the lists: it pops, and the player may shoot again.
    EXPECT_TRUE(
        s.TickUntil([&] { return !b->gameObject()->activeSelf() || b == s.c->_waitingBubble; }, 3));
    EXPECT_TRUE(s.TickUntil([&] { return s.ShotReady(); }, 5));
}

TEST(Aim, TheWallAndCeilingLinesOfTheFlight) {
    GameScreen s(MixedRow());
    Bubble* b = nullptr;
    s.PlayUntilReady();
    b = s.c->_loadedBubble;
    const float R = Bubble::BUBBLE_RADIUS;
    struct Case {
        hp::Vec3 at;
        int code;
    };
    const Case cases[] = {
        {{GameplayController::LeftWall + 0.5f * R - 0.01f, 0, 0}, 1},
        {{GameplayController::RightWall - 0.5f * R + 0.01f, 0, 0}, 2},
        {{0, GameplayController::TopLimit - 0.5f * R + 0.01f, 0}, 3},
        {{0, 1, 0}, 0},
    };
    for (const Case& k : cases)
        EXPECT_EQ(s.c->onBubbleMove(k.at, b), k.code) << k.at.x << "," << k.at.y;
}

TEST(Aim, ALevelPlaysToItsWinThroughThrowsAlone) {
    GameScreen s(BabyLevel());
    bool won = false;
    GameEvents::onWin = [&](int, int) { won = true; };
    s.PlayUntilReady();
    // Straight up from the slot lands under the two babies' blue bubbles.
    for (int shot = 0; shot < 3 && !s.c->gameEnded; ++shot) {
        ASSERT_TRUE(s.TickUntil([&] { return s.ShotReady() || s.c->gameEnded; }, 10));
        if (s.c->gameEnded) break;
        s.Throw(90);
        s.TickSeconds(0.2);
    }
    ASSERT_TRUE(s.TickUntil([&] { return s.c->gameEnded; }, 10)) << "the babies were not freed";
    EXPECT_EQ(s.gm->result, 2);
    ASSERT_TRUE(s.TickUntil([&] { return won; }, 60)) << "the victory never finished";
}
