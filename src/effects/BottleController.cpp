/*
 * Routes lantern requests by colour number to the four Bottle objects and publishes itself to the
 * level context and the controller while it lives. Fill steps come from the GameManager, and a
 * step above 0 is what marks a lantern as part of the level: ShowBottles and DrainLanterns both
 * skip the others.
 */
#include "effects/BottleController.hpp"

#include "effects/Bottle.hpp"
#include "gameplay/GameplayController.hpp"
#include "level/GameManager.hpp"
#include "level/LevelContext.hpp"
#include "platform/GameObject.hpp"

void BottleController::Awake() {
    LevelContext& level = LevelContext::Of(*this);
    hp::Ref<BottleController> self(this);
    // The handler holds a handle, so a drain signalled after this component is gone does nothing.
    drains_ = level.events.lanternDrain.Connect([self] {
        if (BottleController* lanterns = self.get()) lanterns->DrainLanterns();
    });
    level.bottles = this;
    if (GameplayController* gc = level.controller) gc->Attach(this);
}

void BottleController::OnDestroy() {
    LevelContext& level = LevelContext::Of(*this);
    // Another controller may have registered since, and its pointer must stay.
    if (level.bottles == this) level.bottles = nullptr;
    if (GameplayController* gc = level.controller) gc->Detach(this);
}

Bottle* BottleController::ByColour(int colour) const {
    switch (colour) {
        case 0:
            return bottleBlue;
        case 1:
            return bottleRed;
        case 2:
            return bottleYellow;
        case 3:
            return bottleGreen;
        default:
            return nullptr;
    }
}

namespace {
// The level's fill step of a lantern colour: blue horzFill, red bombFill,
// yellow fireFill, green snakeFill.
float FillOf(const GameManager* gm, int colour) {
    // Without a manager every step is 0, so no lantern appears or drains.
    if (!gm) return 0;
    switch (colour) {
        case 0:
            return gm->horzFill;
        case 1:
            return gm->bombFill;
        case 2:
            return gm->fireFill;
        case 3:
            return gm->snakeFill;
        default:
            return 0;
    }
}
}  // namespace

void BottleController::ShowBottles() {
    // Red, yellow, green, blue: the order the lanterns come in.
    for (int colour : {1, 2, 3, 0})
        if (Bottle* b = ByColour(colour); b && FillOf(LevelContext::Of(*this).gameManager, colour) > 0) b->Appear();
}

void BottleController::PopLanternFill(int ID, hp::Vec3 Pos) {
    if (Bottle* b = ByColour(ID)) b->PopLanternFill(ID, Pos);
}

void BottleController::UpdateBottleStatus(int bubbleType, bool isForced) {
    Bottle* b = ByColour(bubbleType);
    // A lantern that is switched off, itself or through a parent, takes no fill, forced or not.
    if (!b || !b->gameObject()->activeInHierarchy()) return;
    StartSequence(b->FillLantern(FillOf(LevelContext::Of(*this).gameManager, bubbleType), isForced));
}

void BottleController::DrainLanterns() {
    for (int colour : {1, 2, 3, 0})
        if (Bottle* b = ByColour(colour); b && FillOf(LevelContext::Of(*this).gameManager, colour) > 0) b->DrainLantern();
}

void BottleController::ResetBottles() {
    // Ends the block on taps that UseBottle sets; the fill levels stay as they are.
    for (Bottle* b : {bottleRed, bottleBlue, bottleGreen, bottleYellow})
        if (b) b->isUsing = false;
}
