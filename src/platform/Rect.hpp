#pragma once
// An axis-aligned rectangle by its two corners; the same in canvas units
// (y up) and in pixels (y down).
#include <algorithm>

#include "platform/Vec.hpp"

namespace hp {

struct Rect {
    float xMin = 0, yMin = 0, xMax = 0, yMax = 0;

    static Rect FromCenter(Vec2 center, Vec2 size) {
        return {center.x - size.x / 2, center.y - size.y / 2, center.x + size.x / 2,
                center.y + size.y / 2};
    }
    float width() const { return xMax - xMin; }
    float height() const { return yMax - yMin; }
    bool empty() const { return !(xMax > xMin && yMax > yMin); }
    bool Contains(Vec2 p) const { return p.x >= xMin && p.x <= xMax && p.y >= yMin && p.y <= yMax; }
    bool Overlaps(const Rect& o) const {
        return xMin < o.xMax && o.xMin < xMax && yMin < o.yMax && o.yMin < yMax;
    }
    Rect Intersect(const Rect& o) const {
        return {std::max(xMin, o.xMin), std::max(yMin, o.yMin), std::min(xMax, o.xMax),
                std::min(yMax, o.yMax)};
    }
    bool operator==(const Rect&) const = default;
};

}  // namespace hp
