// Cloud islands: a cloud or two with bubbles hanging under them, touching
// nothing else, so that hitting the cloud drops what it holds.
#include <algorithm>

#include "Layout.hpp"

namespace levelgen::layout_detail {

namespace {

bool Contains(const std::vector<Cell>& cells, Cell c) {
    return std::find(cells.begin(), cells.end(), c) != cells.end();
}

std::vector<Cell> AllCells(const Island& island) {
    std::vector<Cell> cells = island.clouds;
    cells.insert(cells.end(), island.hanging.begin(), island.hanging.end());
    return cells;
}

// Room for the island: every cell free, and every neighbour free or the island's own.
bool Fits(const CellSet& taken, const std::vector<Cell>& cells) {
    const Geometry& g = taken.geometry();
    for (Cell c : cells) {
        if (!g.IsValid(c) || taken.Has(c)) return false;
        for (Cell n : Geometry::Neighbours(c))
            if (taken.Has(n) && !Contains(cells, n)) return false;
    }
    return true;
}

Island Mirrored(const Island& island) {
    Island m;
    for (Cell c : island.clouds) m.clouds.push_back(Geometry::Mirror(c));
    for (Cell c : island.hanging) m.hanging.push_back(Geometry::Mirror(c));
    return m;
}

void AddCells(Layout& layout, const Island& island) {
    for (Cell c : AllCells(island)) layout.cells.Add(c);
    layout.clouds.insert(layout.clouds.end(), island.clouds.begin(), island.clouds.end());
}

// The island under clouds starting at `cloud`: one or two clouds, the cells
// right under them and, for two hanging rows, the cells under two of those.
Island Shape(Cell cloud, int cloudCount, int hangingRows) {
    Island island;
    island.clouds.push_back(cloud);
    if (cloudCount == 2) island.clouds.push_back(Geometry::Step(cloud, Axis::Row, true));
    std::vector<Cell> row;
    for (Cell c : island.clouds)
        for (Cell below : {Geometry::Neighbours(c)[5], Geometry::Neighbours(c)[4]})
            if (!Contains(row, below)) row.push_back(below);
    island.hanging = row;
    if (hangingRows == 2)
        for (size_t i = 0; i + 1 < row.size(); ++i)
            island.hanging.push_back(Geometry::Neighbours(row[i])[4]);  // under the pair
    return island;
}

}  // namespace

bool AddMirroredIsland(Layout& layout, const Island& island) {
    const Island mirror = Mirrored(island);
    if (!Fits(layout.cells, AllCells(island))) return false;
    CellSet withIsland = layout.cells;
    for (Cell c : AllCells(island)) withIsland.Add(c);
    if (!Fits(withIsland, AllCells(mirror))) return false;
    AddCells(layout, island);
    AddCells(layout, mirror);
    return true;
}

int FitIslands(Layout& layout, int wanted, int cloudDepth, Rng& rng) {
    const Geometry& g = layout.cells.geometry();
    std::vector<Cell> starts;
    for (Cell c : g.Cells()) {
        if (Geometry::U(c) > -1.0 || c.y < 1) continue;
        if (cloudDepth >= 0 && g.Depth(c) != cloudDepth) continue;
        starts.push_back(c);
    }
    rng.Shuffle(starts);
    int placed = 0;
    for (Cell start : starts) {
        if (placed == wanted) break;
        const int rows =
            cloudDepth >= 0 ? std::min(2, start.y) : std::min(start.y, rng.Between(1, 2));
        if (AddMirroredIsland(layout, Shape(start, rng.Between(1, 2), rows))) ++placed;
    }
    return placed;
}

}  // namespace levelgen::layout_detail
