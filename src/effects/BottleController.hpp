#pragma once
// The four lanterns: maps colours to them and passes fills, drains and
// resets on.
#include "platform/Component.hpp"
#include "platform/Vec.hpp"

class Bottle;

class BottleController final : public hp::ComponentOf<BottleController> {
public:
    Bottle* bottleRed = nullptr;
    Bottle* bottleBlue = nullptr;
    Bottle* bottleGreen = nullptr;
    Bottle* bottleYellow = nullptr;

    // The lantern of a colour (0 blue, 1 red, 2 yellow, 3 green), or none.
    Bottle* ByColour(int colour) const;

    void ShowBottles();
    void PopLanternFill(int ID, hp::Vec3 Pos);
    void UpdateBottleStatus(int bubbleType, bool isForced);
    void DrainLanterns();
    void ResetBottles();
};
