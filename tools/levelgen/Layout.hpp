#pragma once
// The shape of a level's board: which cells hold bubbles, which of them are
// a metal wall or clouds, and how the colours are to be laid over it. Every
// shape is mirrored about the middle of the board.
#include <cmath>
#include <optional>
#include <vector>

#include "Grid.hpp"
#include "LevelPlan.hpp"
#include "Rng.hpp"

namespace levelgen {

// How colours go over the shape: random clusters of a few bubbles, or a
// pattern of blocks (checkerboards, bands, chevrons).
struct ColourStyle final {
    bool blocks = false;
    double blockWidth = 2;   // columns, counted from the middle outwards
    double blockHeight = 2;  // rows
    double slant = 0;        // rows a block line rises per column away from the middle
    double phase = 0;        // rows the block lines are shifted down
};

// Bubbles hanging from clouds, apart from the rest of the board.
struct Island final {
    std::vector<Cell> clouds;
    std::vector<Cell> hanging;
};

struct Layout final {
    explicit Layout(const Geometry& g) : cells(g) {}
    CellSet cells;             // every bubble of the board, walls and clouds included
    std::vector<Cell> wall;    // cells that become metal
    std::vector<Cell> clouds;  // cells that become clouds
    ColourStyle style;
};

struct LayoutRequest final {
    Family family = Family::Rows;
    int mapSizeY = 6;
    std::vector<Island> pinnedIslands;  // left-half islands that must be there, mirrored
    int islandsWanted = 0;              // more island pairs, where there is room
};

// A new shape of the family, or none when this draw of its parameters gave
// nothing usable (the caller draws again).
std::optional<Layout> MakeLayout(const LayoutRequest& request, Rng& rng);

// Between the layout files.
namespace layout_detail {

// Rows are a little closer than columns on the hexagonal grid.
constexpr double kRowPitch = 0.87;
// Half the board's width, a little over the outermost cell centre.
constexpr double kHalfWidth = 5.6;

// Adds every cell whose distance from the middle |u| (columns) and depth
// below the top row (rows) satisfy `inside`; mirrored by construction.
template <class Inside>
void Fill(CellSet& cells, Inside&& inside) {
    const Geometry& g = cells.geometry();
    for (Cell c : g.Cells())
        if (inside(std::abs(Geometry::U(c)), static_cast<double>(g.Depth(c)))) cells.Add(c);
}

// A smooth bump with period 1: 0 at whole numbers, 1 half way between.
inline double Bump(double t) {
    const double f = t - std::floor(t);
    const double s = 1 - std::abs(2 * f - 1);
    return s * s * (3 - 2 * s);
}

// Draws the family's shape into `layout`; false when the family needs what
// the board cannot give. The cloud islands family leaves its islands' zone
// empty and says which depth their clouds go at.
bool BuildShape(Family family, Layout& layout, Rng& rng, int& islandCloudDepth);
void BuildLetter(Layout& layout, Rng& rng);

// Adds an island and its mirror image when both fit without touching anything.
bool AddMirroredIsland(Layout& layout, const Island& island);
// Fits up to `wanted` mirrored islands; clouds at `cloudDepth` rows below the
// top, or anywhere when it is negative. Returns how many pairs fit.
int FitIslands(Layout& layout, int wanted, int cloudDepth, Rng& rng);

}  // namespace layout_detail

}  // namespace levelgen
