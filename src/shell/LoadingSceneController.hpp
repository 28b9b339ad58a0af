#pragma once
// The loading screen, "LoadingScene": the logo, a bar and the share done.
// At the start of the app it first reads every level file, ten at a time,
// so the map knows which levels can be played; then it loads its target
// screen a stage per frame, and the bar follows both.
//
//     LoadingSceneController::AsyncLoadScene(engine, "GameScene", true);
#include <memory>
#include <string>

#include <filesystem>

#include "leveldata/DefaultDataFolder.hpp"
#include "platform/Component.hpp"

namespace hp {
class Engine;
class Scene;
class SpriteRenderer;
class TextRenderer;
struct SceneLoad;
}  // namespace hp

class MapDataList;

class LoadingSceneController final : public hp::ComponentOf<LoadingSceneController> {
public:
    static constexpr int kLevelsPerFrame = 10;

    hp::SpriteRenderer* LoadingBar = nullptr;
    hp::TextRenderer* ProgressText = nullptr;
    hp::GameObject* loadingCanvas = nullptr;
    hp::GameObject* logo = nullptr;
    std::filesystem::path dataFolder = DefaultDataFolder();

    // Remembers the screen to load and opens the loading screen, which loads it.
    static void AsyncLoadScene(hp::Engine& engine, const std::string& name, bool needGraph);
    static void Build(hp::Scene& scene, const std::filesystem::path& dataFolder);

    LoadingSceneController();
    LoadingSceneController(const LoadingSceneController& other);
    ~LoadingSceneController() override;

    void Start() override;
    void Update() override;

private:
    // One frame of reading the level files; true once they are all read.
    bool CheckLevels();
    void ShowProgress(float share);

    std::shared_ptr<MapDataList> checking_;
    int nextLevel_ = 1;
    std::shared_ptr<hp::SceneLoad> load_;
    float levelShare_ = 0;
};
