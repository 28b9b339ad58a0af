/*
 * Turns a queued script into input, one step per tick. The building calls only append steps and
 * track in last_ where the script will leave the pointer; Next later takes one step, converts its
 * points to pixels and feeds the collector. Positions are therefore settled at playback, and
 * current_ holds the pixel position actually reached.
 */
#include "platform/ScriptedInput.hpp"

#include "platform/Camera.hpp"
#include "platform/Log.hpp"

namespace hp {

ScriptedInput& ScriptedInput::Press(Point p) {
    steps_.push_back({Kind::Press, p, p});
    last_ = p;
    return *this;
}

ScriptedInput& ScriptedInput::MoveTo(Point p, int ticks) {
    if (ticks < 1) ticks = 1;
    // The steps share one start and differ in t: from x 0 to 100 in 4 ticks, t is 0.25, 0.5, 0.75
    // and 1, giving 25, 50, 75 and 100. So last_ may change only after the loop.
    for (int i = 1; i <= ticks; ++i)
        steps_.push_back({Kind::Move, last_, p, static_cast<float>(i) / static_cast<float>(ticks)});
    last_ = p;
    return *this;
}

ScriptedInput& ScriptedInput::Release() {
    steps_.push_back({Kind::Release, last_, last_});
    return *this;
}

ScriptedInput& ScriptedInput::Wait(int ticks) {
    for (int i = 0; i < ticks; ++i) steps_.push_back({Kind::Idle, last_, last_});
    return *this;
}

ScriptedInput& ScriptedInput::Back() {
    steps_.push_back({Kind::Back, last_, last_});
    return *this;
}

ScriptedInput& ScriptedInput::Quit() {
    steps_.push_back({Kind::Quit, last_, last_});
    return *this;
}

// Returns false, leaving `out` untouched, only for a world point without a camera.
bool ScriptedInput::Resolve(const Point& p, const Camera* camera, Vec2& out) const {
    if (!p.world) {
        out = p.value;
        return true;
    }
    if (!camera) return false;
    out = camera->WorldToScreenPoint({p.value.x, p.value.y, 0});
    return true;
}

InputSnapshot ScriptedInput::Next(const Camera* camera) {
    if (!steps_.empty()) {
        Step step = steps_.front();
        steps_.pop_front();
        Vec2 from, to;
        // Both ends are converted afresh each tick, so a world drag follows a moving camera. A
        // skipped step has already left the queue and still uses its tick.
        if (!Resolve(step.from, camera, from) || !Resolve(step.to, camera, to)) {
            Log("Scripted input: a world point needs a camera; step skipped");
        } else {
            Vec2 at = from + (to - from) * step.t;
            const bool finger = source_ == Source::Finger;
            switch (step.kind) {
                case Kind::Press:
                    current_ = at;
                    if (finger) collector_.TouchDown(0, at);
                    collector_.MouseDown(at);
                    break;
                case Kind::Move:
                    current_ = at;
                    if (finger) collector_.TouchMove(0, at);
                    collector_.MouseMove(at);
                    break;
                // Lifts at the last pixel position played, not at the step's own point, so a
                // camera move since then does not shift the release.
                case Kind::Release:
                    if (finger) collector_.TouchUp(0, current_);
                    collector_.MouseUp(current_);
                    break;
                case Kind::Back:
                    collector_.PressBack();
                    break;
                case Kind::Quit:
                    collector_.RequestQuit();
                    break;
                case Kind::Idle:
                    break;
            }
        }
    }
    // Reached with an empty queue too, so the collector advances one tick on every call.
    return collector_.NextTick();
}

}  // namespace hp
