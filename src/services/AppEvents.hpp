#pragma once
// What happens across the whole app, told to whoever listens (the headless
// runner's event log, the tests): a screen loaded, a popup opened or closed,
// a sound effect played, a write to the player's store.
#include <string_view>

#include "platform/Signal.hpp"

struct AppEvents final {
    hp::Signal<std::string_view> scene;       // the name of the screen now live
    hp::Signal<std::string_view, bool> popup;  // name, open
    hp::Signal<std::string_view> sound;       // an effect played, by its operation ("Pop")
    hp::Signal<std::string_view, int> pref;   // key, value
    // The store refused a write (busy past its wait, full): the logged line.
    hp::Signal<std::string_view> prefRefused;
};
