#pragma once
// Where a cannon's bubble goes: the free cell nearest to the cannon, as a
// breadth-first walk over cells (inside the grid or not, full or empty) in
// the board's link order from the cannon's own cell finds it first. The
// board's cannons run it on the board's cells, the level generator's
// playouts on their model.
//
// The walk is not run cell by cell: in axial coordinates (q = x - floor(y/2),
// r = y) the link order is the same on every row, so the walk reaches the
// cells of one ring (one hex distance) in an order that is the same around
// every cell, and where it would first find a free cell is the free cell of
// smallest (distance, place in its ring). Only the rows that hold a free
// cell are looked at, nearest first, so one search costs a few rows
// whatever the board's height.
#include <cstdlib>
#include <limits>
#include <optional>

#include "board/FreeCells.hpp"
#include "leveldata/V2.hpp"

namespace BoardRules {

// Floor division by two, for negative rows too.
constexpr int HalfDown(int y) {
    return y >= 0 ? y / 2 : -((1 - y) / 2);
}

// The hex distance between two cells: the walk's step count.
constexpr int WalkDistance(V2 from, V2 to) {
    const int dq = (to.x - HalfDown(to.y)) - (from.x - HalfDown(from.y));
    const int dr = to.y - from.y;
    return (std::abs(dq) + std::abs(dr) + std::abs(dq + dr)) / 2;
}

// The place (0 first) of `to` among the cells the walk from `from` reaches
// after WalkDistance steps. The link order (left, upper left, upper right,
// right, lower right, lower left) makes every ring d start at the cell d
// steps left, take the cells above it on the left side and the lower-left
// side by turns, then the top side from the left, the upper-right side
// downwards, the right side downwards and the bottom side from the right.
constexpr int WalkRingPlace(V2 from, V2 to) {
    const int dq = (to.x - HalfDown(to.y)) - (from.x - HalfDown(from.y));
    const int dr = to.y - from.y;
    const int d = WalkDistance(from, to);
    if (d == 0) return 0;
    if (dq == -d) return dr == 0 ? 0 : (dr == d ? 2 * d - 1 : 2 * dr - 1);  // left side
    if (dr == d) return 3 * d - 1 + dq;                                     // top
    if (dq > 0 && dr >= 0) return 3 * d - 1 + dq;                           // upper right
    if (dq == d) return 4 * d - 1 - dr;                                     // right side
    if (dr == -d) return 6 * d - 1 - dq;                                    // bottom
    return -2 * dr;                                                         // lower left
}

// The first free cell of the walk from `from` (never `from` itself), or
// none within `farthest` steps. Every cell of a grid lies within `farthest`
// = its rows + its columns of any of its cells, so a walk that has gone
// that far has nothing left to find.
inline std::optional<V2> NearestFreeCell(V2 from, int farthest, const FreeCells& free) {
    const auto& rows = free.rows();
    std::optional<V2> best;
    int bestDistance = std::numeric_limits<int>::max();
    int bestPlace = 0;
    auto look = [&](int y, FreeCells::Mask mask) {
        for (int x = 0; x < HexGrid::COLUMNS; ++x) {
            if (!(mask >> x & 1u)) continue;
            const V2 c{x, y};
            const int d = WalkDistance(from, c);
            if (d == 0 || d > farthest || d > bestDistance) continue;
            const int place = WalkRingPlace(from, c);
            if (d < bestDistance || place < bestPlace) {
                best = c;
                bestDistance = d;
                bestPlace = place;
            }
        }
    };
    // Rows outwards from the cannon's own: a cell dy rows away is at least
    // dy steps away, so the search ends at the first row farther than the
    // best cell found.
    auto up = rows.lower_bound(from.y);
    auto down = up;
    bool upOpen = up != rows.end();
    bool downOpen = down != rows.begin();
    if (downOpen) --down;
    while (upOpen || downOpen) {
        const int upGap = upOpen ? up->first - from.y : std::numeric_limits<int>::max();
        const int downGap = downOpen ? from.y - down->first : std::numeric_limits<int>::max();
        const bool takeUp = upGap <= downGap;
        const int gap = takeUp ? upGap : downGap;
        if (gap > farthest || gap > bestDistance) break;
        if (takeUp) {
            look(up->first, up->second);
            upOpen = ++up != rows.end();
        } else {
            look(down->first, down->second);
            if (down == rows.begin())
                downOpen = false;
            else
                --down;
        }
    }
    return best;
}

}  // namespace BoardRules
