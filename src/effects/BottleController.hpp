#pragma once
// The four lanterns: maps colours to them and passes fills, drains and
// resets on.
#include "platform/Component.hpp"
#include "platform/Signal.hpp"
#include "platform/Vec.hpp"

class Bottle;

class BottleController final : public hp::ComponentOf<BottleController> {
public:
    BottleController() = default;
    // A copy listens for itself once it wakes.
    BottleController(const BottleController& other)
        : ComponentOf(other),
          bottleRed(other.bottleRed),
          bottleBlue(other.bottleBlue),
          bottleGreen(other.bottleGreen),
          bottleYellow(other.bottleYellow) {}

    // Listens for the level's lantern drains (a drain bubble hit or popped).
    void Awake() override;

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

private:
    hp::Connection drains_;
};
