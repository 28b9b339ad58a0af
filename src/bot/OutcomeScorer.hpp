#pragma once
// What a shot settling in a cell would do, by the board's own rules: the
// landing's effect on its neighbours, the colour group or the rainbow catch,
// element blasts, and what falls after. Then the bot's own judgement of it.
#include <cstdint>
#include <vector>

#include "bot/BotBoard.hpp"

struct ShotOutcome {
    int popped = 0;  // board bubbles that pop (the shot not counted)
    int fallen = 0;  // bubbles that fall
    int babiesFreed = 0;
    int babiesLeft = 0;        // babies still on the board after it
    bool shotLost = false;     // a spike takes the shot
    bool deathSetOff = false;  // a death bubble goes off: the level is lost
    float babyDistance = 0;    // grid distance from the nearest baby left to what changed
    double score = 0;
};

// Scores outcomes on the bot's model with marks of its own; keeps its work
// arrays, so a score allocates little once warmed up.
class OutcomeScorer final {
public:
    static constexpr double kDeathScore = -1e9;
    static constexpr double kLostScore = -500;

    // With `gone`, also the cells (model indices) of what leaves the board:
    // what pops, the shot itself when it goes, and what falls; unset when a
    // death bubble goes off.
    ShotOutcome Score(const BotBoard& board, int x, int y, int colour, int effect,
                      std::vector<int>* gone = nullptr);

private:
    friend class ScoringCells;
    std::vector<uint32_t> visited_, caught_, burnt_;
    std::vector<int> caughtList_;
    std::vector<int> queue_, group_, loneClouds_;
    uint32_t visitStamp_ = 0;
    uint32_t scoreStamp_ = 0;
};
