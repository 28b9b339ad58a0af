#pragma once
// The game screen, "GameScene": everything a level is played on, built in
// one call from the layout in gameplay/GameSceneLayout.hpp. It is made of
// two layers: the level core (the level's context, the camera, the level
// list, templates, pools and effects, the board, the controller with its
// shooter slots, areas and aim guide) and the screen's dressing (backdrop,
// mother dragon, lanterns, HUD, banner, the shell with its popups).
//
//     hp::Engine engine(seed);
//     GameSceneOptions opts;
//     opts.dataFolder = "assets/mapdata";
//     opts.level = 3;
//     LoadResult r = BuildGameScene(engine.scene(), opts);  // in the current scene
//     if (!r) ...  // r.message names the file and the key
//     engine.Tick();  // the shell's first frame starts the level
//
// or, through the scene manager, as the other screens open it:
//
//     RegisterGameScene(engine, opts);
//     engine.scenes.LoadScene("GameScene");
//
// The level list is read from `dataFolder` with the engine's random source
// (or taken as given, for a level made in code). A list that fails to load
// is reported and the level does not start.
#include <filesystem>
#include <memory>

#include "leveldata/DefaultDataFolder.hpp"
#include "leveldata/LoadResult.hpp"
#include "platform/Component.hpp"

namespace hp {
class Engine;
class Scene;
}  // namespace hp

class GameplayController;
class MapDataList;
struct ReadLevelList;

struct GameSceneOptions {
    std::filesystem::path dataFolder = DefaultDataFolder();
    // Levels made in code (tests): used as they are instead of the folder.
    std::shared_ptr<MapDataList> levels;
    // A list read before from `dataFolder`: each opening plays it instead of
    // reading the folder again (the board plays a copy of its level).
    std::shared_ptr<const ReadLevelList> readLevels;
    int level = 0;  // the level to play; 0 keeps GlobalData's current level
    // The shell starts the level at its first frame; false leaves
    // StartGame() to the caller.
    bool startGame = true;
};

// The level core of the screen, built into `scene` (which gets its own
// LevelContext first): what a level needs to run with no screen around it.
struct LevelCore {
    std::shared_ptr<const MapDataList> levels;
    LoadResult loaded;
    GameplayController* controller = nullptr;
};
LevelCore BuildLevelCore(hp::Scene& scene, const GameSceneOptions& opts);

// The screen's dressing around a built core, its shell last.
void BuildScreenDressing(hp::Scene& scene, LevelCore& core, const GameSceneOptions& opts);

// Builds the whole game screen into `scene` and returns how the level list loaded.
LoadResult BuildGameScene(hp::Scene& scene, const GameSceneOptions& opts);

// Registers "GameScene" with the engine's scene manager. opts.level, when
// given, becomes GlobalData's current level now; each opening of the screen
// then plays GlobalData's level, so a restart or the next level works as the
// other screens expect.
void RegisterGameScene(hp::Engine& engine, GameSceneOptions opts);
