/*
 * Registers the level's counters in the LevelContext while the component lives, and lays out the
 * seats on waking. Awake does not reset the counters; ResetStatus is a separate call.
 */
#include "level/GameManager.hpp"

#include "level/LevelContext.hpp"

void GameManager::Awake() {
    LevelContext::Of(*this).gameManager = this;
    SetKitPosition();
}

void GameManager::OnDestroy() {
    LevelContext& level = LevelContext::Of(*this);
    // If another manager has registered since, its pointer must survive this one's end.
    if (level.gameManager == this) level.gameManager = nullptr;
}

// RemainBubbleShoot, ind, isCompleted and the seats keep their values through a reset.
void GameManager::ResetStatus() {
    bombFill = horzFill = snakeFill = fireFill = 0;
    CurrentScore = CurrentHighScore = EndlessLastScore = EndlessTargetScore = ComboCount = 0;
    CurrentResource = 0;
    RequiredResource = 1;
    forcedFirstBubble = forcedSecondBubble = -1;
    targetPanda = result = 0;
    sui.clear();
    StarTargets = {0, 0, 0};
}

void GameManager::SetKitPosition() {
    // The loop below runs to kitPos.size(), so both sizes must change together. Seats 25 to 29 and
    // 35 to 39 share one spot.
    static constexpr float seats[40][2] = {
        {0.88f, -2.33f}, {0.6f, -2.12f},  {1.2f, -2.12f},  {0.88f, -2.02f}, {0.6f, -2.42f},
        {1.16f, -2.42f}, {0.88f, -2.65f}, {1.48f, -2.27f}, {1.48f, -2.6f},  {1.15f, -2.73f},
        {0.55f, -2.7f},  {0.28f, -2.4f},  {0.2f, -2.7f},   {-0.1f, -2.25f}, {1.48f, -1.92f},
        {1.18f, -1.83f}, {0.62f, -1.8f},  {0.9f, -1.72f},  {1.72f, -2.05f}, {1.68f, -2.74f},
        {1.5f, -1.6f},   {-0.38f, -2.72f}, {1.7f, -2.1f},  {0.6f, -2.0f},   {1.7f, -2.5f},
        {0.8f, -2.0f},   {0.8f, -2.0f},   {0.8f, -2.0f},   {0.8f, -2.0f},   {0.8f, -2.0f},
        {0.7f, -2.5f},   {1.7f, -2.3f},   {1.7f, -2.1f},   {0.6f, -2.0f},   {1.7f, -2.5f},
        {0.8f, -2.0f},   {0.8f, -2.0f},   {0.8f, -2.0f},   {0.8f, -2.0f},   {0.8f, -2.0f}};
    for (size_t i = 0; i < kitPos.size(); ++i) kitPos[i] = {seats[i][0], seats[i][1], 0};
}
