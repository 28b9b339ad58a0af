#pragma once
// What the level controller is doing, held in its State.
enum GameState : int {
    NOTHING = 0,
    DELAY = 1,
    SHOPPING = 2,
    GETFREECOIN = 3,
    FULLSCREEN = 4,
    MOREAPP = 5,
    WARNING = 6,
    SETTING = 7,
    BUYCOINS = 8,
    USINGBOOSTER = 100,
    USINGLANTERN = 101,
    PLAYING = 102,
    WIN = 103,
    LOSE = 104,
};

// The values the level's State holds while its end runs: the game reuses two
// of the screen values for them.
constexpr int kStateVictory = MOREAPP;   // the victory sequence runs
constexpr int kStateDefeat = FULLSCREEN;  // the defeat sequence runs
