#pragma once
// What moved, changed or came and went between two frames' draw lists.
// Items are the same item when they are the same part of the same object;
// one that differs in anything (place, size, colour, order, what it shows,
// or the texture it was drawn with) marks both where it was and where it
// is. A pixel outside every marked rect is covered by the same unchanged
// items in the same order in both frames, so it needs no drawing.
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/DamageRegion.hpp"
#include "platform/DrawList.hpp"

namespace hp {

// How an item came out on screen: the pixels it may touch (empty when it
// draws nothing) and a token of what it was drawn with (a texture), so a
// picture drawn from a new raster counts as changed. An exact item is a
// straight copy whose pixels follow from these alone (the whole-pixel rect
// it lands on, its texture and tint): it has not changed while they have
// not, whatever its position did between two pixels.
struct PlacedItem {
    Rect bounds;
    uintptr_t look = 0;
    uint32_t tint = 0;
    bool exact = false;
    bool operator==(const PlacedItem&) const = default;
};

class FrameChanges final {
public:
    // `before` and `after` are two frames' items with their placements (the
    // same length as the items). Adds what changed to `region`.
    void Collect(const std::vector<DrawItem>& before, const std::vector<PlacedItem>& placedBefore,
                 const std::vector<DrawItem>& after, const std::vector<PlacedItem>& placedAfter,
                 DamageRegion& region);

private:
    struct Key {
        uint64_t creation;
        uint32_t part;
        uint32_t index;
        bool operator<(const Key& o) const {
            return creation != o.creation ? creation < o.creation : part < o.part;
        }
        bool Same(const Key& o) const { return creation == o.creation && part == o.part; }
    };
    static void Index(const std::vector<DrawItem>& items, std::vector<Key>& keys);
    // With equal placements: whether the item looks the same.
    static bool SameLook(const DrawItem& before, const DrawItem& after, const PlacedItem& placed);

    std::vector<Key> before_, after_;  // kept from frame to frame: no allocation
};

}  // namespace hp
