#pragma once
// How long a board takes a person: the game's playtesting bot with its
// person profile (bot/ShotChooser, bot/BotProfile) plays the board out on
// its own model of it, by the board's rules (the flight from the game's
// shooter, the colour group, blasts, what falls, death bubbles), with a
// shooter that hands out the colours on the board as the game's does and
// its hand a little off as a person's is, and the cannons firing between
// shots. The figures' shots, the other hazards between shots (question
// bubbles, smoke) and the lanterns are left out: this is the generator's
// measure of a board's work, which the level checker then measures in the
// real game.
//
// Plain arithmetic throughout (the aims are turned step by step, the hand's
// error by a short series), so every machine draws the same boards.
#include <array>
#include <cstdint>

#include "Board.hpp"
#include "Specials.hpp"

namespace levelgen {

struct PersonLength final {
    int playouts = 0;  // counted
    int wins = 0;      // within the limit
    // The median shots of the playouts counted; one not won within twice
    // the limit counts as more than that.
    int medianShots = 0;
    int babiesLeft = 0;  // by the playouts counted, at their end
};

// Up to `playouts` games of at most twice `limit` shots each, from seeds
// drawn from `seed`; a game won within `limit` is a win, and the count stops
// once `enoughLosses` are not. The first two shooter colours are the
// level's forced ones; `cannons` are the level's cannon settings by slot.
PersonLength PlayAsPerson(const Board& board, const std::array<CannonSlot, kCannonSlots>& cannons,
                          int firstColour, int secondColour, uint64_t seed, int playouts,
                          int limit, int enoughLosses);

// Whether the level's first shot, straight up with `colour`, frees every
// baby: the board where the level start puts it, by the same rules.
bool StraightShotWins(const Board& board, int colour);

}  // namespace levelgen
