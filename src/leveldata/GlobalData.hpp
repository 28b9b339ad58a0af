#pragma once
// State that outlives a screen: the level to play and the game mode. Neither
// is checked here; users of the level clamp it themselves.
#include <cstdint>

class GlobalData final {
public:
    enum class GameMode : int32_t {
        PUZZLE_MODE = 0,
        ENDLESS_MODE = 1,  // nothing sets it
    };

    GlobalData() = delete;

    static int GetCurrentLevel();
    static void SetCurrentLevel(int lvl);

    static GameMode gameMode;

private:
    static int Level;
};
