#pragma once
// The aim guide's probe result: where the probe stands, whether it hit, and
// the angle (degrees) it carries on with.
#include "platform/Vec.hpp"

struct CheckPos final {
    bool check = false;
    float angle = 0;
    hp::Vec3 position;

    CheckPos() = default;
    explicit CheckPos(hp::Vec3 pos, bool checkPos = false, float ang = 0)
        : check(checkPos), angle(ang), position(pos) {}
    bool operator==(const CheckPos&) const = default;
};
