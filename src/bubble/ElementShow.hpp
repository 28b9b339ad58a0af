#pragma once
// How long an element's picture plays on a cell, seconds: the length of the
// element cell's clips the templates build, and when the effects put the
// piece away again. The flame is the board's fire time, so the pops it
// schedules line up with the burn.
#include "leveldata/Const.hpp"

namespace ElementShow {
constexpr float Fire = Const::delay_to_complete_fire_explosion;
constexpr float Sun = 1.5f;    // earth and sun waves
constexpr float Water = 1.4f;  // water drops and their splash
}  // namespace ElementShow
