#pragma once
// State that outlives a screen: the level to play and the game mode. One
// per run of the app (the app's services hold it). Neither is checked here;
// users of the level clamp it themselves.
#include <cstdint>

class GlobalData final {
public:
    enum class GameMode : int32_t {
        PUZZLE_MODE = 0,
        ENDLESS_MODE = 1,  // nothing sets it
    };

    int GetCurrentLevel() const { return Level; }
    void SetCurrentLevel(int lvl) { Level = lvl; }

    GameMode gameMode = GameMode::PUZZLE_MODE;

private:
    int Level = 72;
};
