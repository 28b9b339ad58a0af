#pragma once
// Where the game is drawn in a window: portrait 9:16, as tall as the window
// and centred, with bars at the sides of a wider window; a window narrower
// than 9:16 (a tall phone) is used whole.
#include "platform/Camera.hpp"

namespace hp {

class PlayArea final {
public:
    PlayArea() = delete;
    static constexpr float kAspect = 9.f / 16.f;
    static Viewport Fit(float windowWidth, float windowHeight);
};

}  // namespace hp
