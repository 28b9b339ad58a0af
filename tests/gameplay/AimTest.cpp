// Aiming and the shot through the real input path: presses, drags and
// releases as window points, the throw and its velocity, the split sun
// shot, what is refused, and the flight's limits.
#include <gtest/gtest.h>

#include <cmath>

#include "common/TestScreen.hpp"
#include "gameplay/GameState.hpp"
#include "tutorial/TutorialController.hpp"

namespace {

// Blue bubbles across the top with two babies over the shooter; blue shots.
MapData BabyLevel() {
    std::vector<TestScreen::Cell> cells;
    for (int x = 0; x < 12; ++x)
        cells.push_back({x, 8, 0, (x == 5 || x == 6) ? Const::Baby : 0, -1});
    MapData level = TestScreen::Level(cells, 20, 0, 0);
    level.target = 2;
    return level;
}

// Blue and red in turn across the top: a shot straight up touches one of
// each, so it sticks and nothing pops.
MapData MixedRow() {
    return TestScreen::Level(TestScreen::TopRow(8, {0, 1}), 20, 0, 1);
}

void ExpectVelocity(hp::Vec2 v, float degrees) {
    const float r = degrees * hp::kDeg2Rad;
    EXPECT_NEAR(v.x, std::cos(r) * 0.25f, 1e-5) << degrees;
    EXPECT_NEAR(v.y, std::sin(r) * 0.25f, 1e-5) << degrees;
}

}  // namespace

TEST(Aim, VelocityAndSideAnglesFollowTheAim) {
    TestScreen s(MixedRow());
    const hp::Vec3 up = s.controller->GetVelocity(90);
    EXPECT_NEAR(up.x, 0, 1e-6);
    EXPECT_FLOAT_EQ(up.y, 0.25f);
    struct Case {
        float angle, left, right;
    };
    for (Case k : {Case{150, 160, 120}, Case{40, 70, 20}, Case{90, 120, 60}}) {
        EXPECT_FLOAT_EQ(s.controller->GetArrow1Angle(k.angle), k.left);
        EXPECT_FLOAT_EQ(s.controller->GetArrow2Angle(k.angle), k.right);
    }
}

TEST(Aim, AReleaseStraightAboveTheSlotThrowsAtNinetyDegrees) {
    TestScreen s(MixedRow());
    std::vector<GameEvents::Shot> shots;
    hp::Connection listening =
        s.level().events.shot.Connect([&](const GameEvents::Shot& shot) { shots.push_back(shot); });
    s.PlayUntilReady();
    Bubble* shot = s.controller->LoadedBubble();
    s.Press(s.AtAngle(90));
    EXPECT_TRUE(s.controller->IsUsingArrow());
    EXPECT_TRUE(s.controller->ShootArrow()->partsContainer->activeSelf());  // the guide shows
    s.Release(s.AtAngle(90));
    EXPECT_TRUE(s.controller->IsThrowing());
    EXPECT_EQ(s.controller->GetDisplay().skeAnim->AnimationName, Const::Momy_State_NemBong);
    // The bubble leaves 0.1 s after the release: not at 0.08 s, at 0.12 s.
    s.TickSeconds(0.08);
    EXPECT_EQ(s.controller->LoadedBubble(), shot);
    s.TickSeconds(0.04);
    EXPECT_EQ(s.controller->LoadedBubble(), nullptr);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_NEAR(shots[0].angle, 90, 1e-3);
    ExpectVelocity(shot->velocity, 90);
    EXPECT_TRUE(s.controller->IsShooting());
    EXPECT_EQ(s.controller->State(), PLAYING);
    EXPECT_EQ(s.controller->ShootCount(), 1);
    EXPECT_FALSE(s.controller->TouchableArea()->enabled());  // no aim while it flies
    EXPECT_GT(s.controller->ShootDelay(), GameplayController::SHOOT_DELAY_TIME - 0.05f);
    // The throw ends 0.5 s after the release and the dragon idles.
    s.TickSeconds(0.4);
    EXPECT_FALSE(s.controller->IsThrowing());
    EXPECT_EQ(s.controller->GetDisplay().skeAnim->AnimationName, Const::Momy_State_DungYen);
    // It lands, the board settles, and the next shot may be thrown.
    ASSERT_TRUE(s.TickUntil([&] { return s.ShotReady(); }, 10));
    EXPECT_NE(s.controller->LoadedBubble(), shot);
    EXPECT_TRUE(s.controller->TouchableArea()->enabled());
    EXPECT_EQ(shot->_positionX, 5);  // on the board now, under the top row
    EXPECT_EQ(shot->_positionY, 7);
}

