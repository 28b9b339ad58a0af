#pragma once
// What the lanterns, the swap and the aiming tell the tutorial presenter of
// the level, and what they read from it: what a lesson on show still waits
// for. The level's context holds one; until a lesson shows, nothing waits.
struct TutorialHooks final {
    int FillLantern = 0;  // lantern uses a lesson still expects
    bool isWaitingClick = false;
    bool isWaitingTime = false;
    bool isWaitingSwap = false;
    bool isWaitingCoin = false;

    void LanternUsed() { --FillLantern; }
    // A lesson waits for something other than an aim.
    bool BlocksAim() const { return isWaitingSwap || FillLantern >= 1 || isWaitingCoin; }
};
