#pragma once
// Lays colours over a shape: every cell gets a colour of the palette, the
// right half mirrors the left, and same-coloured neighbours come in small
// groups so that every colour needs a shot or two.
#include <vector>

#include "Board.hpp"
#include "Layout.hpp"
#include "Rng.hpp"

namespace levelgen {

struct GroupSizes final {
    int smallest = 2;  // the size a random cluster aims at, drawn between these
    int largest = 3;
    int limit = 5;  // groups above this are broken up
};

GroupSizes GroupSizesFor(double hardness);

// Puts a plain colour bubble on every cell of `cells`.
void ColourCells(Board& board, const CellSet& cells, const std::vector<int>& palette,
                 const ColourStyle& style, const GroupSizes& sizes, Rng& rng);

// A colour has at least this many plain bubbles (no special, no baby).
constexpr int kFewestPlainBubbles = 3;

// Makes every colour of the palette reachable by the first shots: a colour
// missing from the bubbles a shot can land next to, or with fewer than
// kFewestPlainBubbles plain bubbles, takes over a mirrored pair of them from
// a colour shown there three times or more that keeps enough of its own.
void SpreadColoursOverEdge(Board& board, const std::vector<int>& palette, const CellSet& reserved);

// The same-coloured connected groups of the board (by MatchColour), each as a list of cells.
std::vector<std::vector<Cell>> ColourGroups(const Board& board);

}  // namespace levelgen
