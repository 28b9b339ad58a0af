#pragma once
// Keeps the world objects under its object inside a band of the screen: they
// are drawn only where they fall inside `canvasRect`, a rectangle on the
// 480x800 reference canvas (canvas units, origin at the centre, y up), so the
// band stays put on screen while the camera moves. The game's board keeps
// below the HUD this way.
#include <limits>

#include "platform/Component.hpp"
#include "platform/Rect.hpp"

namespace hp {

class WorldClip final : public ComponentOf<WorldClip> {
public:
    static constexpr float kOpen = std::numeric_limits<float>::max() / 4;
    Rect canvasRect{-kOpen, -kOpen, kOpen, kOpen};
};

}  // namespace hp
