#pragma once
// Input from a script instead of a person: presses, drags and releases queued
// over ticks, for the headless runner, replays and tests. Each step is one
// tick and goes through the same InputCollector as the window's events, so a
// scripted finger gives exactly the snapshots a real one would: as a finger
// it fills the touch list and, as SDL does for the first finger, the mouse
// fields; as a mouse only the mouse fields.
#include <deque>

#include "platform/InputCollector.hpp"

namespace hp {

class Camera;

class ScriptedInput final {
public:
    enum class Source { Finger, Mouse };

    // A point in window pixels, or in world units that the camera converts
    // at the tick the point is used (the camera may move meanwhile).
    struct Point {
        Vec2 value;
        bool world = false;
        static Point Screen(Vec2 p) { return {p, false}; }
        static Point World(Vec2 p) { return {p, true}; }
    };

    explicit ScriptedInput(Source source = Source::Finger) : source_(source) {}

    ScriptedInput& Press(Point p);
    // Moves in a straight line from where the pointer is, one step a tick.
    ScriptedInput& MoveTo(Point p, int ticks = 1);
    ScriptedInput& Release();
    ScriptedInput& Wait(int ticks);
    ScriptedInput& Tap(Point p) { return Press(p).Release(); }
    ScriptedInput& Drag(Point from, Point to, int ticks) {
        return Press(from).MoveTo(to, ticks).Release();
    }
    ScriptedInput& Back();
    ScriptedInput& Quit();

    bool done() const { return steps_.empty(); }
    size_t pendingTicks() const { return steps_.size(); }

    // The next tick's input. World points are converted by the camera; with
    // no camera such a step is skipped with a log line.
    InputSnapshot Next(const Camera* camera);

private:
    enum class Kind { Press, Move, Release, Idle, Back, Quit };
    struct Step {
        Kind kind;
        Point from, to;  // a move goes from `from` to `to` by `t`
        float t = 1;
    };
    bool Resolve(const Point& p, const Camera* camera, Vec2& out) const;

    Source source_;
    std::deque<Step> steps_;
    Point last_;    // where the queued steps leave the pointer
    Vec2 current_;  // where the pointer is, in window pixels
    InputCollector collector_;
};

}  // namespace hp
