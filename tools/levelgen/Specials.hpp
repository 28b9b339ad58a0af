#pragma once
// Puts a level's special bubbles and its babies on a coloured board.
#include <array>
#include <vector>

#include "Board.hpp"
#include "LevelPlan.hpp"
#include "Rng.hpp"

namespace levelgen {

// One cannon slot of the level file: its range (stored by the game, not
// used), how many shots between firings, and the colours it fires.
struct CannonSlot final {
    int range = 0;
    int freq = 0;
    std::vector<int> colours;
};

constexpr int kCannonSlots = 6;
constexpr int kRandomRows = 13;

// What the specials need the level file to say besides the bubbles.
struct LevelExtras final {
    std::array<CannonSlot, kCannonSlots> cannons;
    // The colours each random placeholder row may become (placeholder ids
    // 27, 28, 50, 52 ... 61 in row order).
    std::array<std::vector<int>, kRandomRows> randomRows;
};

// Places every special kind of the plan, mirrored, leaving `reserved` cells
// alone; clouds already on the board (islands) count for the cloud kind.
// False when some kind found no room: the caller draws another board.
bool PlaceSpecials(Board& board, const LevelPlan& plan, const CellSet& reserved,
                   LevelExtras& extras, Rng& rng);

// Puts the plan's babies into colour bubbles: low and in plain sight early
// on, higher and behind other bubbles as the levels get harder.
bool PlaceBabies(Board& board, const LevelPlan& plan, const CellSet& reserved, Rng& rng);

// Turns cells lying one after the other along `axis` (left to right, or top
// to bottom) into a lock at `lockIndex` with chains on either side, each
// keeping its colour inside, in piece types the board links as partners.
void SetLockGroup(Board& board, const std::vector<Cell>& cells, Axis axis, int lockIndex);

}  // namespace levelgen
