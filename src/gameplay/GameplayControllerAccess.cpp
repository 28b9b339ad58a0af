// The controller's narrow face to the screen that lays it out and to the
// runner, the bot and the tests that watch it.
#include "gameplay/GameplayController.hpp"

void GameplayController::SetDisplay(const Display& d) {
    display_ = d;
}

GameplayController::Display GameplayController::GetDisplay() const {
    return display_;
}

bool GameplayController::TakeExecutingBubbleListRequest() {
    if (!NeedExecutingBubbleList) return false;
    NeedExecutingBubbleList = false;
    return true;
}

void GameplayController::ResetBubbleLists() {
    KillList.clear();
    DropList.clear();
}

void GameplayController::PlayWithoutOpening() {
    callStarted = allLoadingDone = startGamePhase1Ended = true;
    gameStarted = true;
}

void GameplayController::BeginShot(hp::Vec3 from) {
    bouncePosition = from;
    isShooting = true;
}

void GameplayController::SetShooterBubbles(Bubble* loaded, Bubble* waiting) {
    _loadedBubble = loaded;
    _waitingBubble = waiting;
}

void GameplayController::SetShotStreak(int scored, int dropped) {
    shootScoredCount = scored;
    shootDropedCount = dropped;
}

void GameplayController::SetShootTriggers(int reduced, int added) {
    ReduedShootBubble = reduced;
    AddedShootBubble = added;
}

