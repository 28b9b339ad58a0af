#pragma once
// Keeps a won level's result in the player's store: the best score, the
// stars (never fewer than before), the next level unlocked, the win streak
// of an unrated game and the coins the win gives; and tells the map the
// level the win opened. It listens to the level's win; the rules never
// write the player's progress themselves.
#include "level/GameEvents.hpp"
#include "platform/Signal.hpp"

namespace hp {
class Engine;
class PreferenceStore;
}

class ProgressSaver final {
public:
    // Listens to `events` while it lives; keeps the result in the engine's
    // store of the moment (none: nothing kept).
    ProgressSaver(GameEvents& events, hp::Engine& engine);

    static void KeepWin(hp::PreferenceStore& prefs, const GameEvents::Win& win);

private:
    hp::Connection onWin_;
};
