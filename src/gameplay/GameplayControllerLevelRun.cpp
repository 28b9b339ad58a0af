// What the board and the bubbles ask of the running level: the controller's
// side of LevelRun.
#include "board/CannonBubbleManager.hpp"
#include "bubble/Bubble.hpp"
#include "gameplay/GameplayController.hpp"
#include "gameplay/ListUtil.hpp"
#include "leveldata/Const.hpp"
#include "platform/GameObject.hpp"

// Keeps the small bookkeeping of a run: start and end flags, bubbles in flight, the last bounce
// and the shot counters. Reports mostly set a field or flag and return; heavier work, such as
// running the kill and drop lists, waits until Update reads the flags in the frame loop.
bool GameplayController::IsRunning() const {
    return gameStarted && !gameEnded;
}

// True goes to the call that ends the run; a repeat gets false, so a caller can tell whether the
// ending is its own to handle.
bool GameplayController::EndTheGame() {
    if (gameEnded) return false;
    gameEnded = true;
    return true;
}

const MapDataList* GameplayController::LevelList() const {
    return display_.dataList;
}

void GameplayController::SetWaitToFinishTime(float seconds) {
    waitToFinishTime = seconds;
}

const std::vector<Bubble*>& GameplayController::FlyingBubbles() const {
    return _flyingBubbles;
}

void GameplayController::RemoveFromFlyingList(Bubble* b) {
    ListRemoveFirst(_flyingBubbles, b);
}

void GameplayController::AddToFlyingList(Bubble* b) {
    _flyingBubbles.push_back(b);
}

hp::Vec3 GameplayController::LastBounce() const {
    return bouncePosition;
}

void GameplayController::BouncedAt(hp::Vec3 position) {
    bouncePosition = position;
}

// Judges the shot by KillList, so it must run after the matches are queued and before
// ExecuteBubbleLists clears them.
void GameplayController::ShotScored() {
    if (KillList.empty()) {
        shootScoredCount = 0;
        shootDropedCount = 0;
    } else {
        ++shootScoredCount;
    }
}

void GameplayController::ShotSettled(bool dropped) {
    if (dropped) ++shootDropedCount;
    needUpdateBullet = true;
    NeedUpdateQuestionBubble = true;
    NeedExecutingBubbleList = true;
}

int GameplayController::ShootScoredCount() const {
    return shootScoredCount;
}

int GameplayController::ShootDropedCount() const {
    return shootDropedCount;
}

void GameplayController::BoardScrolled() {
    needUpdateArrowPosition = true;
}

void GameplayController::BoardCameToRest() {
    isShooting = false;
}

void GameplayController::AddToLstQuestion(Bubble* b) {
    lstQuestion.push_back(b);
}

// Cannons are tracked by their manager component, not by the bubble, so a cannon must still have
// its ShowingPart here.
void GameplayController::ForgetHazard(Bubble* b) {
    if (b->ID == Const::Question) {
        ListRemoveFirst(lstQuestion, b);
    } else if (Const::isSmoke(b->ID)) {
        RemoveToLstSmokeBubble(b);
    } else if (Const::isCannon(b->ID) && b->ShowingPart) {
        if (auto* cannon = b->ShowingPart->GetComponent<CannonBubbleManager>())
            RemoveToListCannon(cannon);
    }
}

hp::GameObject* GameplayController::CollectingPoint() const {
    return display_.CFP;
}
