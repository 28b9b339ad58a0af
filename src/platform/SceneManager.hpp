#pragma once
// Scenes by name. A game registers a builder per scene name; loading builds a
// new scene and switches to it at the end of the tick: the old scene's
// objects, sequences and tweens end with it, while objects kept with
// DontDestroyOnLoad move over. A background load runs the builder's stages
// one per tick and reports its progress.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/Signal.hpp"

namespace hp {

class Engine;
class Scene;

struct SceneBuilder {
    std::vector<std::function<void(Scene&)>> stages;
    SceneBuilder() = default;
    SceneBuilder(std::function<void(Scene&)> single) { stages.push_back(std::move(single)); }
    SceneBuilder(std::vector<std::function<void(Scene&)>> s) : stages(std::move(s)) {}
};

struct SceneLoad {
    std::string name;
    float progress = 0;  // 0..1; 1 once the new scene is live
    bool isDone = false;
};

class SceneManager final {
public:
    void Register(std::string name, SceneBuilder builder);
    bool Has(const std::string& name) const { return builders_.count(name) > 0; }
    // Builds the scene and switches to it at the end of the current tick.
    std::shared_ptr<SceneLoad> LoadScene(const std::string& name);
    // Builds the scene a stage per tick, then switches.
    std::shared_ptr<SceneLoad> LoadSceneAsync(const std::string& name);
    const std::string& activeSceneName() const { return activeName_; }
    bool loading() const { return static_cast<bool>(pending_); }

    // Called by the engine at the end of each tick.
    void EndOfTick(Engine& engine);

    // Raised once a loaded scene is live (the engine's current scene).
    Signal<Scene&> sceneLoaded;

private:
    struct Pending {
        std::shared_ptr<SceneLoad> load;
        std::unique_ptr<Scene> scene;
        const SceneBuilder* builder = nullptr;
        size_t nextStage = 0;
        bool async = false;
    };
    std::map<std::string, SceneBuilder> builders_;
    std::unique_ptr<Pending> pending_;
    std::string activeName_;
};

}  // namespace hp
