// The controller's narrow face to the screen that lays it out and to the
// runner, the bot and the tests that watch it.
#include "gameplay/GameplayController.hpp"

void GameplayController::SetDisplay(const Display& d) {
    dataList = d.dataList;
    _bubbleBoard = d._bubbleBoard;
    skeAnim = d.skeAnim;
    _shootArrow = d._shootArrow;
    txtScore = d.txtScore;
    txtTarget = d.txtTarget;
    txtRemain = d.txtRemain;
    popup = d.popup;
    CFP = d.CFP;
    StarTargetFlags = d.StarTargetFlags;
    StarDisplayGame = d.StarDisplayGame;
    Starbar = d.Starbar;
    Particle = d.Particle;
    subBubbleTextTemplate = d.subBubbleTextTemplate;
    addBubbleTextTemplate = d.addBubbleTextTemplate;
    LoadedPosition = d.LoadedPosition;
    WaitingPosition = d.WaitingPosition;
    PosWaitingPosition = d.PosWaitingPosition;
    BoardAttachPoint = d.BoardAttachPoint;
    touchableArea = d.touchableArea;
    swapBubbleArea = d.swapBubbleArea;
}

GameplayController::Display GameplayController::GetDisplay() const {
    Display d;
    d.dataList = dataList;
    d._bubbleBoard = _bubbleBoard;
    d.skeAnim = skeAnim;
    d._shootArrow = _shootArrow;
    d.txtScore = txtScore;
    d.txtTarget = txtTarget;
    d.txtRemain = txtRemain;
    d.popup = popup;
    d.CFP = CFP;
    d.StarTargetFlags = StarTargetFlags;
    d.StarDisplayGame = StarDisplayGame;
    d.Starbar = Starbar;
    d.Particle = Particle;
    d.subBubbleTextTemplate = subBubbleTextTemplate;
    d.addBubbleTextTemplate = addBubbleTextTemplate;
    d.LoadedPosition = LoadedPosition;
    d.WaitingPosition = WaitingPosition;
    d.PosWaitingPosition = PosWaitingPosition;
    d.BoardAttachPoint = BoardAttachPoint;
    d.touchableArea = touchableArea;
    d.swapBubbleArea = swapBubbleArea;
    return d;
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

