/*
 * Both conversions go through the same reduced viewport, which keeps them inverse in x and y.
 * Enabling and disabling maintain the engine's main camera pointer.
 */
#include "platform/Camera.hpp"

#include <algorithm>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"

namespace hp {

Viewport Camera::viewport() const {
    const Viewport& v = engine().viewport;
    const float keep = 1 - std::clamp(engine().bottomReserve, 0.f, 0.5f);
    if (keep >= 1) return v;
    // Both sides shrink by one factor, so the aspect holds: 480 x 800 with a reserve of 0.1
    // becomes 432 x 720, moved right by 24.
    return {v.x + v.width * (1 - keep) / 2, v.y, v.width * keep, v.height * keep};
}

float Camera::halfWidth() const { return orthographicSize * viewport().aspect(); }

Vec3 Camera::ScreenToWorldPoint(Vec2 s) const {
    const Viewport v = viewport();
    Vec3 c = transform().position();
    float u = (s.x - v.x) / v.width - 0.5f;   // -0.5 .. 0.5 across the play area
    float w = 0.5f - (s.y - v.y) / v.height;  // window y grows downwards
    return {c.x + u * 2 * halfWidth(), c.y + w * 2 * orthographicSize, 0};
}

Vec2 Camera::WorldToScreenPoint(Vec3 p) const {
    const Viewport v = viewport();
    Vec3 c = transform().position();
    float u = (p.x - c.x) / (2 * halfWidth()) + 0.5f;
    float w = 0.5f - (p.y - c.y) / (2 * orthographicSize);
    return {v.x + u * v.width, v.y + w * v.height};
}

void Camera::OnEnable() {
    // The first camera enabled stays main; a later one does not replace it.
    if (!engine().mainCamera) engine().mainCamera = this;
}
void Camera::OnDisable() {
    if (engine().mainCamera == this) engine().mainCamera = nullptr;
}

}  // namespace hp
