#pragma once
// What the command line asks of the app. main() fills it; the window app
// and the headless run read it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Vec.hpp"

namespace hp {

// A click the app makes by itself: at a window point, after some seconds of
// game time.
struct ScriptedTap {
    Vec2 at;
    double seconds = 0;
    // "X,Y@SECONDS"; nothing when the text is not of that form.
    static std::optional<ScriptedTap> Parse(const std::string& text);
};

struct AppOptions {
    bool headless = false;
    std::string scene;  // the screen to start on; empty: the game's own first
    double quitAfter = 0;  // seconds of game time; 0 runs until closed
    std::string screenshot;
    bool software = false;
    bool gpu = false;  // the GPU renderer even where it draws on the CPU
    int width = 450, height = 800;
    uint64_t seed = 1;
    std::string assets;  // the assets folder (art/, audio/)
    std::vector<ScriptedTap> taps;
    std::string frameStats;  // a file for the frame figures, a line a second; empty: none
};

}  // namespace hp
