#pragma once
// When a tutorial hint shows ("@tutorialAppear" of the tutorial list file).
#include <cstdint>

enum class TutorialAppear : int32_t {
    afterReadyGo = 0,
    afterFirstThrow = 1,
    levelIsSelected = 2,
    laternFill = 3,
    onWinEvent = 4,
    onLoseEvent = 5,
    laternIsFull = 6,
    firstCoinAward = 7,
    coinStoreOpen = 8,
};
