/*
 * Walks a board whose odd rows sit half a column to the right, with y growing upwards; stepping
 * along an axis rests on the fixed order of Neighbours.
 */
#include "Grid.hpp"

namespace levelgen {

std::vector<Cell> Geometry::Cells() const {
    std::vector<Cell> cells;
    cells.reserve(Size());
    for (int y = mapSizeY_; y >= 0; --y)
        for (int x = 0; x < RowWidth(y); ++x) cells.push_back({x, y});
    return cells;
}

std::array<Cell, 6> Geometry::Neighbours(Cell c) {
    // An odd row's slanted neighbours lie one column further right: above (5, 3) are (5, 4) and
    // (6, 4), above (5, 2) are (4, 3) and (5, 3).
    const int p = c.y & 1;
    return {Cell{c.x - 1, c.y}, Cell{c.x - 1 + p, c.y + 1}, Cell{c.x + p, c.y + 1},
            Cell{c.x + 1, c.y}, Cell{c.x + p, c.y - 1},     Cell{c.x - 1 + p, c.y - 1}};
}

Cell Geometry::Step(Cell c, Axis axis, bool forward) {
    // Opposite neighbours are three places apart, so each axis pairs n[i] with n[i + 3].
    const auto n = Neighbours(c);
    switch (axis) {
        case Axis::Row:
            return forward ? n[3] : n[0];
        case Axis::DownRight:
            return forward ? n[4] : n[1];
        case Axis::DownLeft:
            return forward ? n[5] : n[2];
    }
    return c;
}

Axis Geometry::MirrorAxis(Axis a) {
    switch (a) {
        case Axis::DownRight:
            return Axis::DownLeft;
        case Axis::DownLeft:
            return Axis::DownRight;
        case Axis::Row:
            break;
    }
    return Axis::Row;
}

int CellSet::Count() const {
    int n = 0;
    for (char h : has_) n += h;
    return n;
}

std::vector<Cell> CellSet::Cells() const {
    std::vector<Cell> cells;
    for (Cell c : geometry_.Cells())
        if (has_[Geometry::Index(c)]) cells.push_back(c);
    return cells;
}

}  // namespace levelgen
