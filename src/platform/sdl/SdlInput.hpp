#pragma once
// Turns SDL's events into the game's input: the left mouse button, fingers
// (SDL's ids mapped to small finger numbers, reused once free, positions in
// window pixels), Escape and the phone's back key, and closing the window.
// Events gather between ticks; each tick takes one snapshot, so when a
// display frame runs several ticks the first gets the events and the later
// ones see the buttons still held and the touches stationary.
#include <cstdint>
#include <map>

#include "platform/InputCollector.hpp"

union SDL_Event;

namespace hp {

class SdlInput final {
public:
    // Finger events come as fractions of the window; this turns them into pixels.
    void SetWindowSize(int width, int height);
    void HandleEvent(const SDL_Event& event);
    InputSnapshot NextTick() { return collector_.NextTick(); }

private:
    int FingerFor(int64_t sdlFinger, bool assign);
    Vec2 FingerPosition(float x, float y) const;

    InputCollector collector_;
    std::map<int64_t, int> fingers_;  // SDL finger id -> finger number
    int width_ = 1, height_ = 1;
};

}  // namespace hp
