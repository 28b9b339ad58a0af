/*
 * Compares two frames' draw lists and adds what differs to the damage region. Collect sorts each
 * list's keys by object and part through Index, then walks both in step; SameLook settles the
 * pairs whose placements match. The key arrays are members refilled by each call, so one instance
 * serves one call at a time.
 */
#include "platform/FrameChanges.hpp"

#include <algorithm>

namespace hp {
namespace {
// Linear filtering and SDL's rounding of a rect to whole pixels reach at
// most a pixel past the exact bounds; two keeps clear of both.
constexpr int kMargin = 2;
}  // namespace

bool FrameChanges::SameLook(const DrawItem& before, const DrawItem& after, const PlacedItem& placed) {
    // An exact item may drift between pixels: going from x 10.2 to 10.3 marks nothing while it
    // lands on the same pixels, so just order and clip are compared.
    if (!placed.exact) return before == after;
    return before.order == after.order && before.clipped == after.clipped &&
           (!after.clipped || before.clip == after.clip);
}

void FrameChanges::Index(const std::vector<DrawItem>& items, std::vector<Key>& keys) {
    keys.clear();
    for (size_t i = 0; i < items.size(); ++i)
        keys.push_back({items[i].order.creation, items[i].order.part, static_cast<uint32_t>(i)});
    std::sort(keys.begin(), keys.end());
}

void FrameChanges::Collect(const std::vector<DrawItem>& before,
                           const std::vector<PlacedItem>& placedBefore,
                           const std::vector<DrawItem>& after,
                           const std::vector<PlacedItem>& placedAfter, DamageRegion& region) {
    Index(before, before_);
    Index(after, after_);
    auto mark = [&](const PlacedItem& p) {
        if (!p.bounds.empty()) region.Add(PixelRect::Around(p.bounds, kMargin));
    };
    size_t i = 0, j = 0;
    while ((i < before_.size() || j < after_.size()) && !region.full()) {
        // With creation indexes 1, 2, 4 before and 2, 3, 4 after: 1 is gone, 2 and 4 are compared,
        // 3 is new.
        if (j == after_.size() || (i < before_.size() && before_[i] < after_[j])) {
            mark(placedBefore[before_[i++].index]);  // gone
        } else if (i == before_.size() || after_[j] < before_[i]) {
            mark(placedAfter[after_[j++].index]);  // new
        } else {
            const uint32_t b = before_[i++].index, a = after_[j++].index;
            if (placedBefore[b] == placedAfter[a] && SameLook(before[b], after[a], placedAfter[a]))
                continue;
            mark(placedBefore[b]);
            mark(placedAfter[a]);
        }
    }
}

}  // namespace hp
