// The shot's flight and its wall bounces, the arc moves, the movement
// component's other moves, and the hit wobble around a settled shot.
#include <gtest/gtest.h>

#include <cmath>

#include "bubble/BubbleTestScene.hpp"
#include "bubble/MovingQueue.hpp"

namespace {

// A step that would cross a wall's line ends on that line with the sideways speed reversed. Each
// case starts 0.05 inside the line and moves 0.1 per step, so the first step goes 0.05 too far and
// is set back. The height gained in the step is kept.
TEST(BubbleFlight, BouncesOffEitherWallOntoItsLine) {
    // This scene only supplies the wall positions for the table. Each case then flies in a fresh
    // scene, so the count of bounce sounds starts at zero.
    const BubbleTestScene geometry;
    struct WallCase {
        const char* what;
        float startX;
        hp::Vec2 velocity;
        float line;
    };
    const LevelContext& level = geometry.screen.level();
    const float half = 0.5f * level.BUBBLE_RADIUS;
    const WallCase cases[] = {
        {"left", level.LeftWall + half + 0.05f, {-0.1f, 0.2f}, level.LeftWall + half},
        {"right", level.RightWall - half - 0.05f, {0.1f, 0.2f}, level.RightWall - half},
    };
    for (const WallCase& c : cases) {
        SCOPED_TRACE(c.what);
        BubbleTestScene t;
        Bubble* b = t.NewBubble(1);
        b->gameObject()->transform.setPosition({c.startX, 0, 0});
        b->velocity = c.velocity;
        b->isMoving = true;
        GameplayController* gc = t.controller;
        // The controller handles the walls through this delegate, so the test needs it; the
        // bubble's Move calls it with the new position.
        b->MotionDelegate([gc](hp::Vec3 p, Bubble* bubble) { return gc->onBubbleMove(p, bubble); });
        t.controller->StartSequence(b->Move());  // the first step is taken at once
        const hp::Vec3 p = b->transform().position();
        EXPECT_FLOAT_EQ(p.x, c.line);
        EXPECT_FLOAT_EQ(p.y, 0.2f);
        EXPECT_FLOAT_EQ(b->velocity.x, -c.velocity.x);
        EXPECT_FLOAT_EQ(b->velocity.y, c.velocity.y);
        EXPECT_TRUE(t.controller->BouncePosition() == p);
        t.Frames(3);
        EXPECT_EQ(t.audio.Count("sfxBounce"), 1);
        // Three more steps lead away from the wall at the reversed speed, so x is the line minus 3
        // * velocity.x. The height is 4 * 0.2 = 0.8, counting the step taken at the start.
        EXPECT_NEAR(b->transform().position().x, c.line - 3 * c.velocity.x, 1e-5f);
        EXPECT_NEAR(b->transform().position().y, 0.8f, 1e-5f);
        // The flight ends at the first frame that finds the bubble settled.
        b->isMoving = false;
        t.Frames(1);
        EXPECT_EQ(t.controller->sequenceCount, 0);
    }
}

// The position is compared exactly at 0.2 s, so the last step has to set the destination and not
// just come near it. isMoving is cleared one frame later, and callers that wait for it see the
// bubble already in place.
TEST(BubbleArcMove, StraightMoveLandsExactlyInTime) {
    BubbleTestScene t;
    Bubble* b = t.NewBubble(1);
    b->gameObject()->transform.setPosition({0, 0, 0});
    const hp::Vec3 dest{1, 2, 0};
    const double start = t.now();
    b->moveTo(dest, 0.2f);
    EXPECT_TRUE(b->isMoving);
    for (int i = 0; i < 10; ++i) {
        t.Frames(1);
        const hp::Vec3 p = b->transform().position();
        EXPECT_NEAR(p.y, 2 * p.x, 1e-5f);  // on the straight line
    }
    t.RunUntil(start, 0.2);
    EXPECT_TRUE(b->transform().position() == dest);
    t.Frames(1);
    EXPECT_FALSE(b->isMoving);
}

TEST(BubbleArcMove, ArrivesAtOnceWhenAlreadyClose) {
    BubbleTestScene t;
    Bubble* b = t.NewBubble(1);
    b->gameObject()->transform.setPosition({0, 0, 0});
    // The distance is only about 0.042, so the bubble is placed at once and the five seconds are
    // not used. isMoving is false as soon as the call returns.
    b->moveTo({0.03f, 0.03f, 0}, 5.f);
    EXPECT_TRUE(b->transform().position() == (hp::Vec3{0.03f, 0.03f, 0}));
    EXPECT_FALSE(b->isMoving);
}

TEST(BubbleArcMove, HalfwayTheBendIsATenthOfItsOffset) {
    BubbleTestScene t;
    Bubble* b = t.NewBubble(1);
    b->gameObject()->transform.setPosition({0, 0, 0});
    b->moveTo({0, 2, 0}, 0.2f, {1, 0, 0});
    // The call takes the first step itself and five frames add the rest, six of the twelve steps
    // in 0.2 s. An offset of 1 therefore shows as 0.1 sideways at half way, and the bend is gone
    // again on arrival.
    t.Frames(5);  // six frame steps: 0.1 s of the move
    const hp::Vec3 p = b->transform().position();
    EXPECT_NEAR(p.y, 1.0f, 1e-3f);
    EXPECT_NEAR(p.x, 0.1f, 1e-3f);
    t.Frames(7);
    EXPECT_TRUE(b->transform().position() == (hp::Vec3{0, 2, 0}));
}

TEST(MovingQueueMoves, LocalMoveThenItsNextAction) {
    BubbleTestScene t;
    Bubble* b = t.OnBoard(3, 3, 2);
    bool next = false;
    // The flag is a parameter because a coroutine copies its parameters into its own frame, while
    // captures stay in the lambda object.
    auto then = [](bool* flag) -> hp::Task {
        *flag = true;
        co_return;
    };
    // The task is created here but may not run before the move ends: ten frames are about 0.17 s
    // of the 0.3 s, twenty are past it.
    b->movingQueue->moveToLocal({0.5f, -1, 0}, 0.3f, {}, then(&next));
    t.Frames(10);
    EXPECT_FALSE(next);
    t.Frames(10);
    EXPECT_TRUE(next);
    EXPECT_TRUE(b->transform().localPosition == (hp::Vec3{0.5f, -1, 0}));
}

TEST(MovingQueueMoves, EasedMoveConvergesEvenWithoutATime) {
    BubbleTestScene t;
    Bubble* b = t.NewBubble(1);
    hp::GameObject* other = t.scene().CreateObject("Other");
    // The queue of one bubble moves another object here, so the sequence belongs to b while the
    // target has a life of its own. That is why the target may vanish in the middle of a move.
    b->movingQueue->StartSequence(b->movingQueue->MoveObject(other, {3, -2, 5}, 0));
    t.Frames(61);
    EXPECT_TRUE(other->transform.position() == (hp::Vec3{3, -2, 5}));
    t.Frames(1);
    EXPECT_EQ(b->movingQueue->sequenceCount, 0);
    // A target that goes away ends the move quietly.
    hp::GameObject* gone = t.scene().CreateObject("Gone");
    b->movingQueue->StartSequence(b->movingQueue->MoveObject(gone, {3, 0, 0}, 1));
    t.scene().Destroy(gone);
    t.Frames(3);
    EXPECT_EQ(b->movingQueue->sequenceCount, 0);
}

TEST(MovingQueueMoves, BoardCreepLandsOnItsDestination) {
    BubbleTestScene t;
    Bubble* b = t.NewBubble(1);
    b->gameObject()->transform.setPosition({0.2f, 1, 0});
    // The step is a fixed length per frame and not a duration. Seventeen steps bring y from 1 to 1
    // - 0.51 = 0.49 and nineteen to 0.43. That is 0.03 from the goal, so the next frame sets it
    // exactly.
    b->movingQueue->moveBubbleBoard({0.2f, 0.4f, 0}, -0.03f);
    t.Frames(16);  // seventeen steps of 0.03
    EXPECT_NEAR(b->transform().position().y, 0.49f, 1e-4f);
    t.Frames(2);
    EXPECT_NEAR(b->transform().position().y, 0.43f, 1e-4f);
    t.Frames(1);  // within 0.05: it lands
    EXPECT_TRUE(b->transform().position() == (hp::Vec3{0.2f, 0.4f, 0}));
}

TEST(MovingQueueMoves, SuckedInShrinksAndIsDestroyedAfterArriving) {
    BubbleTestScene t;
    LogLines log;
    Bubble* b = t.NewBubble(1);
    // The object and its bubble are destroyed at the end, so from then on only this reference may
    // be asked, not b.
    hp::Ref<hp::GameObject> obj(b->gameObject());
    b->gameObject()->transform.setPosition({0, 0, 0});
    b->movingQueue->SuckInto({1, 1, -1}, 1.0f);
    EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "MovingQueue 92: "), 1);
    // The depth jumps to the target's at once; only x and y are left to travel while the bubble
    // shrinks.
    EXPECT_FLOAT_EQ(b->transform().position().z, -1);
    t.Frames(15);
    EXPECT_LT(b->transform().localScale.x, 1.f);
    int frames = 0;
    while (!(b->transform().position() == hp::Vec3{1, 1, -1}) && frames++ < 60) t.Frames(1);
    // The limit keeps a move that never arrives from hanging the test. Destruction is then timed
    // from the arrival, about half a second later.
    ASSERT_LT(frames, 60);
    const double arrived = t.now();
    t.RunUntil(arrived, 0.48);
    EXPECT_NE(obj.get(), nullptr);
    t.RunUntil(arrived, 0.52);
    EXPECT_EQ(obj.get(), nullptr);
}

