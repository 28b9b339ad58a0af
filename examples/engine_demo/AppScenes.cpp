#include "AppScenes.hpp"

#include "DemoScene.hpp"
#include "PlaceholderScreen.hpp"
#include "platform/Engine.hpp"
#include "platform/Log.hpp"

namespace hp {

void AppScenes::Register(Engine& engine) {
    SceneManager& scenes = engine.scenes;
    scenes.Register("DemoScene", SceneBuilder(DemoScene::Build));
    // The game's screens in their order: loading leads home, home to the
    // map, the map to a level, a level back to the map.
    scenes.Register("LoadingScene", SceneBuilder([](Scene& s) {
                        PlaceholderScreen::Build(s, "Hatchpop", "HomeScene", true);
                    }));
    scenes.Register("HomeScene", SceneBuilder([](Scene& s) {
                        PlaceholderScreen::Build(s, "Home", "LevelSelect", false);
                    }));
    scenes.Register("LevelSelect", SceneBuilder([](Scene& s) {
                        PlaceholderScreen::Build(s, "Level map", "GameScene", false);
                    }));
    scenes.Register("GameScene", SceneBuilder([](Scene& s) {
                        PlaceholderScreen::Build(s, "Level", "LevelSelect", false);
                    }));
}

bool AppScenes::Start(Engine& engine, const std::string& name) {
    if (!engine.scenes.Has(name)) {
        Log("No screen named " + name);
        return false;
    }
    engine.scenes.LoadScene(name);
    // Switch now rather than at the end of the first tick, so that the first
    // frame already shows it.
    engine.scenes.EndOfTick(engine);
    return true;
}

}  // namespace hp
