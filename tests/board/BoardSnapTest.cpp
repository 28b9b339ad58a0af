// Contact and snapping of flying bubbles: the top row, the column clamp,
// the walk back, bumpers, and what the landing sets off next to it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "common/TestScreen.hpp"
#include "platform/Physics.hpp"

namespace {

using ::testing::ElementsAre;

// A bubble in flight at a point of the board's local space.
Bubble* Flying(TestScreen& h, int colour, hp::Vec3 local, hp::Vec2 velocity) {
    // The bubble is set up by hand instead of through Shoot, so a test can choose the exact point
    // and velocity. The velocity, the moving flag and the entry in the flying list all have to be
    // set here, because Flies counts a bubble as flying only when both the flag and the list say
    // so.
    Bubble* b = h.NewBubble(colour);
    b->velocity = velocity;
    b->isMoving = true;
    // Already under the board, so its local position is exactly `local`.
    b->gameObject()->SetParent(h.board->gameObject(), false);
    b->transform().localPosition = local;
    h.controller->AddToFlyingList(b);
    return b;
}

// A landing is recorded in three places that must agree: the grid cell, the indices kept in the
// bubble, and the board's bubble list. The count must be exactly one, so a bubble added twice
// fails as surely as one never added.
bool OnBoard(TestScreen& h, const Bubble* b, int x, int y) {
    return h.At(x, y) == b && b->_positionX == x && b->_positionY == y &&
           std::count(h.board->_bubbleList.begin(), h.board->_bubbleList.end(), b) == 1;
}

// False means only that the flag or the list entry is gone, not that the bubble has landed, so
// tests that care where it ended up also call OnBoard.
bool Flies(TestScreen& h, const Bubble* b) {
    auto& f = h.controller->FlyingBubbles();
    return b->isMoving && std::find(f.begin(), f.end(), b) != f.end();
}

TEST(BoardSnap, AShotPastTheTopRowSettlesInIt) {
    TestScreen h;
    h.launchPoint = {0.45f, -2.5f, 0};
    // The only bubbles are both in column 0, so the path straight up is empty and nothing but the
    // top row itself can stop the shot.
    h.Build(TestScreen::MakeLevel({{0, 3, 0, 0, -1}, {0, 0, 1, 0, -1}}));
    Bubble* shot = h.Shoot(90, Const::Normal_Red);
    // The frame limit keeps a shot that never settles from hanging the run; the assertion after
    // the loop then stops the test before it checks a landing that did not happen.
    for (int i = 0; i < 120 && shot->isMoving; ++i) h.Tick();
    ASSERT_FALSE(shot->isMoving);
    EXPECT_TRUE(OnBoard(h, shot, 6, 3));
    EXPECT_EQ(shot->gameObject()->parent(), h.board->gameObject());
    EXPECT_EQ(shot->gameObject()->tag, "bubble");
    EXPECT_TRUE(h.controller->FlyingBubbles().empty());
    const hp::Vec3 local = shot->transform().localPosition;
    // Row 3 is odd and so shifted right by half a bubble: 6 x 0.4 + 0.2 = 2.6. The top row lies at
    // local height 0.
    EXPECT_NEAR(local.x, 2.6f, 1e-5);
    EXPECT_NEAR(local.y, 0, 1e-5);
    EXPECT_FLOAT_EQ(local.z, -0.5f);
    // It lost its body and collider on the board.
    EXPECT_EQ(shot->gameObject()->GetComponent<hp::Rigidbody2D>(), nullptr);
    EXPECT_EQ(shot->gameObject()->GetComponent<hp::CircleCollider2D>(), nullptr);
    // The bubble's own pointer has to be cleared along with the component, or it would still refer
    // to a body that is gone.
    EXPECT_EQ(shot->rigid, nullptr);
    EXPECT_EQ(h.board->_lastFlyingBubble, shot);
    EXPECT_TRUE(h.board->needUpdateBoard);
}

TEST(BoardSnap, SnapCellRowsAndColumns) {
    struct Case {
        float radius;
        hp::Vec3 local;
        int x, y;
        const char* what;
    };
    // Row 4 is the top row and is even, so its columns start at 0 and row 3 is shifted by half a
    // bubble. First case: (4.5 - 0.2) / 0.4 = 10.75 rounds to 11 and is clamped to 10. The tie
    // cases use a size of 0.5 because 0.25, 0.75 and 1.25 divide by it exactly in binary, so the
    // quotient is a true half and not a value just beside it.
    const Case cases[] = {
        {0.4f, {4.5f, -0.34f, 0}, 10, 3, "an odd row never uses column 11"},
        {0.4f, {-0.3f, -0.68f, 0}, 0, 2, "a column of -1 becomes 0"},
        {0.4f, {1.0f, 0.5f, 0}, 2, 4, "above the top row: into the top row"},
        {0.4f, {4.6f, 0.34f, 0}, 11, 4, "the top row's clamp follows the lowered row"},
        {0.5f, {0.25f, -0.88f, 0}, 0, 2, "a half goes to the even column (0.5 -> 0)"},
        {0.5f, {0.75f, -0.88f, 0}, 2, 2, "a half goes to the even column (1.5 -> 2)"},
        {0.5f, {1.25f, -0.88f, 0}, 2, 2, "a half goes to the even column (2.5 -> 2)"},
    };
    for (const Case& c : cases) {
        // Each case needs its own screen, since the size is given at construction and a bubble
        // landed by one case could occupy a cell of the next.
        TestScreen h(TestScreenSetup{c.radius});
        h.Build(TestScreen::MakeLevel({{0, 4, 0, 0, -1}, {0, 0, 0, 0, -1}}));
        Bubble* b = Flying(h, Const::Normal_Red, c.local, {0, 0.25f});
        h.board->AddFlyingBubble(b, nullptr);
        EXPECT_TRUE(OnBoard(h, b, c.x, c.y))
            << c.what << ": got " << b->_positionX << "," << b->_positionY;
    }
}

TEST(BoardSnap, ATakenCellWalksTheBubbleBackAlongItsPath) {
    TestScreen h;
    h.Build(TestScreen::MakeLevel(
        {{5, 3, 0, 0, -1}, {4, 3, 0, 0, -1}, {5, 2, 0, 0, -1}, {0, 0, 2, 0, -1}}));
    // Local x 2.3 in row 3 rounds to the taken (5, 3). Going back along the velocity, x falls 0.05
    // for each 0.1 of height, so on entering row 2, half a pitch (0.17) down, x is about 2.215.
    // Row 2 has no shift, and 2.215 / 0.4 = 5.54 rounds to 6, the free cell beside the taken (5,
    // 2).
    Bubble* b = Flying(h, Const::Normal_Red, {2.3f, 0, 0}, {0.1f, 0.2f});
    h.board->AddFlyingBubble(b, h.At(5, 3));
    EXPECT_TRUE(OnBoard(h, b, 6, 2)) << b->_positionX << "," << b->_positionY;
    EXPECT_FALSE(b->isMoving);
}

TEST(BoardSnap, TheWalkBackIsMirroredAtTheWall) {
    TestScreen h;
    // Both cells of row 2 that the path crosses around its turn are filled, so the walk cannot
    // stop early and has to reach row 1, where the mirrored and the straight path end in different
    // columns.
    h.Build(TestScreen::MakeLevel(
        {{0, 3, 0, 0, -1}, {0, 2, 0, 0, -1}, {1, 2, 0, 0, -1}, {0, 0, 2, 0, -1}}));
    // Going right and up: the way back runs into the left wall, turns there,
    // and comes down on (1, 1); straight through the wall it would be (0, 1).
    Bubble* b = Flying(h, Const::Normal_Red, {0.25f, 0, 0}, {0.2f, 0.15f});
    h.board->AddFlyingBubble(b, h.At(0, 3));
    EXPECT_TRUE(OnBoard(h, b, 1, 1)) << b->_positionX << "," << b->_positionY;
}

TEST(BoardSnap, ABubbleWithNoVelocityOnATakenCellTakesTheNearestFreeCell) {
    TestScreen h;
    h.Build(TestScreen::MakeLevel({{5, 3, 0, 0, -1}, {0, 0, 2, 0, -1}}));
    // The shift of 0.05 breaks the tie between left and right. The centre of (6, 3) is then 0.35
    // away and that of (4, 3) 0.45, while the nearest free cell below, (6, 2), is about 0.37 away.
    Bubble* b = Flying(h, Const::Normal_Red, h.board->IndexToPosition(5, 3) + hp::Vec3{0.05f, 0, 1},
                       {0, 0});
    h.board->AddFlyingBubble(b, h.At(5, 3));
    EXPECT_TRUE(OnBoard(h, b, 6, 3)) << b->_positionX << "," << b->_positionY;
}

TEST(BoardBumper, TheFirstHitBouncesAndTheSameBumperTwiceHoldsTheBubble) {
    TestScreen h;
    h.Build(TestScreen::MakeLevel(
        {{5, 3, 0, 0, -1}, {5, 2, Const::Bumper_Hor_Middle, 0, -1}, {0, 0, 2, 0, -1}}));
    Bubble* bumper = h.At(5, 2);
    h.controller->SetGameStarted(false);  // the frame work stays out of it
    h.controller->BeginShot({});  // no earlier bounce in the level
    const hp::Vec3 hitLocal = h.board->IndexToPosition(5, 1) + hp::Vec3{0.05f, 0, 1};
    Bubble* b = Flying(h, Const::Normal_Red, hitLocal, {0.1f, 0.2f});

    h.board->AddFlyingBubble(b, bumper);
    // A bounce is not a landing: the bubble stays in the flying list and out of the board's list,
    // and the board remembers the bumper so that it can recognise a second hit on it.
    EXPECT_TRUE(Flies(h, b));
    EXPECT_TRUE(b->isBounced);
    EXPECT_EQ(b->touchedBubble, nullptr);
    EXPECT_EQ(h.board->bounceBubble, bumper);
    EXPECT_FLOAT_EQ(b->velocity.x, 0.1f);
    // A horizontal bumper turns only the vertical part of the velocity; the sideways part goes on
    // as it was.
    EXPECT_FLOAT_EQ(b->velocity.y, -0.2f);
    EXPECT_EQ(std::count(h.board->_bubbleList.begin(), h.board->_bubbleList.end(), b), 0);
    const hp::Vec3 at = b->transform().localPosition;
    EXPECT_NEAR(at.x, h.board->IndexToPosition(5, 1).x, 1e-5) << "put on its snap cell";
    EXPECT_FLOAT_EQ(at.z, 0);
    EXPECT_EQ(h.controller->BouncePosition(), b->transform().position());

    // The bumper squeezes to 0.3 and comes back to its own size.
    h.TickSeconds(0.02);
    EXPECT_NEAR(bumper->transform().localScale.x, 0.3f, 1e-4);
    h.TickSeconds(0.12);
    EXPECT_NEAR(bumper->transform().localScale.x, h.level().BUBBLE_SCALE, 1e-4);

    // Hitting it again at once: the bubble stays next to it.
    b->transform().localPosition = hitLocal;
    // The remembered bumper is the same one, so this contact ends in a landing. That clears the
    // memory, and a later bubble can bounce off this bumper again.
    h.board->AddFlyingBubble(b, bumper);
    EXPECT_FALSE(Flies(h, b));
    EXPECT_TRUE(OnBoard(h, b, 5, 1));
    EXPECT_EQ(h.board->bounceBubble, nullptr);
}

TEST(BoardBumper, ASlantedBumperMirrorsTheVelocityAcrossItsAxis) {
    TestScreen h;
    h.Build(TestScreen::MakeLevel({{5, 3, 0, 0, -1}, {5, 2, Const::Bumper_Left_Middle, 0, -1}}));
    Bubble* bumper = h.At(5, 2);
    // The left bumper's partner is its upper right neighbour (5, 3).
    const hp::Vec3 axis = bumper->transform().position() - h.At(5, 3)->transform().position();
    h.controller->BeginShot({0.3f, -2.5f, 0});
    const hp::Vec2 v{0.1f, 0.2f};
    Bubble* b = Flying(h, Const::Normal_Red, h.board->IndexToPosition(5, 1), v);
    h.board->AddFlyingBubble(b, bumper);
    const hp::Vec3 before{v.x, v.y, 0}, after{b->velocity.x, b->velocity.y, 0};
    EXPECT_NEAR(after.length(), before.length(), 1e-5);
    EXPECT_NEAR(hp::Vec3::Dot(after, axis), hp::Vec3::Dot(before, axis), 1e-5)
        << "along the axis: kept";
    // This is the axis turned by a quarter, about (0.34, -0.2). The incoming velocity gives 0.034
    // - 0.04 = -0.006 along it, so about +0.006 is expected afterwards. The shot runs almost along
    // the bumper, so the change is small but well above the tolerance.
    const hp::Vec3 across{-axis.y, axis.x, 0};
    EXPECT_NEAR(hp::Vec3::Dot(after, across), -hp::Vec3::Dot(before, across), 1e-5)
        << "across: turned";
}

TEST(BoardBumper, ABouncePointOnTheAxisLeavesTheVelocityAlone) {
    TestScreen h;
    h.Build(TestScreen::MakeLevel({{5, 3, 0, 0, -1}, {5, 2, Const::Bumper_Left_Middle, 0, -1}}));
    Bubble* bumper = h.At(5, 2);
    const hp::Vec3 axis = bumper->transform().position() - h.At(5, 3)->transform().position();
    // A multiple of the axis has no part across it, so the bounce point lies on neither side and
    // there is no direction to mirror towards.
    h.controller->BeginShot(axis * 3);  // on the axis line through the origin
    Bubble* b = Flying(h, Const::Normal_Red, h.board->IndexToPosition(5, 1), {0.1f, 0.2f});
    h.board->AddFlyingBubble(b, bumper);
    EXPECT_TRUE(Flies(h, b));
    EXPECT_FLOAT_EQ(b->velocity.x, 0.1f);
    EXPECT_FLOAT_EQ(b->velocity.y, 0.2f);
}

TEST(BoardContact, SquareTestNewestFirstAndTheTouchedBubbleRule) {
    TestScreen h;
    h.Build(TestScreen::MakeLevel({{5, 3, 0, 0, -1}, {6, 3, 1, 0, -1}, {5, 0, 2, 0, -1}}));
    BubbleBoard& board = *h.board;
    const hp::Vec3 p5 = h.At(5, 3)->transform().position();
    // A corner of the square, farther than the collide radius as a circle.
    EXPECT_EQ(board.MeetAnyBubble(p5 + hp::Vec3{-0.25f, -0.25f, 0}), h.At(5, 3));
    EXPECT_EQ(board.MeetAnyBubble(p5 + hp::Vec3{-0.27f, 0, 0}), nullptr);
    // Between the two, both touch: the one added last wins.
    EXPECT_EQ(board.MeetAnyBubble(p5 + hp::Vec3{0.2f, 0, 0}), h.At(6, 3));
    // Below the lowest bubble nothing is met.
    const hp::Vec3 low = h.At(5, 0)->transform().position();
    // The offset of 0.21 is less than the 0.25 that still touched above, so the square alone would
    // accept this point. The miss comes from the separate limit at the lowest bubble.
    EXPECT_EQ(board.MeetAnyBubble(low - hp::Vec3{0, 0.21f, 0}), nullptr);

    Bubble* root = h.NewBubble(Const::Normal_Red);
    EXPECT_EQ(board.MeetAnyBubble(p5, true, root), h.At(5, 3));
    EXPECT_EQ(root->touchedBubble, h.At(5, 3));
    // The neighbour (6, 3) is 0.4 away and out of reach here, so the null result can come only
    // from skipping the bubble touched last.
    EXPECT_EQ(board.MeetAnyBubble(p5, true, root), nullptr) << "touched last time: no contact";
    EXPECT_EQ(board.MeetAnyBubble(p5 + hp::Vec3{0.4f, 0, 0}, true, root), h.At(6, 3));
}

TEST(BoardContact, OnlyOneFlyingBubbleSettlesPerFrame) {
    TestScreen h;
    h.Build(TestScreen::MakeLevel({{2, 3, 0, 0, -1}, {8, 3, 0, 0, -1}, {0, 0, 2, 0, -1}}));
    // It joins the flying list first but has nothing within reach. A bubble that only flies on
    // must not use up the frame's one landing, so the next in the list still settles.
    Bubble* far = Flying(h, Const::Normal_Red, h.board->IndexToPosition(5, 1), {0, 0.25f});
    const hp::Vec3 below{0.05f, -0.2f, 0};
    Bubble* first =
        Flying(h, Const::Normal_Red, h.board->IndexToPosition(2, 3) + below, {0, 0.25f});
    Bubble* second =
        Flying(h, Const::Normal_Red, h.board->IndexToPosition(8, 3) + below, {0, 0.25f});
    h.board->UpdateFlyingBubble();
    EXPECT_TRUE(Flies(h, far));
    EXPECT_FALSE(Flies(h, first));
    // This one already touches (8, 3) but has to wait for the next call, because the landing
    // before it has taken this frame's turn.
    EXPECT_TRUE(Flies(h, second));
    EXPECT_EQ(h.board->_lastFlyingBubble, nullptr) << "others still fly";
    h.board->UpdateFlyingBubble();
    EXPECT_FALSE(Flies(h, second));
    EXPECT_TRUE(Flies(h, far));
    EXPECT_FALSE(h.level().isMeetAnyBubble);
}

// ----------------------------------------------------------- neighbours

struct Landing {
    TestScreen h;
    Bubble* shot = nullptr;
    // Lands a red shot in (5, 2), whose upper neighbours are (4, 3) and (5, 3).
    explicit Landing(std::initializer_list<TestScreen::Cell> cells) {
        // The cells are copied because an initializer list cannot be extended.
        std::vector<TestScreen::Cell> all(cells);
        all.push_back({11, 3, 2, 0, -1});  // keeps the top row's far end
        h.Build(TestScreen::MakeLevel(all));
        shot = h.Land(Const::Normal_Red, 5, 2);
    }
    // This is the board's own list and not a copy, so tests read it straight after the landing,
    // before a Tick can process it.
    const std::vector<Bubble*>& queued() const { return h.board->_nextProcessList; }
};

TEST(BoardLanding, ASpikeDestroysAShotWithoutAColourNeighbour) {
    Landing alone({{5, 3, Const::Spike, 0, -1}, {4, 3, Const::Metal, 0, -1}});
    Bubble* spike = alone.h.At(5, 3);
    EXPECT_THAT(alone.queued(), ElementsAre(alone.shot));
    // The mark alone does not remove a bubble: the spike carries it and is still in its cell after
    // the Tick, while only the shot goes to the kill list.
    EXPECT_TRUE(spike->markedToKill);
    alone.h.Tick();
    EXPECT_THAT(alone.h.controller->GetKillList(), ElementsAre(alone.shot));
    EXPECT_EQ(alone.h.At(5, 3), spike) << "the spike stays";
    EXPECT_EQ(alone.h.At(5, 2), nullptr);

    // The neighbour does not have to match the shot: yellow protects a red one, whereas the metal
    // in the case above did not.
    Landing withColour({{5, 3, Const::Spike, 0, -1}, {4, 3, Const::Normal_Yellow, 0, -1}});
    EXPECT_TRUE(withColour.queued().empty());
    EXPECT_FALSE(withColour.h.At(5, 3)->markedToKill);
    withColour.h.Tick();
    EXPECT_EQ(withColour.h.At(5, 2), withColour.shot) << "the shot stays";

    Landing twoSpikes({{5, 3, Const::Spike, 0, -1}, {4, 3, Const::Spike, 0, -1}});
    EXPECT_THAT(twoSpikes.queued(), ElementsAre(twoSpikes.shot)) << "queued once";
}

TEST(BoardLanding, CloudsSmokeAndTransparentNeighboursGoWithTheLanding) {
    for (int id : {Const::Cloud, Const::Smoke72, Const::Smoke77, 999}) {
        Landing l({{5, 3, id, 0, -1}, {4, 3, Const::Metal, 0, -1}});
        Bubble* n = l.h.At(5, 3);
        // The match is exact, so it also shows that the shot itself is not queued with its
        // neighbour.
        EXPECT_THAT(l.queued(), ElementsAre(n)) << id;
        EXPECT_TRUE(n->isInSpecialList && n->markedToKill) << id;
        EXPECT_FALSE(l.h.At(4, 3)->markedToKill);
    }
}

TEST(BoardLanding, TwoLanternDrainsDrainTheLanternsOnce) {
    TestScreen h;
    h.Build(TestScreen::MakeLevel({{4, 3, Const::LanternDrain, 0, -1},
                                     {5, 3, Const::LanternDrain, 0, -1},
                                     {11, 3, 2, 0, -1}}));
    h.gameManager->bombFill = 0.25f;  // the red lantern is in use
    h.redBottle->itemOn->fillAmount = 1;
    h.Land(Const::Normal_Red, 5, 2);
    // Both drains are queued for removal, yet the lantern loses a single step: about 0.9667 is
    // left, where two steps would leave 0.9333.
    EXPECT_THAT(h.board->_nextProcessList, ElementsAre(h.At(4, 3), h.At(5, 3)));
    // A drain empties the lantern a step each 1/30 s; two would go twice as fast.
    EXPECT_NEAR(h.redBottle->itemOn->fillAmount, 1 - 0.03333f, 1e-4);
}

TEST(BoardLanding, ADeathNeighbourEndsTheLandingAtOnce) {
    Landing l(
        {{5, 3, Const::Death, 0, -1}, {6, 2, Const::Cloud, 0, -1}, {4, 3, Const::Metal, 0, -1}});
    EXPECT_TRUE(l.h.controller->GameEnded()) << "the death bubble went off";
    EXPECT_TRUE(l.queued().empty()) << "the cloud after it was not looked at";
    EXPECT_EQ(l.h.board->_lastFlyingBubble, nullptr);
    // The early end still leaves a consistent board: an update is requested and the shot has lost
    // its body, though it is not recorded as the last flying bubble.
    EXPECT_TRUE(l.h.board->needUpdateBoard);
    EXPECT_EQ(l.shot->gameObject()->GetComponent<hp::Rigidbody2D>(), nullptr);

    Landing safe({{5, 3, Const::Death, 0, -1}, {4, 3, Const::Normal_Blue, 0, -1}});
    EXPECT_FALSE(safe.h.controller->GameEnded());
}

TEST(BoardLanding, ALandingSetsOffAnElementBubbleNextToIt) {
    Landing l({{5, 3, Const::FireBall, 0, -1},
               {4, 3, Const::Normal_Blue, 0, -1},
               {6, 3, Const::Metal, 0, -1}});
    Bubble* fire = l.h.At(5, 3);
    ASSERT_EQ(fire->effectID, 1);
    const auto& q = l.queued();
    // The element goes in ahead of what it burns. The blue neighbour and the red shot follow
    // although their colours differ, since the effect does not ask for a match.
    EXPECT_EQ(q.front(), fire);
    EXPECT_NE(std::find(q.begin(), q.end(), l.h.At(4, 3)), q.end());
    EXPECT_NE(std::find(q.begin(), q.end(), l.shot), q.end()) << "the shot burns too";
    EXPECT_EQ(std::find(q.begin(), q.end(), l.h.At(6, 3)), q.end()) << "metal stays";
}

}  // namespace
