/*
 * Gathers the pixel rectangles to redraw in a frame. Reset comes first, because Add clips to the
 * output size it stores. Each Add merges, limits the count and may switch to the whole output,
 * after which further rects are ignored until the next Reset.
 */
#include "platform/DamageRegion.hpp"

#include <cmath>
#include <limits>

namespace hp {

PixelRect PixelRect::Around(const Rect& r, int margin) {
    if (r.empty()) return {};
    // Far outside any output; keeps the casts in range.
    auto clampOut = [](float v) { return std::clamp(v, -1e7f, 1e7f); };
    // Rounding outward includes partly covered pixels: 1.2 to 3.5 becomes 1 to 4, or 0 to 5 with a
    // margin of 1.
    return {static_cast<int>(std::floor(clampOut(r.xMin))) - margin,
            static_cast<int>(std::floor(clampOut(r.yMin))) - margin,
            static_cast<int>(std::ceil(clampOut(r.xMax))) + margin,
            static_cast<int>(std::ceil(clampOut(r.yMax))) + margin};
}

void DamageRegion::Reset(int width, int height) {
    output_ = {0, 0, std::max(0, width), std::max(0, height)};
    rects_.clear();
    full_ = false;
}

void DamageRegion::AddAll() {
    rects_.clear();
    if (!output_.empty()) rects_.push_back(output_);
    full_ = true;
}

void DamageRegion::Add(PixelRect r) {
    if (full_) return;
    r = r.Intersect(output_);
    if (r.empty()) return;
    rects_.push_back(r);
    MergeTouching();
    while (rects_.size() > kMaxRects) MergeCheapestPair();
    // No two rects touch after merging, so no pixel counts twice. On a 100 x 100 output, more than
    // 6000 covered pixels selects the whole.
    long covered = 0;
    for (const PixelRect& d : rects_) covered += d.area();
    if (static_cast<double>(covered) > kFullShare * static_cast<double>(output_.area())) AddAll();
}

void DamageRegion::MergeTouching() {
    // The newest rect may join others, and the union may then reach more.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < rects_.size() && !merged; ++i)
            for (size_t j = i + 1; j < rects_.size(); ++j)
                if (rects_[i].Touches(rects_[j])) {
                    rects_[i] = rects_[i].Union(rects_[j]);
                    rects_.erase(rects_.begin() + static_cast<long>(j));
                    merged = true;
                    // The erase shifted the indices, so the scan starts over.
                    break;
                }
    }
}

void DamageRegion::MergeCheapestPair() {
    size_t bestI = 0, bestJ = 1;
    long bestGrowth = std::numeric_limits<long>::max();
    for (size_t i = 0; i < rects_.size(); ++i)
        for (size_t j = i + 1; j < rects_.size(); ++j) {
            // Extra pixels the union would draw: two 10 x 10 rects side by side with a gap of 10
            // give 300 - 200 = 100.
            const long growth =
                rects_[i].Union(rects_[j]).area() - rects_[i].area() - rects_[j].area();
            if (growth < bestGrowth) {
                bestGrowth = growth;
                bestI = i;
                bestJ = j;
            }
        }
    rects_[bestI] = rects_[bestI].Union(rects_[bestJ]);
    // bestJ is always above bestI, so the erase leaves the union in place.
    rects_.erase(rects_.begin() + static_cast<long>(bestJ));
    // The larger rect may now reach others.
    MergeTouching();
}

}  // namespace hp
