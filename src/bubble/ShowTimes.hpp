#pragma once
// How long the bubbles' own shows play, seconds: the clip lengths the
// templates build, and the waits of those who put a piece away or play the
// next clip after them.
#include "leveldata/Const.hpp"

namespace ShowTimes {
// An element's picture on a cell. The flame is the board's fire time, so the
// pops it schedules line up with the burn.
constexpr float Fire = Const::delay_to_complete_fire_explosion;
constexpr float Sun = 1.5f;    // earth and sun waves
constexpr float Water = 1.4f;  // water drops and their splash

// The smoke bubble's cloud: going away, and growing back before it idles.
constexpr float SmokeFadeOut = 0.9f;
constexpr float SmokeAppear = 1.3333f;
}  // namespace ShowTimes
