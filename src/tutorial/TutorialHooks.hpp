#pragma once
// What the lanterns, the swap and the aiming tell the tutorial presenter,
// and what they read from it. The presenter sets these when it is built;
// until then no lesson waits for anything.
#include <functional>

struct TutorialHooks {
    static inline int FillLantern = 0;        // lantern uses a lesson still expects
    static inline bool isWaitingClick = false;
    static inline bool isWaitingSwap = false;
    static inline bool isWaitingCoin = false;

    static void LanternUsed() { --FillLantern; }
};
