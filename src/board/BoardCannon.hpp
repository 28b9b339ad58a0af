#pragma once
// Where a cannon's bubble goes: the free cell nearest to the cannon, found by
// a breadth-first walk over cells (inside the grid or not, full or empty) in
// the board's link order from the cannon's own cell. The board's cannons run
// it on the board's cells, the level generator's playouts on their model.
#include <optional>
#include <vector>

#include "board/HexGrid.hpp"
#include "leveldata/V2.hpp"

namespace BoardRules {

// The first cell of the walk from `from` for which `isFree(cell)` holds, or
// none within `farthest` steps. Every cell of a grid lies within
// `farthest` = its rows + its columns of any of its cells, so a walk that
// has gone that far has nothing left to find (a full board) and stops there.
template <class IsFree>
std::optional<V2> NearestFreeCell(V2 from, int farthest, IsFree&& isFree) {
    const int half = farthest + 1;
    const int width = 2 * half + 1;
    std::vector<char> seen(static_cast<size_t>(width) * width, 0);
    auto mark = [&](V2 c) {
        char& s = seen[static_cast<size_t>(c.y - from.y + half) * width +
                       static_cast<size_t>(c.x - from.x + half)];
        const bool fresh = s == 0;
        s = 1;
        return fresh;
    };

    struct Step {
        V2 cell;
        int layer;
    };
    std::vector<Step> list{{from, 0}};
    mark(from);
    for (size_t i = 0; i < list.size(); ++i) {
        const Step at = list[i];
        if (at.layer >= farthest) return std::nullopt;
        for (int k = 0; k < 6; ++k) {
            const V2 n = HexGrid::Neighbour(at.cell.x, at.cell.y, k);
            if (!mark(n)) continue;
            list.push_back({n, at.layer + 1});
            if (isFree(n)) return n;
        }
    }
    return std::nullopt;
}

}  // namespace BoardRules
