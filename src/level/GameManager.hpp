#pragma once
// The per-level counters of a running level: score, best score, star
// thresholds, shots not yet in a slot, babies to free and freed, the lantern
// fill settings, and the 40 seats of rescued babies. One per game screen,
// reached through LevelContext::gameManager.
#include <array>
#include <string>

#include "platform/Component.hpp"
#include "platform/Vec.hpp"

class GameManager final : public hp::ComponentOf<GameManager> {
public:

    int CurrentScore = 0;
    int CurrentHighScore = 0;
    int EndlessLastScore = 0;
    int EndlessTargetScore = 0;
    int ComboCount = 0;
    int CurrentResource = 0;
    int RequiredResource = 1;
    int RemainBubbleShoot = 69;
    float bombFill = 0;
    float horzFill = 0;
    float snakeFill = 0;
    float fireFill = 0;
    int forcedFirstBubble = -1;
    int forcedSecondBubble = -1;
    int targetPanda = 0;
    int result = 0;
    int ind = 0;
    std::string sui;
    bool isCompleted = false;
    std::array<int, 3> StarTargets{};
    std::array<hp::Vec3, 40> kitPos{};

    void Awake() override;
    void OnDestroy() override;
    void ResetStatus();
    void SetKitPosition();
};
