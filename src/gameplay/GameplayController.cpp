#include "gameplay/GameplayController.hpp"

#include "level/LevelContext.hpp"

void GameplayController::Awake() {
    LevelContext::Of(*this).controller = this;
    callStarted = false;
}

void GameplayController::OnDestroy() {
    LevelContext& context = LevelContext::Of(*this);
    if (context.controller == this) context.controller = nullptr;
}

LevelContext& GameplayController::level() const {
    return LevelContext::Of(*this);
}
