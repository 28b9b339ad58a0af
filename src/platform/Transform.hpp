#pragma once
// The position node of a scene object: local position (z is depth), local
// Euler rotation in degrees (z turns a sprite in the view plane) and local
// scale. World values are derived through the parents. Rotation composes
// about the view axis only, which is all a 2D game needs; x and y Euler
// angles are kept and summed but do not turn positions.
#include "platform/Vec.hpp"

namespace hp {

class GameObject;

class Transform final {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    GameObject* gameObject() const { return owner_; }
    Transform* parent() const;

    Vec3 localPosition;
    Vec3 localEulerAngles;
    Vec3 localScale{1, 1, 1};

    Vec3 position() const;
    void setPosition(Vec3 world);
    Vec3 eulerAngles() const;
    void setEulerAngles(Vec3 world);
    Vec3 lossyScale() const;
    // World position of a point given in this node's local space.
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

private:
    friend class GameObject;
    GameObject* owner_;
};

}  // namespace hp