TEST(Aim, SunSplitsTheShotIntoThreeClampedAtTwentyAndOneHundredSixty) {
    struct Case {
        float aim, left, right;
    };
    for (Case k : {Case{150, 160, 120}, Case{40, 70, 20}}) {
        TestScreen s(MixedRow());
        s.PlayUntilReady();
        s.controller->UpdateLoadedBubble(Const::SunBall);
        Bubble* loaded = s.controller->LoadedBubble();
        s.Throw(k.aim);
        ASSERT_TRUE(s.TickUntil([&] { return s.controller->LoadedBubble() != loaded; }, 0.3));
        ASSERT_EQ(s.controller->FlyingBubbles().size(), 3u) << k.aim;
        ExpectVelocity(s.controller->FlyingBubbles()[0]->velocity, k.aim);
        ExpectVelocity(s.controller->FlyingBubbles()[1]->velocity, k.left);
        ExpectVelocity(s.controller->FlyingBubbles()[2]->velocity, k.right);
        for (Bubble* b : s.controller->FlyingBubbles()) {
            EXPECT_EQ(b->effectID, 8);  // full copies: the same element
            EXPECT_EQ(b->ID, loaded->ID);
            EXPECT_TRUE(b->isMoving);
        }
        EXPECT_FALSE(s.controller->ShootArrow1() || s.controller->ShootArrow2());  // the side guides go with the shot
    }
}

TEST(Aim, AReleaseOutsideTheAreaThrowsNothingAndResetsTheGuide) {
    TestScreen s(MixedRow());
    s.PlayUntilReady();
    s.Press(s.AtAngle(130));
    s.Hold(s.Outside());
    EXPECT_FALSE(s.controller->IsDisplayingArrow());  // the finger left the area: the dots hide
    EXPECT_FALSE(s.controller->ShootArrow()->partsContainer->activeSelf());
    s.Hold(s.AtAngle(60));
    EXPECT_TRUE(s.controller->ShootArrow()->partsContainer->activeSelf());  // and show again
    s.Hold(s.Outside());
    s.Release(s.Outside());
    EXPECT_FALSE(s.controller->IsUsingArrow());
    EXPECT_FALSE(s.controller->IsThrowing());
    EXPECT_FLOAT_EQ(s.controller->ShootArrow()->transform().eulerAngles().z, 90);
    s.TickSeconds(0.3);
    EXPECT_TRUE(s.controller->FlyingBubbles().empty());
    EXPECT_EQ(s.controller->ShootCount(), 0);
}

TEST(Aim, APressThatStartsOutsideShowsNoGuideAndThrowsNothing) {
    TestScreen s(MixedRow());
    s.PlayUntilReady();
    s.Press(s.Outside());
    s.Hold(s.AtAngle(90));
    EXPECT_FALSE(s.controller->IsUsingArrow());
    EXPECT_FALSE(s.controller->ShootArrow()->partsContainer->activeSelf());
    s.Release(s.AtAngle(90));
    s.TickSeconds(0.3);
    EXPECT_EQ(s.controller->ShootCount(), 0);
    EXPECT_TRUE(s.controller->FlyingBubbles().empty());
}

TEST(Aim, PressesWhileAShotIsResolvedAreIgnoredEvenOnTheSwapArea) {
    TestScreen s(MixedRow());
    s.PlayUntilReady();
    s.Throw(90);
    s.TickSeconds(0.15);
    ASSERT_TRUE(s.controller->IsShooting());
    ASSERT_TRUE(s.TickUntil(
        [&] { return s.controller->LoadedBubble() && s.controller->WaitingBubble() != s.controller->LoadedBubble(); }, 2));
    s.controller->BeginShot(s.controller->BouncePosition());  // as long as the board has not settled the shot
    Bubble* loaded = s.controller->LoadedBubble();
    s.Press(s.SwapPoint());
    s.Release(s.SwapPoint());
    EXPECT_FALSE(s.controller->IsBubbleSwapping());
    EXPECT_EQ(s.controller->LoadedBubble(), loaded);
    s.Press(s.AtAngle(90));
    EXPECT_FALSE(s.controller->IsUsingArrow());
}