// A row of bubbles on the board, each linked to the next.
std::vector<Bubble*> Line(BubbleTestScene& t, int count, bool upwards) {
    std::vector<Bubble*> line;
    for (int i = 0; i < count; ++i) {
        // The flat line wraps every twelve bubbles and goes two rows down, so 60 bubbles fill five
        // rows. The end of one row is linked to the start of the next, which are far apart: the
        // wobble has to follow links, not nearness.
        Bubble* b = upwards ? t.OnBoard(5, i, 1) : t.OnBoard(i % 12, -(i / 12) * 2, 1);
        if (!line.empty()) BubbleTestScene::Link(line.back(), b);
        line.push_back(b);
    }
    return line;
}

int Wobbling(const std::vector<Bubble*>& bubbles) {
    int n = 0;
    for (Bubble* b : bubbles) n += b->animationRunning();
    return n;
}

TEST(HitWobble, ANeighbourSwingsOutAndBack) {
    BubbleTestScene t;
    Bubble* settled = t.OnBoard(4, 5, 2);
    Bubble* n = t.OnBoard(5, 5, 3);
    BubbleTestScene::Link(settled, n);
    const hp::Vec3 start = n->transform().localPosition;
    settled->PlayHitAnim(settled->transform().position());
    EXPECT_TRUE(n->animationRunning());
    float furthest = 0;
    for (int i = 0; i < 20; ++i) {
        t.Frames(1);
        // The swing is read once per frame and only its largest value is kept, which may just miss
        // the true peak. The tolerance of 0.01 allows for that; the expected push is about 0.124.
        furthest = std::max(furthest, n->transform().localPosition.x - start.x);
        EXPECT_NEAR(n->transform().localPosition.y, start.y, 1e-5f);  // straight outwards
    }
    // f = 0.15 + 1 / 0.43 pushes it f / 20 away.
    EXPECT_NEAR(furthest, (0.15f + 1 / 0.43f) / 20, 0.01f);
    EXPECT_FALSE(n->animationRunning());
    EXPECT_TRUE(n->transform().localPosition == start);
    EXPECT_FALSE(settled->animationRunning());
}

