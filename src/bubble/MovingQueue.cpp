/*
 * Moves and scales objects over several frames with coroutines. The public calls start a sequence,
 * which advances once per frame by the engine's delta time and usually snaps to the exact goal at
 * the end. Some calls stop the running sequences first so that two moves do not fight over one
 * transform, while moveTo starts alongside whatever is running. The sequences use the transform
 * cached in Awake, so Awake must have run before a move begins.
 */
#include "bubble/MovingQueue.hpp"

#include <cmath>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"

namespace {
// The sideways bend of an arc: rises to `manipulate` x the pingpong value
// and falls back, so a short move swings out by only a fraction of it.
hp::Vec3 Arc(hp::Vec3 manipulate, float elapsed, float length) {
    // With a duration of 0.6 the callers pass a length of 0.3, so the bend peaks at 0.3 of
    // `manipulate` halfway and is back to zero at the end.
    return hp::Vec3::Lerp({}, manipulate, hp::Clamp01(hp::PingPong(elapsed, length)));
}
// A zero or negative duration counts as finished, which avoids the division and sends the move to
// its end at once.
float Fraction(float elapsed, float duration) {
    return duration > 0 ? elapsed / duration : 1.f;
}
}  // namespace

void MovingQueue::Awake() {
    _transform = &transform();
}

void MovingQueue::moveTo(hp::Vec3 destination, float duration, hp::Vec3 manipulate, hp::Task,
                         float delayTime) {
    StartSequence(tweenTo(destination, duration, manipulate, hp::Task{}, delayTime));
}

hp::Task MovingQueue::tweenTo(hp::Vec3 destination, float duration, hp::Vec3 manipulate, hp::Task,
                              float delayTime) {
    if (delayTime > 0) co_await hp::WaitSeconds{delayTime};
    // Read after the delay, so the move starts from where the object is by then.
    const hp::Vec3 start = _transform->position();
    float elapsed = 0;
    // Ends on arrival or when time is up, whichever comes first; the line after the loop closes
    // the remaining gap.
    while (hp::Vec3::Distance(_transform->position(), destination) >= 0.05f && elapsed < duration) {
        elapsed += engine().clock.deltaTime;
        hp::Vec3 base = hp::Vec3::Lerp(start, destination, Fraction(elapsed, duration));
        _transform->setPosition(base + Arc(manipulate, elapsed, duration * 0.5f));
        co_await hp::NextFrame{};
    }
    _transform->setPosition(destination);
}

hp::Task MovingQueue::MoveObject(hp::GameObject* obj, hp::Vec3 dest, float t, float epsilon) {
    // The object may go while this runs: reach it through a reference.
    hp::Ref<hp::GameObject> target(obj);
    const float rate = t > 0 ? 1.f / t : 1.f;
    float i = 0;
    while (hp::GameObject* o = target.get()) {
        hp::Vec3 p = o->transform.position();
        if (std::fabs(p.x - dest.x) < epsilon && std::fabs(p.y - dest.y) < epsilon) break;
        i += engine().clock.deltaTime * rate;
        // Blends from the current position with a growing factor, so the object speeds up. With t
        // = 1 and frames of 0.1, the first step leaves 90 percent of the way and the second 72.
        o->transform.setPosition(hp::Vec3::Lerp(p, dest, i));
        co_await hp::NextFrame{};
    }
    // Looked up again because the loop also ends when the object is gone.
    hp::GameObject* o = target.get();
    if (!o) co_return;
    o->transform.setPosition(dest);
    co_await hp::NextFrame{};
}

void MovingQueue::moveBubbleBoard(hp::Vec3 destination, float jump) {
    StopAllSequences();
    StartSequence(tweenBubbleBoard(destination, jump));
}

// Only y changes, so x and z must already match the destination and `jump` must point towards it,
// in steps small enough to land within 0.05.
hp::Task MovingQueue::tweenBubbleBoard(hp::Vec3 destination, float jump) {
    while (hp::Vec3::Distance(_transform->position(), destination) >= 0.05f) {
        hp::Vec3 p = _transform->position();
        p.y += jump;
        _transform->setPosition(p);
        co_await hp::NextFrame{};
    }
    _transform->setPosition(destination);
}

void MovingQueue::moveToLocal(hp::Vec3 destination, float duration, hp::Vec3 manipulate,
                              hp::Task nextAction) {
    StopAllSequences();
    StartSequence(tweenToLocal(destination, duration, manipulate, std::move(nextAction)));
}

hp::Task MovingQueue::tweenToLocal(hp::Vec3 destination, float duration, hp::Vec3 manipulate,
                                   hp::Task nextAction) {
    const hp::Vec3 start = _transform->localPosition;
    float elapsed = 0;
    while (hp::Vec3::Distance(_transform->localPosition, destination) >= 0.05f &&
           elapsed < duration) {
        elapsed += engine().clock.deltaTime;
        hp::Vec3 base = hp::Vec3::Lerp(start, destination, Fraction(elapsed, duration));
        _transform->localPosition = base + Arc(manipulate, elapsed, duration * 0.5f);
        co_await hp::NextFrame{};
    }
    _transform->localPosition = destination;
    // Runs only after the final snap; if this sequence is stopped earlier, the follow-up is not
    // started.
    if (nextAction.valid()) StartSequence(std::move(nextAction));
}

void MovingQueue::SuckInto(hp::Vec3 destination, float duration, hp::Vec3 manipulate, hp::Task) {
    StopAllSequences();
    StartSequence(SuckInto1(destination, duration, manipulate, hp::Task{}));
    // Shrinking is timed to finish half a second before the travel: a duration of 1.2 gives 0.7.
    StartSequence(ScaleTo({0, 0, 0}, duration - 0.5f));
}

hp::Task MovingQueue::SuckInto1(hp::Vec3 destination, float duration, hp::Vec3 manipulate,
                                hp::Task) {
    hp::Vec3 p = _transform->position();
    p.z -= 1;
    _transform->setPosition(p);
    float elapsed = 0;
    while (hp::Vec3::Distance(_transform->position(), destination) >= 0.01f) {
        elapsed += engine().clock.deltaTime;
        hp::Vec3 next =
            hp::Vec3::Lerp(_transform->position(), destination, Fraction(elapsed, duration));
        _transform->setPosition(next + Arc(manipulate, elapsed, duration));
        co_await hp::NextFrame{};
    }
    _transform->setPosition(destination);
    // The owner is destroyed half a second after arrival, so callers must not keep using it.
    scene().Destroy(gameObject(), 0.5f);
}

hp::Task MovingQueue::ScaleTo(hp::Vec3 scale, float duration) {
    hp::Log("MovingQueue 92: ");
    const hp::Vec3 start = _transform->localScale;
    float elapsed = 0;
    // Stops once x drops below 0.1 without snapping to `scale`, so the target's x has to be below
    // 0.1. Going from 1 to 0 over 0.7 seconds, that happens just after 0.63.
    while (_transform->localScale.x >= 0.1f) {
        elapsed += engine().clock.deltaTime;
        _transform->localScale = hp::Vec3::Lerp(start, scale, Fraction(elapsed, duration));
        co_await hp::NextFrame{};
    }
}
