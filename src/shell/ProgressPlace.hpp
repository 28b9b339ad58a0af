#pragma once
// Where the window saves the player's progress file and loads it from: next
// to the player's store (the app sets it). Empty where the game has no such
// place (a headless run); a page hands files over through the browser.
#include <filesystem>

struct ProgressPlace final {
    std::filesystem::path file;
};
