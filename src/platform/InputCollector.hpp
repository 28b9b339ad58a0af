#pragma once
// Gathers pointer and key events as they arrive and hands them out as one
// InputSnapshot per tick. A tick gets at most one edge per pointer: a press
// and a release that arrive between the same two ticks are handed out over
// two ticks, so no press is lost however short it was. A tick with nothing
// new reports held buttons and stationary touches. The window feeds it SDL's
// events and ScriptedInput its script, so the game cannot tell them apart.
#include <deque>
#include <map>

#include "platform/Input.hpp"

namespace hp {

class InputCollector final {
public:
    // Positions are window pixels, origin top-left.
    void MouseMove(Vec2 position);
    void MouseDown(Vec2 position);
    void MouseUp(Vec2 position);
    void TouchDown(int fingerId, Vec2 position);
    void TouchMove(int fingerId, Vec2 position);
    void TouchUp(int fingerId, Vec2 position);
    // The window lost the pointer (focus gone): touches end as Canceled and
    // the mouse button lets go without a release, so nothing counts as a
    // click or a shot.
    void CancelAll();
    void PressBack();
    void RequestQuit();
    // Steps scrolled (positive up), added up until the next tick.
    void Scroll(float steps);

    // The input of the next tick; consumes what it hands out.
    InputSnapshot NextTick();

private:
    enum class Edge { Down, Up, Cancel };
    float scroll_ = 0;
    struct PendingEdge {
        Edge edge;
        Vec2 position;
    };
    struct Pointer {
        Vec2 position;            // the latest known
        Vec2 reportedPosition;    // as last handed out
        bool down = false;        // as last handed out
        bool queuedDown = false;  // as it will be once the pending edges are out
        std::deque<PendingEdge> pending;
    };
    // The phase this tick, if any; advances the pointer's state.
    static bool Advance(Pointer& p, TouchPhase& phase, Vec2& position);
    static void Queue(Pointer& p, Edge edge, Vec2 position);

    Pointer mouse_;
    std::map<int, Pointer> touches_;  // by finger id, so touches come in a stable order
    bool back_ = false;
    bool quit_ = false;
};

}  // namespace hp
