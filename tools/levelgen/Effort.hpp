#pragma once
// How much work a board asks for: a greedy player that always sees the next
// colour it wants pops, one target at a time, what frees the most babies (or
// else digs nearest to them), and counts what it spends. It is no measure of
// the game's real shots, but it grows with them: the curve keeps it inside a
// window per level, so no level falls open in one shot and none is a wall.
#include "Board.hpp"

namespace levelgen {

// The greedy player's cost to free every baby: a group of two or more costs
// one shot, a lone bubble two, any other target one; a plus figure that goes
// gives one back, a badboon takes one. kStuck when it gets no further. With
// the hopeful reach the cheaper of two players counts: one that digs nearest
// the babies, one that goes for what pops and falls.
constexpr int kStuck = 999;
struct Effort final {
    int cost = 0;
    // The fewest targets it could choose from on its way: a board that opens
    // only through one or two bubbles at a time fills up with misfits.
    int narrowest = 0;
};
// What the player can reach: every bubble beside an empty cell joined to the
// space under the board (hopeful), or only what straight aims touch.
enum class Reach { Flood, Aimed };
Effort GreedyEffort(const Board& board, Reach reach);

}  // namespace levelgen
