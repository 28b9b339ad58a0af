// A bubble's motion: the shot's flight with its wall bounces, the short arc
// moves between shooter slots, and the hit wobble around a settled shot.
#include <algorithm>
#include <cmath>
#include <vector>

#include "board/BoardGeometry.hpp"
#include "board/BubbleBoard.hpp"
#include "bubble/Bubble.hpp"
#include "bubble/MovingQueue.hpp"
#include "level/LevelContext.hpp"
#include "level/LevelRun.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Maths.hpp"

namespace {
constexpr size_t kWobbleCap = 50;  // bubbles per settled shot
constexpr float kWobbleRows = 8;   // rows above the lowest bubble
constexpr float kWobbleForce = 0.15f;

// Turns v about the back axis (0, 0, -1) by `degrees`.
hp::Vec3 RotateAboutBack(hp::Vec3 v, float degrees) {
    // The axis points down -z, so the angle changes sign against a turn about +z: 90 degrees takes
    // (1, 0, 0) to (0, -1, 0).
    const float r = -degrees * hp::kDeg2Rad;
    const float c = hp::Cos(r), s = hp::Sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c, v.z};
}

bool Holds(const std::vector<Bubble*>& list, const Bubble* b) {
    return std::find(list.begin(), list.end(), b) != list.end();
}
}  // namespace

hp::Task Bubble::Move() {
    while (isMoving) {
        // The whole velocity is added each frame with no frame time, so it counts as distance per
        // frame.
        hp::Vec3 pos = m_transform->position() + hp::Vec3{velocity.x, velocity.y, 0};
        m_transform->setPosition(pos);
        const int code = motionDelegate ? motionDelegate(pos, this) : 0;
        if (code == 1 || code == 2) {
            LevelContext& level = LevelContext::Of(*this);
            // Put x back on the wall line before turning the velocity; left past it, the next
            // frame could report the same wall and turn the shot again.
            pos.x = BoardRules::WallLine(code, level.LeftWall, level.RightWall,
                                         level.BUBBLE_RADIUS);
            m_transform->setPosition(pos);
            level.Sound("Bounce");
            level.events.bounce.Emit({pos.x, pos.y, false});
            velocity.x = -velocity.x;
            if (LevelRun* run = level.run) run->BouncedAt(pos);
        }
        co_await hp::NextFrame{};
    }
}

void Bubble::moveTo(hp::Vec3 destination, float duration, hp::Vec3 manipulate) {
    StopAllSequences();
    StartSequence(tweenTo(destination, duration, manipulate));
}

// Without a queue the bubble jumps to the destination, and duration and manipulate have no effect.
hp::Task Bubble::tweenTo(hp::Vec3 destination, float duration, hp::Vec3 manipulate) {
    isMoving = true;
    if (movingQueue)
        co_await movingQueue->tweenTo(destination, duration, manipulate, hp::Task{}, 0);
    else
        m_transform->setPosition(destination);
    isMoving = false;
}

// Walks the links breadth first from the settled shot, which is in seen from the start and so
// doesn't wobble itself. The sequences it starts share one table.
void Bubble::PlayHitAnim(hp::Vec3 newBallPos) {
    auto table = std::make_shared<std::vector<Bubble*>>();
    table->reserve(kWobbleCap);
    std::vector<Bubble*> queue{this};
    std::vector<Bubble*> seen{this};
    // The board's lowest row, as the board last found it.
    const BubbleBoard* board = LevelContext::Of(*this).board;
    for (size_t i = 0; i < queue.size(); ++i) {
        Bubble* q = queue[i];
        // This stops the spread, not the wobble: with the lowest row at 2, a bubble in row 11 is
        // started from row 10 but passes nothing on.
        if (board && q->_positionY - board->lowestBubbleY > kWobbleRows) continue;
        for (Bubble* n : q->linkedBubbles) {
            if (!n || Holds(seen, n) || Holds(*table, n)) continue;
            // animStarted is the settled shot's flag; a neighbour's own flag is tested in
            // PlayHitAnimCorStart. The neighbour joins the queue even if refused there, so the
            // walk goes on through bubbles already wobbling.
            if (table->size() >= kWobbleCap || animStarted) continue;
            n->PlayHitAnimCorStart(newBallPos, kWobbleForce, table);
            queue.push_back(n);
            seen.push_back(n);
        }
    }
}

void Bubble::PlayHitAnimCorStart(hp::Vec3 newBallPos, float force,
                                 std::shared_ptr<std::vector<Bubble*>> animTable) {
    // A second wobble would take a displaced position as its rest position and leave the bubble
    // there.
    if (animStarted) return;
    StartSequence(PlayHitAnimCor(newBallPos, force, std::move(animTable)));
}

hp::Task Bubble::PlayHitAnimCor(hp::Vec3 newBallPos, float force,
                                std::shared_ptr<std::vector<Bubble*>> animTable) {
    animStarted = true;
    animTable->push_back(this);
    co_await hp::NextFixedStep{};
    if (markedToKill) co_return;

    const hp::Vec3 here = m_transform->position();
    const float d = hp::Vec3::Distance(here, newBallPos);
    // Closer bubbles go further and faster: at d = 0.5, f is 2.15, the push 0.1075 and the speed
    // 10.75, so each leg takes about 0.09 s.
    const float f = force + 1.f / d;
    hp::Transform* parent = m_transform->parent();
    if (!parent) {
        animStarted = false;
        co_return;
    }
    // Push outwards in the parent's frame: undo the turn of the parent's parent.
    hp::Transform* outer = parent->parent();
    const float turn = outer ? outer->eulerAngles().z : 0.f;
    const hp::Vec3 dir = hp::Vec3::Normalize(RotateAboutBack(here - newBallPos, turn));
    const hp::Vec3 start = m_transform->localPosition;
    const hp::Vec3 target = start + dir * (f / 20.f);
    if (std::isnan(target.x) || std::isnan(target.y)) {
        // d was 0: nothing to push away from.
        m_transform->localPosition = start;
        animStarted = false;
        co_return;
    }
    const float speed = 5.f * f;
    const hp::Clock& clock = engine().clock;

    // Kept as a double so that the subtraction comes before the narrowing to float.
    double t0 = clock.time;
    float c = 0;
    do {
        co_await hp::EndOfFrame{};
        c = static_cast<float>(clock.time - t0) * speed;
        // A falling or dying bubble is left where it is, so the wobble doesn't pull against its
        // fall.
        if (falling || markedToKill) co_return;
        m_transform->localPosition = hp::Vec3::Lerp(start, target, c);
    } while (c < 1);

    const hp::Vec3 last = m_transform->localPosition;
    t0 = clock.time;
    do {
        co_await hp::EndOfFrame{};
        c = static_cast<float>(clock.time - t0) * speed;
        if (falling || markedToKill) co_return;
        m_transform->localPosition = hp::Vec3::Lerp(last, start, c);
    } while (c < 1);

    // Set exactly, so repeated hits can't drift the bubble off its slot.
    m_transform->localPosition = start;
    animStarted = false;
}
