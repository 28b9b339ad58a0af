#pragma once
// One snapshot of the player's input per tick, read by the game: the mouse
// (position in window pixels, primary button down/held/up this tick), the
// touches with their phases, the back key (Escape on the desktop, the
// phone's back button) and scrolling by the wheel or the keys. The window fills it from SDL events; the headless
// runner, replays and tests fill it from a script: the game cannot tell.
#include <vector>

#include "platform/Vec.hpp"

namespace hp {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;  // window pixels, origin top-left
    TouchPhase phase = TouchPhase::Began;
};

struct InputSnapshot {
    Vec2 mousePosition;  // window pixels, origin top-left
    bool mouseDown = false;  // the primary button went down this tick
    bool mouseHeld = false;  // the primary button is held
    bool mouseUp = false;    // the primary button went up this tick
    std::vector<Touch> touches;
    bool backPressed = false;
    bool quitRequested = false;
    // Steps scrolled this tick: the wheel's notches, one an arrow key and
    // four a page key; positive away from the player (up the content).
    float scroll = 0;

    bool operator==(const InputSnapshot&) const = default;
};

inline bool operator==(const Touch& a, const Touch& b) {
    return a.fingerId == b.fingerId && a.position == b.position && a.phase == b.phase;
}

}  // namespace hp
