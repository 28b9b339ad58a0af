#pragma once
// The six neighbour cells of a grid cell. Odd rows sit half a column to the
// right, so the diagonal neighbours of an odd row are one column further
// right than those of an even row.
#include <cmath>

#include "leveldata/V2.hpp"

class HexGrid final {
public:
    HexGrid() = delete;

    static constexpr int COLUMNS = 12;

    // 1 on odd rows (negative rows too), 0 on even rows.
    static constexpr int Shift(int y) { return y & 1; }

    // Neighbours in link order: left, upper left, upper right, right,
    // lower right, lower left.
    static constexpr V2 Neighbour(int x, int y, int i) {
        const int p = Shift(y);
        switch (i) {
            case 0:
                return {x - 1, y};
            case 1:
                return {x - 1 + p, y + 1};
            case 2:
                return {x + p, y + 1};
            case 3:
                return {x + 1, y};
            case 4:
                return {x + p, y - 1};
            default:
                return {x - 1 + p, y - 1};
        }
    }

    // The axis of the pair in link order: 0 the row, 1 upper left to lower
    // right, 2 upper right to lower left.
    static constexpr int Direction(int i) {
        constexpr int dirs[6] = {0, 1, 2, 0, 1, 2};
        return dirs[i];
    }

    // The fire ring search visits the lower neighbours the other way round:
    // left, upper left, upper right, right, lower left, lower right.
    static constexpr V2 RingNeighbour(int x, int y, int i) {
        if (i == 4) return Neighbour(x, y, 5);
        if (i == 5) return Neighbour(x, y, 4);
        return Neighbour(x, y, i);
    }

    // Straight-line distance between the points (column, row), truncated:
    // how the pop waves count their steps.
    static int Steps(int x0, int y0, int x1, int y1) {
        const float dx = static_cast<float>(x1 - x0);
        const float dy = static_cast<float>(y1 - y0);
        return static_cast<int>(std::sqrt(dx * dx + dy * dy));
    }
};
