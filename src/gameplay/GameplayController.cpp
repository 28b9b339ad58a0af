/*
 * Enters the controller in its level's context on waking, takes it out on destruction, and lets
 * features withdraw their registrations.
 */
#include "gameplay/GameplayController.hpp"

#include "gameplay/Lanterns.hpp"
#include "level/LevelContext.hpp"

void GameplayController::Awake() {
    LevelContext& context = LevelContext::Of(*this);
    context.controller = this;
    context.run = this;
    callStarted = false;
}

void GameplayController::OnDestroy() {
    LevelContext& context = LevelContext::Of(*this);
    // Each entry is cleared only while it still names this controller, so one that has since taken
    // its place stays registered.
    if (context.controller == this) context.controller = nullptr;
    if (context.run == this) context.run = nullptr;
}

LevelContext& GameplayController::level() const {
    return LevelContext::Of(*this);
}

void GameplayController::Detach(const Lanterns* lanterns) {
    // Only addresses are compared here, so the feature may already be partly destroyed.
    if (lanterns_ == lanterns) lanterns_ = nullptr;
}

void GameplayController::Detach(const BoosterBar* bar) {
    if (boosterBar_ == bar) boosterBar_ = nullptr;
}

void GameplayController::Detach(const ShopOverlay* shop) {
    if (shop_ == shop) shop_ = nullptr;
}

void GameplayController::Detach(const LessonGate* lessons) {
    if (lessons_ == lessons) lessons_ = nullptr;
}
