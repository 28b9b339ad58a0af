#pragma once
// The game's four screens by name: "LoadingScene", "HomeScene",
// "LevelSelect" and "GameScene". The loading screen leads home; home leads
// to the map, or straight into level 1 for a new player; the map's play
// dialog opens the game screen through the loading screen; the game screen
// returns to the map, plays its level again or goes on to the next.
#include <filesystem>
#include <memory>
#include <string>

#include "leveldata/DefaultDataFolder.hpp"

namespace hp {
class Engine;
}

struct ReadLevelList;

struct ScreensOptions {
    std::filesystem::path dataFolder = DefaultDataFolder();
    // The level list of `dataFolder`, read before; null: each game screen reads it.
    std::shared_ptr<const ReadLevelList> readLevels;
};

void RegisterScreens(hp::Engine& engine, const ScreensOptions& options);
bool IsScreenName(const std::string& name);
