/*
 * Converts between window pixels and canvas units, and expresses objects relative to their canvas
 * root. Size and both point conversions go through Scale, so they agree on one factor and undo
 * each other. RootOf climbs the parents to the root that the three relative measures then take as
 * their first argument.
 */
#include "platform/ui/CanvasSpace.hpp"

#include <algorithm>

#include "platform/GameObject.hpp"
#include "platform/Sprite.hpp"

namespace hp {

float CanvasSpace::Scale(const Viewport& vp) {
    // The tighter axis decides: a 960x800 play area gives min(2, 1) = 1, so Size reports 960x800
    // units.
    float s = std::min(vp.width / Canvas::kReferenceWidth, vp.height / Canvas::kReferenceHeight);
    // An empty play area would otherwise make the callers divide by zero.
    return s > 0 ? s : 1;
}

Vec2 CanvasSpace::Size(const Viewport& vp) {
    float s = Scale(vp);
    return {vp.width / s, vp.height / s};
}

Vec2 CanvasSpace::WindowToCanvas(const Viewport& vp, Vec2 w) {
    float s = Scale(vp);
    // Window y grows downwards and canvas y upwards, hence the swapped subtraction.
    return {(w.x - vp.x - vp.width / 2) / s, (vp.y + vp.height / 2 - w.y) / s};
}

Vec2 CanvasSpace::CanvasToWindow(const Viewport& vp, Vec2 c) {
    float s = Scale(vp);
    return {vp.x + vp.width / 2 + c.x * s, vp.y + vp.height / 2 - c.y * s};
}

const GameObject* CanvasSpace::RootOf(const GameObject& obj) {
    for (const GameObject* o = &obj; o; o = o->parent())
        if (auto* c = o->GetComponent<Canvas>(); c && c->enabled()) return o;
    return nullptr;
}

const Canvas* CanvasSpace::CanvasOf(const GameObject& obj) {
    const GameObject* root = RootOf(obj);
    return root ? root->GetComponent<Canvas>() : nullptr;
}

Vec3 CanvasSpace::PositionIn(const GameObject& root, const GameObject& obj) {
    if (&root == &obj) return {};
    return root.transform.InverseTransformPoint(obj.transform.position());
}

Vec3 CanvasSpace::ScaleIn(const GameObject& root, const GameObject& obj) {
    Vec3 s = obj.transform.lossyScale();
    Vec3 r = root.transform.lossyScale();
    // A root flattened to zero on an axis leaves the object's own scale there.
    auto div = [](float a, float b) { return b == 0 ? a : a / b; };
    return {div(s.x, r.x), div(s.y, r.y), div(s.z, r.z)};
}

float CanvasSpace::RotationIn(const GameObject& root, const GameObject& obj) {
    return obj.transform.eulerAngles().z - root.transform.eulerAngles().z;
}

}  // namespace hp
