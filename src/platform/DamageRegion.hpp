#pragma once
// Where a frame must be drawn again, in whole output pixels: a few
// rectangles, merged as they are added (touching or overlapping ones become
// one; past kMaxRects the two whose union grows least). When they cover
// most of the output the whole output is drawn instead: one pass over
// every item costs less than many passes over parts of it.
#include <vector>

#include "platform/Rect.hpp"

namespace hp {

struct PixelRect {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 one past the last pixel

    bool empty() const { return x1 <= x0 || y1 <= y0; }
    long area() const { return empty() ? 0 : static_cast<long>(x1 - x0) * (y1 - y0); }
    bool Touches(const PixelRect& o) const {
        return x0 <= o.x1 && o.x0 <= x1 && y0 <= o.y1 && o.y0 <= y1;
    }
    bool Overlaps(const Rect& r) const {
        return x0 < r.xMax && r.xMin < x1 && y0 < r.yMax && r.yMin < y1;
    }
    PixelRect Union(const PixelRect& o) const {
        return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
    }
    PixelRect Intersect(const PixelRect& o) const {
        return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
    }
    // The whole pixels a rect touches, grown by `margin` pixels on each side.
    static PixelRect Around(const Rect& r, int margin = 0);
    bool operator==(const PixelRect&) const = default;
};

class DamageRegion final {
public:
    static constexpr size_t kMaxRects = 8;
    static constexpr double kFullShare = 0.6;  // of the output: drawn whole past this

    // Starts a frame's region over an output of this size, with nothing in it.
    void Reset(int width, int height);
    void AddAll();
    void Add(PixelRect r);

    bool empty() const { return rects_.empty(); }
    bool full() const { return full_; }
    const std::vector<PixelRect>& rects() const { return rects_; }
    PixelRect output() const { return output_; }

private:
    void MergeTouching();
    void MergeCheapestPair();

    PixelRect output_;
    std::vector<PixelRect> rects_;
    bool full_ = false;
};

}  // namespace hp
