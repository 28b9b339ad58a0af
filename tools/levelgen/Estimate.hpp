#pragma once
// First values for what the level checker tunes later by playing every level
// with the game's bot: shots, star scores and lantern fill rates; and the
// forced first shooter colours and the gift table.
#include <array>
#include <string>
#include <utility>

#include "Board.hpp"
#include "LevelPlan.hpp"

namespace levelgen {

struct ShotEstimate final {
    int moves = 0;       // "@remainingBubble"; the game starts the level with 10 more
    int totalShots = 0;  // moves + 10
    std::array<int, 3> stars{};
};

ShotEstimate EstimateShots(const Board& board, const LevelPlan& plan);

// The step (hundredths) by which one feeding shot fills each of the plan's
// lanterns, aiming at about three fills a level.
int LanternFillStep(const LevelPlan& plan, int totalShots);

// The colours of the first two shooter bubbles: `pinned` first when a lesson
// asks for one, then the colours with most bubbles low on the board.
std::pair<int, int> ForcedColours(const Board& board, const LevelPlan& plan, int pinned);

// "@giftBubbleDatabase": element bubbles, the level's colours, plus figures
// and lantern-fill figures for the gifts 65, 66, 67 and 68.
std::string GiftTable(const LevelPlan& plan);

}  // namespace levelgen