TEST(HitWobble, ReachesAtMostFiftyBubbles) {
    BubbleTestScene t;
    std::vector<Bubble*> line = Line(t, 60, false);
    line[0]->PlayHitAnim(line[0]->transform().position());
    // The settled bubble starts the wobble but does not take part, so the fifty are numbers 1 to
    // 50. With 60 in the line, it is the limit that stops the spread and not the end of the line.
    EXPECT_EQ(Wobbling(line), 50);
    EXPECT_FALSE(line[0]->animationRunning());
    EXPECT_TRUE(line[50]->animationRunning());
    EXPECT_FALSE(line[51]->animationRunning());
}

TEST(HitWobble, StopsEightRowsAboveTheLowestBubble) {
    // The board's lowest row, as the board last found it.
    for (int lowest : {0, 2}) {
        SCOPED_TRACE(lowest);
        BubbleTestScene t;
        t.board->lowestBubbleY = lowest;
        std::vector<Bubble*> column = Line(t, 13, true);  // rows 0 to 12
        column[0]->PlayHitAnim(column[0]->transform().position());
        // Rows up to lowest + 8 pass the wobble on; the next still wobbles,
        // the one after never hears of it.
        const size_t last = static_cast<size_t>(lowest) + 9;
        EXPECT_TRUE(column[last]->animationRunning());
        EXPECT_FALSE(column[last + 1]->animationRunning());
        EXPECT_EQ(Wobbling(column), lowest + 9);
    }
}

