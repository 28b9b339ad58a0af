#pragma once
// Checks that a designed board is fair and sound under the game's rules:
// everything hangs from the top row or a cloud, locks open their chains, the
// colours can be reached, and every baby can be freed.
#include <string>
#include <vector>

#include "Board.hpp"
#include "LevelPlan.hpp"

namespace levelgen {

// Empty cells a shot can reach from below, through other empty cells.
CellSet OpenRegion(const Board& board);
// A bubble a shot can land next to: in the bottom row or beside a reachable empty cell.
bool IsExposed(const CellSet& open, Cell c);
// Bubbles held up by the top row or by a cloud, through bubbles of any kind,
// by the board's own search; clouds that hold only each other count as held
// but are added to `loneClouds` (they pop).
CellSet HeldCells(const Board& board, std::vector<Cell>* loneClouds = nullptr);
// Lock and chain pieces linked to `c` as partners, `c` excluded.
std::vector<Cell> PartnersOf(const Board& board, Cell c);

// What a shot landing next to the piece takes away (or opens).
bool ShotClears(const Piece& p);
int CountBabies(const Board& board);
// Opens every chain linked to a popped lock, as the board's unlock walk does.
void OpenChains(Board& board, Cell lock);
// Clears the popped cells (a gift beside one opens into a colour, a lock
// opens its chains), then drops whatever hangs from nothing.
void PopAndDrop(Board& board, const std::vector<Cell>& popped);

// Plays the board out in the most hopeful way: whatever a shot can reach is
// popped (or unlocked, thawed, blown away), whatever hangs from nothing falls,
// over and over. True when every baby is freed that way; death bubbles are
// never popped, only dropped.
bool BabiesCanBeFreed(const Board& board);

// "" when the board is sound for its plan, else what is wrong.
std::string CheckBoard(const Board& board, const LevelPlan& plan);

}  // namespace levelgen
