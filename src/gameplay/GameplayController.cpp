#include "gameplay/GameplayController.hpp"

GameplayController* GameplayController::Instance = nullptr;
float GameplayController::LeftWall = -2.15f;
float GameplayController::RightWall = 2.2f;
float GameplayController::BotLimit = 0;
float GameplayController::TopLimit = 3.2f;
float GameplayController::DROP_DELAY_TIME = 0;
bool GameplayController::WAIT_TO_KILL = false;

GameplayController::~GameplayController() {
    if (Instance == this) Instance = nullptr;
}

void GameplayController::Awake() {
    Instance = this;
    callStarted = false;
}
