#include "Layout.hpp"

#include <algorithm>
#include <deque>

namespace levelgen {

namespace {

// Shapes are drawn cell by cell, so a thin stroke may leave a cell touching
// nothing above it: such cells would fall at the first shot, so they go.
// Returns how many went.
int KeepHeldCells(Layout& layout) {
    CellSet& cells = layout.cells;
    const Geometry& g = cells.geometry();
    CellSet held(g);
    std::deque<Cell> queue;
    for (int x = 0; x < Geometry::RowWidth(g.MapSizeY()); ++x) {
        const Cell top{x, g.MapSizeY()};
        if (cells.Has(top)) {
            held.Add(top);
            queue.push_back(top);
        }
    }
    while (!queue.empty()) {
        const Cell c = queue.front();
        queue.pop_front();
        for (Cell n : Geometry::Neighbours(c))
            if (cells.Has(n) && !held.Has(n)) {
                held.Add(n);
                queue.push_back(n);
            }
    }
    const int dropped = cells.Count() - held.Count();
    cells = held;
    std::erase_if(layout.wall, [&](Cell c) { return !cells.Has(c); });
    return dropped;
}

bool ReachesBottom(const CellSet& cells) {
    for (int x = 0; x < kColumns; ++x)
        if (cells.Has({x, 0})) return true;
    return false;
}

}  // namespace

std::optional<Layout> MakeLayout(const LayoutRequest& request, Rng& rng) {
    Layout layout{Geometry(request.mapSizeY)};
    int islandDepth = -1;
    if (!request.pinnedIslands.empty()) {
        // Islands pinned by a lesson decide where the body of the board ends.
        int shallowest = request.mapSizeY;
        for (const Island& island : request.pinnedIslands)
            for (Cell c : island.clouds)
                shallowest = std::min(shallowest, layout.cells.geometry().Depth(c));
        islandDepth = shallowest;
    }
    if (!layout_detail::BuildShape(request.family, layout, rng, islandDepth)) return std::nullopt;
    // A shape that lost more than a few cells that way is not the shape any more.
    const int drawn = layout.cells.Count();
    if (KeepHeldCells(layout) * 10 > drawn) return std::nullopt;
    // Islands make the bottom of the cloud islands family; any other shape reaches it itself.
    if (request.family != Family::CloudIslands && !ReachesBottom(layout.cells)) return std::nullopt;

    for (const Island& island : request.pinnedIslands)
        if (!layout_detail::AddMirroredIsland(layout, island)) return std::nullopt;
    if (request.family == Family::CloudIslands && request.pinnedIslands.empty()) {
        const int wanted = request.mapSizeY >= 12 ? 2 : 1;
        if (layout_detail::FitIslands(layout, wanted, islandDepth, rng) == 0) return std::nullopt;
    }
    if (request.islandsWanted > 0)
        layout_detail::FitIslands(layout, request.islandsWanted, -1, rng);

    if (!ReachesBottom(layout.cells) || layout.cells.Count() < 24) return std::nullopt;
    return layout;
}

}  // namespace levelgen
