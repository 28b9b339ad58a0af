#pragma once
// The game screen, "GameScene": everything a level is played on, built in
// one call from the layout in gameplay/GameSceneLayout.hpp.
//
//     hp::Engine engine(seed);
//     GameSceneOptions opts;
//     opts.dataFolder = "assets/mapdata";
//     opts.level = 3;
//     LoadResult r = BuildGameScene(engine.scene(), opts);  // in the current scene
//     if (!r) ...  // r.message names the file and the key
//     engine.Tick();  // the controller's first frame starts the level
//
// or, through the scene manager, as the other screens open it:
//
//     RegisterGameScene(engine, opts);
//     engine.scenes.LoadScene("GameScene");
//
// The level list is read from `dataFolder` with the engine's random source.
// A list that fails to load is reported and the level does not start.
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

struct GameSceneOptions {
    std::filesystem::path dataFolder = DefaultDataFolder();
    int level = 0;  // the level to play; 0 keeps GlobalData's current level
    // The controller starts the level at its first frame, as the screen shell
    // would; false leaves StartGame() to the caller.
    bool startGame = true;
};

// What the game screen holds for its lifetime: the level list and how its
// load went. It also stands in for the screen shell's start until the shell
// exists: at its first frame it starts the level.
class GameSceneData final : public hp::ComponentOf<GameSceneData> {
public:
    std::shared_ptr<MapDataList> dataList;
    LoadResult loadResult;
    GameplayController* controller = nullptr;
    bool startGame = true;

    void Start() override;
};

// Builds the game screen into `scene` and returns how the level list loaded.
LoadResult BuildGameScene(hp::Scene& scene, const GameSceneOptions& opts);

// Registers "GameScene" with the engine's scene manager. opts.level, when
// given, becomes GlobalData's current level now; each opening of the screen
// then plays GlobalData's level, so a restart or the next level works as the
// other screens expect.
void RegisterGameScene(hp::Engine& engine, GameSceneOptions opts);
