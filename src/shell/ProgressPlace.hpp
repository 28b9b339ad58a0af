#pragma once
// Where the game saves the player's progress file and loads it from: next to
// the player's store (the window's, or a headless run's given store file).
// Empty where the game has no such place (a headless run on a store in
// memory); a page hands files over through the browser.
#include <filesystem>

#include "platform/ProgressFile.hpp"

struct ProgressPlace final {
    std::filesystem::path file;

    // The progress file beside the store file `store`.
    void BesideStore(const std::filesystem::path& store) {
        file = store.parent_path() / hp::ProgressFile::kFileName;
    }
};
