#pragma once
// What the level's controller asks of the booster bar: which boosters the
// level offers, its slide in after the opening pan, the boosters picked on
// the map turned on at the start, and the Super Aim tint. The gameplay floor
// owns this; the bar implements it and registers with the controller while
// it lives (GameplayController::Attach).
#include <vector>

class BoosterBar {
public:
    virtual ~BoosterBar() = default;

    // Shows the buttons of the level's booster types; false (and the bar
    // hidden) when it offers none.
    virtual bool ShowBooster(const std::vector<int>& suiTypes) = 0;
    // Back to the laid-out place, after the opening pan.
    virtual void SlideIn() = 0;
    // Turns on the boosters picked on the play dialog.
    virtual void StartPicked() = 0;
    // The Super Aim tint for the loaded bubble (0), or the board's look given
    // back while a lantern's element (its effect id) is loaded.
    virtual void UpdateColor(int effectId) = 0;
};
