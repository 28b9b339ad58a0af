#include "gameplay/GameplayController.hpp"

#include "level/LevelContext.hpp"

void GameplayController::Awake() {
    LevelContext& context = LevelContext::Of(*this);
    context.controller = this;
    context.run = this;
    callStarted = false;
}

void GameplayController::OnDestroy() {
    LevelContext& context = LevelContext::Of(*this);
    if (context.controller == this) context.controller = nullptr;
    if (context.run == this) context.run = nullptr;
}

LevelContext& GameplayController::level() const {
    return LevelContext::Of(*this);
}
