#pragma once
// The four lanterns: maps colours to them and passes fills, drains and
// resets on. The level's controller reaches them as its Lanterns, the other
// parts of the screen as LevelContext::bottles; both while they live.
#include "gameplay/Lanterns.hpp"
#include "platform/Component.hpp"
#include "platform/Signal.hpp"
#include "platform/Vec.hpp"

class Bottle;

class BottleController final : public hp::ComponentOf<BottleController>, public Lanterns {
public:
    BottleController() = default;
    // A copy listens for itself once it wakes.
    BottleController(const BottleController& other)
        : ComponentOf(other),
          bottleRed(other.bottleRed),
          bottleBlue(other.bottleBlue),
          bottleGreen(other.bottleGreen),
          bottleYellow(other.bottleYellow) {}

    // Listens for the level's lantern drains (a drain bubble hit or popped)
    // and makes itself the level's lanterns; lets them go when it goes.
    void Awake() override;
    void OnDestroy() override;

    Bottle* bottleRed = nullptr;
    Bottle* bottleBlue = nullptr;
    Bottle* bottleGreen = nullptr;
    Bottle* bottleYellow = nullptr;

    // The lantern of a colour (0 blue, 1 red, 2 yellow, 3 green), or none.
    Bottle* ByColour(int colour) const;

    void ShowBottles() override;
    void PopLanternFill(int ID, hp::Vec3 Pos) override;
    void UpdateBottleStatus(int bubbleType, bool isForced) override;
    // A drain bubble was hit or popped (the level's lanternDrain event).
    void DrainLanterns();
    void ResetBottles() override;

private:
    hp::Connection drains_;
};
