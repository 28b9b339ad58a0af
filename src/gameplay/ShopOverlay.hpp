#pragma once
// What the level's controller asks of the shop: whether one of its popups
// stands over the level, when no aim may start, turn or end. The gameplay
// floor owns this; the shop implements it and registers with the controller
// while it lives (GameplayController::Attach).
class ShopOverlay {
public:
    virtual ~ShopOverlay() = default;

    virtual bool IsBackgroundShown() const = 0;
};
