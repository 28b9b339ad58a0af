#pragma once
// An orthographic camera: a fixed visible height (orthographicSize is half
// of it, in world units); the visible width follows the play area's aspect.
// Converts window points to world points and back.
#include "platform/Component.hpp"
#include "platform/Vec.hpp"

namespace hp {

// The part of the window the game is drawn in (kept portrait, pillar-boxed
// in a wide window), in window pixels.
struct Viewport {
    float x = 0, y = 0, width = 480, height = 800;
    float aspect() const { return height > 0 ? width / height : 0.6f; }
};

class Camera final : public ComponentOf<Camera> {
public:
    float orthographicSize = 5;
    Color backgroundColor = Color::Rgba8(40, 60, 90);

    float halfWidth() const;
    Vec3 ScreenToWorldPoint(Vec2 screen) const;
    Vec2 WorldToScreenPoint(Vec3 world) const;
    // Where the world is drawn: the play area, less the engine's bottom
    // reserve (same shape, centred, at the top).
    Viewport viewport() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace hp
