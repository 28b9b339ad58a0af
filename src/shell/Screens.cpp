/*
 * Registers a builder for each game screen with the engine and tells whether a name belongs to one
 * of them. The names are listed apart in the two functions, so a new screen must be added to both.
 */
#include "shell/Screens.hpp"

#include <array>

#include "platform/Engine.hpp"
#include "shell/GameScene.hpp"
#include "shell/HomeScene.hpp"
#include "shell/LevelSelectController.hpp"
#include "shell/LoadingSceneController.hpp"

void RegisterScreens(hp::Engine& engine, const ScreensOptions& options) {
    const std::filesystem::path data = options.dataFolder;
    // The builder keeps its own copy of the path, as it can run after `options` is gone.
    engine.scenes.Register("LoadingScene", hp::SceneBuilder([data](hp::Scene& scene) {
                               LoadingSceneController::Build(scene, data);
                           }));
    engine.scenes.Register("HomeScene", hp::SceneBuilder(HomeScene::Build));
    engine.scenes.Register("LevelSelect", hp::SceneBuilder(LevelSelectController::Build));
    GameSceneOptions game;
    game.dataFolder = data;
    game.readLevels = options.readLevels;
    RegisterGameScene(engine, game);
}

bool IsScreenName(const std::string& name) {
    static const std::array<std::string, 4> kNames{"LoadingScene", "HomeScene", "LevelSelect",
                                                   "GameScene"};
    for (const std::string& n : kNames)
        if (n == name) return true;
    return false;
}
