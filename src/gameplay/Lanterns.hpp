#pragma once
// What the level's controller asks of the four lanterns: they come in after
// the opening pan, fill from what the shots pop, take a lantern-fill
// bubble's figure, drain, and are free for a tap again once a shot leaves.
// The gameplay floor owns this; the lanterns implement it and register
// with the controller while they live (GameplayController::Attach).
#include "platform/Vec.hpp"

class Lanterns {
public:
    virtual ~Lanterns() = default;

    // The lanterns the level fills come in, one after another.
    virtual void ShowBottles() = 0;
    // A lantern-fill bubble popped at `Pos`: its figure flies to the lantern
    // of colour `ID` (0 blue, 1 red, 2 yellow, 3 green).
    virtual void PopLanternFill(int ID, hp::Vec3 Pos) = 0;
    // The lantern of a colour fills one step; `isForced` fills it at once.
    virtual void UpdateBottleStatus(int bubbleType, bool isForced) = 0;
    // A shot left: every lantern may be tapped again.
    virtual void ResetBottles() = 0;
};
