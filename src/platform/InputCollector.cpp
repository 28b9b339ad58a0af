/*
 * Turns events into one snapshot a tick. Event calls update a pointer's latest position and queue
 * its presses and releases; NextTick takes at most one queued edge from each pointer through
 * Advance, then hands out and clears the back, quit and scroll input. A pointer's queuedDown runs
 * ahead of its down: the first follows what was queued, the second what was handed out.
 */
#include "platform/InputCollector.hpp"

namespace hp {

void InputCollector::Queue(Pointer& p, Edge edge, Vec2 position) {
    // Edges that do not change the state (a release with no press, as when
    // the press happened outside the window) are dropped here.
    const bool wantDown = edge == Edge::Down;
    // Compared with the state after the whole queue, so down, up, down between two ticks queues
    // three edges.
    if (p.queuedDown == wantDown) return;
    p.queuedDown = wantDown;
    p.pending.push_back({edge, position});
}

void InputCollector::MouseMove(Vec2 position) {
    mouse_.position = position;
}

void InputCollector::MouseDown(Vec2 position) {
    mouse_.position = position;
    Queue(mouse_, Edge::Down, position);
}

void InputCollector::MouseUp(Vec2 position) {
    mouse_.position = position;
    Queue(mouse_, Edge::Up, position);
}

void InputCollector::TouchDown(int fingerId, Vec2 position) {
    Pointer& p = touches_[fingerId];
    p.position = position;
    Queue(p, Edge::Down, position);
}

void InputCollector::TouchMove(int fingerId, Vec2 position) {
    auto it = touches_.find(fingerId);
    // A move for an unknown finger is ignored: only a press creates a touch.
    if (it != touches_.end()) it->second.position = position;
}

void InputCollector::TouchUp(int fingerId, Vec2 position) {
    auto it = touches_.find(fingerId);
    if (it == touches_.end()) return;
    it->second.position = position;
    Queue(it->second, Edge::Up, position);
}

void InputCollector::CancelAll() {
    // Queue drops the cancel for a pointer that is already up.
    Queue(mouse_, Edge::Cancel, mouse_.position);
    for (auto& [id, p] : touches_) Queue(p, Edge::Cancel, p.position);
}

void InputCollector::PressBack() {
    back_ = true;
}
void InputCollector::RequestQuit() {
    quit_ = true;
}
void InputCollector::Scroll(float steps) {
    scroll_ += steps;
}

bool InputCollector::Advance(Pointer& p, TouchPhase& phase, Vec2& position) {
    if (!p.pending.empty()) {
        PendingEdge e = p.pending.front();
        p.pending.pop_front();
        // An edge is reported where it happened; a later move shows as
        // Moved in the next tick.
        position = e.position;
        p.down = e.edge == Edge::Down;
        phase = e.edge == Edge::Down ? TouchPhase::Began
                : e.edge == Edge::Up ? TouchPhase::Ended
                                     : TouchPhase::Canceled;
    } else if (p.down) {
        // A press at (5,5) and a move to (9,5) before the same tick come out as Began at (5,5),
        // Moved at (9,5), then Stationary.
        position = p.position;
        phase = position == p.reportedPosition ? TouchPhase::Stationary : TouchPhase::Moved;
    } else {
        return false;
    }
    p.reportedPosition = position;
    return true;
}

InputSnapshot InputCollector::NextTick() {
    InputSnapshot s;
    TouchPhase phase{};
    Vec2 position;
    if (Advance(mouse_, phase, position)) {
        s.mousePosition = position;
        s.mouseDown = phase == TouchPhase::Began;
        s.mouseUp = phase == TouchPhase::Ended;
    } else {
        s.mousePosition = mouse_.position;
    }
    // Read after Advance, so it is true on the press tick and false on the release tick.
    s.mouseHeld = mouse_.down;
    for (auto it = touches_.begin(); it != touches_.end();) {
        Pointer& p = it->second;
        if (Advance(p, phase, position)) s.touches.push_back({it->first, position, phase});
        // A finger that has ended and has nothing more to say is forgotten.
        if (!p.down && p.pending.empty())
            it = touches_.erase(it);
        else
            ++it;
    }
    s.backPressed = back_;
    s.quitRequested = quit_;
    s.scroll = scroll_;
    // Two back presses between ticks count as one, while scroll steps add up.
    back_ = quit_ = false;
    scroll_ = 0;
    return s;
}

}  // namespace hp
