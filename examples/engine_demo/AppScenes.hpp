#pragma once
// The app's screens by name: the demo, and for now placeholder versions of
// the game's screens (a title and a way on to the next one).
#include <string>

namespace hp {

class Engine;

class AppScenes final {
public:
    AppScenes() = delete;
    static void Register(Engine& engine);
    // Switches to a screen before the first tick; false (logged) for an
    // unknown name.
    static bool Start(Engine& engine, const std::string& name);
};

}  // namespace hp
