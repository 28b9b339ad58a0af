/*
 * Converts between a node's local values and world values by climbing the owners' parent chain on
 * each call. Nothing is cached, so a change to an ancestor shows at the next read.
 */
#include "platform/Transform.hpp"

#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/Maths.hpp"

namespace hp {
Transform* Transform::parent() const {
    GameObject* p = owner_->parent();
    return p ? &p->transform : nullptr;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
    // Scale, then turn, then move; InverseTransformPoint undoes these in reverse, so change both
    // together. With scale 2, z 180 and position (5, 0), local (1, 0) becomes (2, 0), (-2, 0),
    // then (3, 0).
    Vec3 scaled{local.x * localScale.x, local.y * localScale.y, local.z * localScale.z};
    Vec3 inParent = RotateZ(scaled, localEulerAngles.z) + localPosition;
    const Transform* p = parent();
    return p ? p->TransformPoint(inParent) : inParent;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const {
    const Transform* p = parent();
    Vec3 inParent = p ? p->InverseTransformPoint(world) : world;
    Vec3 v = RotateZ(inParent - localPosition, -localEulerAngles.z);
    // An axis scaled to 0 has no inverse; it yields 0 rather than infinity or NaN.
    auto div = [](float a, float b) { return b == 0 ? 0.f : a / b; };
    return {div(v.x, localScale.x), div(v.y, localScale.y), div(v.z, localScale.z)};
}

Vec3 Transform::position() const {
    // Starts at the parent because localPosition is already in its space; this node's own scale
    // and rotation don't move it.
    const Transform* p = parent();
    return p ? p->TransformPoint(localPosition) : localPosition;
}

void Transform::setPosition(Vec3 world) {
    const Transform* p = parent();
    localPosition = p ? p->InverseTransformPoint(world) : world;
}

Vec3 Transform::eulerAngles() const {
    const Transform* p = parent();
    return p ? p->eulerAngles() + localEulerAngles : localEulerAngles;
}

void Transform::setEulerAngles(Vec3 world) {
    const Transform* p = parent();
    // World 90 under a parent at 30 stores 60. Angles are not wrapped to 0..360.
    localEulerAngles = p ? world - p->eulerAngles() : world;
}

Vec3 Transform::lossyScale() const {
    const Transform* p = parent();
    if (!p) return localScale;
    Vec3 ps = p->lossyScale();
    return {ps.x * localScale.x, ps.y * localScale.y, ps.z * localScale.z};
}

}  // namespace hp
