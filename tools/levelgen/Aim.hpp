#pragma once
// Where a shot can land on a board under design: the game's own flight (off
// the side walls and bumpers, the contact square, the walk back to a free
// cell) from the game's shooter, in the game's geometry.
#include "Board.hpp"
#include "GameRules.hpp"

namespace levelgen {

// The bubbles beside a cell some aim from 15 to 165 degrees settles in:
// what a shot can join or set off.
CellSet TouchableCells(const Board& board, Moment moment = Moment::LaterShot);

}  // namespace levelgen
