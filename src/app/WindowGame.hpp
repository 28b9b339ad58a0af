#pragma once
// The game in a window: the player's store opened for the whole run (the
// per-user folder, or --prefs FILE), the four screens, and the first one:
// the loading screen, which leads home; or a screen by name (--scene); or
// a level straight away (--level N). The player plays with the mouse or a
// finger until the window closes (or a script or the bot plays, to watch);
// everything is kept as it is written.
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

struct WindowGameOptions {
    std::string scene;  // the first screen; empty: the loading screen
    int level = 0;      // above 0: straight into this level
    std::filesystem::path dataFolder = DefaultDataFolder();
    std::filesystem::path prefsFile;  // the player's store; empty: the per-user one
    std::filesystem::path assets = HATCHPOP_SOURCE_ASSETS;  // art/ and audio/
    std::string storeUrl, policyUrl;  // the screens' links; empty: none configured
    std::string ads = "house";        // the advertising provider (house, off, test)
    uint64_t seed = 1;
    int width = 450, height = 800;  // the window
    bool software = false;          // the software renderer
    bool gpu = false;               // the GPU renderer even where it draws on the CPU
    std::string frameStats;         // a file for the frame figures, a line a second
    double quitAfter = 0;           // seconds of game time; 0 plays until closed
    std::string screenshot;         // with quitAfter: the last frame saved as a PNG file
    std::vector<hp::ScriptedTap> taps;  // clicks the app makes by itself
    std::filesystem::path recordFile;  // a level's input tape (a replay plays it headless)
    std::filesystem::path eventsFile;  // the game's event lines, as a headless run writes them
    // Who plays instead of the mouse: a script of commands (as the headless
    // runner takes), or the playtesting bot.
    std::filesystem::path scriptFile;
    bool bot = false;
};

// Runs the game in a window; 0 when the window was closed normally, 1 when
// no window could be opened or the screenshot not saved, 2 when the start
// asked for cannot be given (an unknown screen, a level that did not load,
// a script that cannot be read).
int RunWindowGame(const WindowGameOptions& opts);
