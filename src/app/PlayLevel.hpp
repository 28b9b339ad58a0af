#pragma once
// `hatchpop --level N [--data DIR] [--seed S]`: the window opens straight
// into level N of the level data in DIR and the player aims, shoots and
// swaps with the mouse or a finger until the level ends (its banner says
// "You win" or "You lose" until the end-of-level menus exist).
#include <cstdint>
#include <filesystem>
#include <string>

#include <vector>

#include "app/AppOptions.hpp"
#include "leveldata/DefaultDataFolder.hpp"

namespace hp {
class Engine;
class PictureCatalog;
}  // namespace hp

struct PlayLevelOptions {
    int level = 1;
    std::filesystem::path dataFolder = DefaultDataFolder();
    uint64_t seed = 1;
    int width = 450, height = 800;  // the window
    bool software = false;          // the software renderer
    double quitAfter = 0;           // seconds of game time; 0 plays until closed
    std::string screenshot;         // with quitAfter: the last frame saved as a PNG file
    std::vector<hp::ScriptedTap> taps;  // clicks the app makes by itself
    std::filesystem::path recordFile;  // keep the run's input tape here (a replay plays it headless)
};

// The pictures of the game screen: the bubbles' and the screen's own.
void RegisterGameArt(hp::PictureCatalog& pictures);

// Makes "GameScene" the screen of the level and opens it in `engine`.
void StartLevelScreen(hp::Engine& engine, const PlayLevelOptions& opts);

// Runs the level in a window; 0 when the window was closed normally, 1 when
// no window could be opened or the screenshot not saved, 2 when the level
// data could not be read (the message names the file and the key).
int PlayLevelInWindow(const PlayLevelOptions& opts);
int PlayLevelInWindow(int level, const std::filesystem::path& dataFolder, uint64_t seed);