TEST(HitWobble, ARunningWobbleIsNotStartedAgain) {
    BubbleTestScene t;
    Bubble* first = t.OnBoard(4, 5, 2);
    Bubble* shared = t.OnBoard(5, 5, 3);
    Bubble* second = t.OnBoard(6, 5, 1);
    BubbleTestScene::Link(first, shared);
    BubbleTestScene::Link(shared, second);
    first->PlayHitAnim(first->transform().position());
    t.Frames(2);
    const hp::Vec3 midSwing = shared->transform().localPosition;
    EXPECT_EQ(shared->sequenceCount, 1);
    // The second hit reaches the shared bubble from the other side in mid-swing. It must neither
    // add a sequence nor move the bubble, since two wobbles would both write its position.
    second->PlayHitAnim(second->transform().position());
    EXPECT_EQ(shared->sequenceCount, 1);
    EXPECT_TRUE(shared->transform().localPosition == midSwing);
}

TEST(HitWobble, ABubbleMarkedToDieStopsWhereItIs) {
    BubbleTestScene t;
    Bubble* settled = t.OnBoard(4, 5, 2);
    Bubble* n = t.OnBoard(5, 5, 3);
    BubbleTestScene::Link(settled, n);
    settled->PlayHitAnim(settled->transform().position());
    t.Frames(2);
    // The sequence ends by itself at its next step and does not bring the bubble back to its cell,
    // so the position stays where the swing left it.
    n->markedToKill = true;
    const hp::Vec3 held = n->transform().localPosition;
    t.Frames(20);
    EXPECT_TRUE(n->transform().localPosition == held);
    EXPECT_TRUE(n->animationRunning());  // left set; a recycled bubble is reset
    EXPECT_EQ(n->sequenceCount, 0);
}

TEST(HitWobble, NoPushFromItsOwnPlace) {
    BubbleTestScene t;
    Bubble* settled = t.OnBoard(4, 5, 2);
    Bubble* n = t.OnBoard(5, 5, 3);
    BubbleTestScene::Link(settled, n);
    const hp::Vec3 start = n->transform().localPosition;
    // The hit point is the neighbour's own position, so there is no direction to push it in. It
    // has to stay put and not be left marked as wobbling.
    settled->PlayHitAnim(n->transform().position());
    t.Frames(3);
    EXPECT_TRUE(n->transform().localPosition == start);
    EXPECT_FALSE(n->animationRunning());
}

TEST(HitWobble, MoveToStopsTheWobbleAndGoes) {
    BubbleTestScene t;
    Bubble* settled = t.OnBoard(4, 5, 2);
    Bubble* n = t.OnBoard(5, 5, 3);
    BubbleTestScene::Link(settled, n);
    settled->PlayHitAnim(settled->transform().position());
    t.Frames(2);
    n->moveTo({0, 0, 0}, 0.2f);
    // If the wobble went on, it would keep writing the position against the move. Fourteen frames
    // cover the twelve steps of 0.2 s, and the bubble lands exactly.
    EXPECT_EQ(n->sequenceCount, 1);  // only the move
    t.Frames(14);
    EXPECT_TRUE(n->transform().position() == (hp::Vec3{0, 0, 0}));
}

}  // namespace
