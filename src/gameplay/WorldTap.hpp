#pragma once
// Taps on the game screen's world pieces that are not aimed at: the lanterns
// and the booster bar's buttons, each with a collider on the tap layer. A
// press that lands on a piece of the screen's canvas (a popup's backdrop, a
// button) belongs to the canvas and taps nothing in the world.
namespace hp {
class Collider2D;
class Component;
}  // namespace hp

// The physics layer of tappable world pieces (the aiming areas are on 0,
// bubbles on 1).
constexpr int kWorldTapLayer = 2;

// The tap-layer collider a press went down on this tick, or null.
const hp::Collider2D* PressedThisTick(const hp::Component& from);
