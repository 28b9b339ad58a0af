#pragma once
// Where a shot can land on a board under design: straight flights from the
// shooter below the board, off the side walls, stopping at the first bubble
// they touch and settling in the nearest empty cell, as the game's shots do.
// Distances are in bubble widths, rows 0.866 apart.
#include "Board.hpp"

namespace levelgen {

// The bubbles beside a cell some aim from 15 to 165 degrees settles in:
// what a shot can join or set off.
CellSet TouchableCells(const Board& board);

}  // namespace levelgen