TEST(Aim, ALessonWaitingForASwapKeepsTheAimBackButNotTheSwap) {
    TestScreen s(MixedRow());
    s.PlayUntilReady();
    ASSERT_TRUE(s.TickUntil(
        [&] { return s.controller->WaitingBubble() && s.controller->WaitingBubble() != s.controller->LoadedBubble(); }));
    s.level().tutorial->isWaitingSwap = true;
    s.level().tutorial->isWaitingClick = true;
    s.Press(s.AtAngle(90));
    EXPECT_FALSE(s.level().tutorial->isWaitingClick);  // the press acknowledges the lesson
    EXPECT_FALSE(s.controller->IsUsingArrow());
    s.Release(s.AtAngle(90));
    s.Press(s.SwapPoint());
    EXPECT_TRUE(s.controller->IsBubbleSwapping());
    s.TickSeconds(0.3);
    EXPECT_FALSE(s.level().tutorial->isWaitingSwap);  // the finished swap clears the wait
}

TEST(Aim, ABouncedShotLostBelowTheBottomPopsAndCounts) {
    TestScreen s(MixedRow());
    s.PlayUntilReady();
    Bubble* b = s.controller->LoadedBubble();
    s.controller->SetShooterBubbles(nullptr, s.controller->WaitingBubble());
    s.controller->AddToFlyingList(b);
    s.controller->BeginShot(s.controller->BouncePosition());
    b->isMoving = true;
    const hp::Vec3 below{0, s.level().BotLimit - s.level().BUBBLE_RADIUS, 0};
    // Not bounced: the bottom is not tested.
    EXPECT_EQ(s.controller->onBubbleMove(below, b), 0);
    EXPECT_TRUE(s.controller->IsShooting());
    b->isBounced = true;
    EXPECT_EQ(s.controller->onBubbleMove(below, b), 4);
    EXPECT_FALSE(s.controller->IsShooting());
    EXPECT_FALSE(b->isMoving);
    EXPECT_TRUE(b->isForceKill);
    EXPECT_TRUE(s.controller->FlyingBubbles().empty());
    EXPECT_EQ(s.board->_lastFlyingBubble, b);
    EXPECT_TRUE(b->markedToKill);  // on the kill list: it pops
    EXPECT_TRUE(s.board->needUpdateBoard);
    // The frame loop runs the lists: it pops, and the player may shoot again.
    EXPECT_TRUE(
        s.TickUntil([&] { return !b->gameObject()->activeSelf() || b == s.controller->WaitingBubble(); }, 3));
    EXPECT_TRUE(s.TickUntil([&] { return s.ShotReady(); }, 5));
}

TEST(Aim, TheWallAndCeilingLinesOfTheFlight) {
    TestScreen s(MixedRow());
    Bubble* b = nullptr;
    s.PlayUntilReady();
    b = s.controller->LoadedBubble();
    const float R = s.level().BUBBLE_RADIUS;
    struct Case {
        hp::Vec3 at;
        int code;
    };
    const Case cases[] = {
        {{s.level().LeftWall + 0.5f * R - 0.01f, 0, 0}, 1},
        {{s.level().RightWall - 0.5f * R + 0.01f, 0, 0}, 2},
        {{0, s.level().TopLimit - 0.5f * R + 0.01f, 0}, 3},
        {{0, 1, 0}, 0},
    };
    for (const Case& k : cases)
        EXPECT_EQ(s.controller->onBubbleMove(k.at, b), k.code) << k.at.x << "," << k.at.y;
}

TEST(Aim, ALevelPlaysToItsWinThroughThrowsAlone) {
    TestScreen s(BabyLevel());
    bool won = false;
    hp::Connection listening = s.level().events.win.Connect([&](const GameEvents::Win&) { won = true; });
    s.PlayUntilReady();
    // Straight up from the slot lands under the two babies' blue bubbles.
    for (int shot = 0; shot < 3 && !s.controller->GameEnded(); ++shot) {
        ASSERT_TRUE(s.TickUntil([&] { return s.ShotReady() || s.controller->GameEnded(); }, 10));
        if (s.controller->GameEnded()) break;
        s.Throw(90);
        s.TickSeconds(0.2);
    }
    ASSERT_TRUE(s.TickUntil([&] { return s.controller->GameEnded(); }, 10)) << "the babies were not freed";
    EXPECT_EQ(s.gameManager->result, 2);
    ASSERT_TRUE(s.TickUntil([&] { return won; }, 60)) << "the victory never finished";
}
