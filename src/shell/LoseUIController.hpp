#pragma once
// The lose popup of the game screen: "Level failed" with a sad baby dragon,
// the level, the wallet with its coin; Map and Replay.
#include "platform/Component.hpp"

namespace hp {
class Button;
class GameObject;
class Scene;
class TextRenderer;
}  // namespace hp

class GameSceneShell;

class LoseUIController final : public hp::ComponentOf<LoseUIController> {
public:
    static constexpr float kSlideTime = 0.4f;

    hp::TextRenderer* txtLevel = nullptr;
    hp::TextRenderer* coinNumber = nullptr;
    hp::GameObject* PopupBackground = nullptr;
    hp::GameObject* panel = nullptr;
    hp::Button* btnMap = nullptr;
    hp::Button* btnRestart = nullptr;
    GameSceneShell* shell = nullptr;

    // Builds the menu (hidden) on a canvas of its own.
    static LoseUIController* Create(hp::Scene& scene, GameSceneShell* shell);

    void ShowLoseMenu();
    void Map();      // the level map
    void Restart();  // this level again
    void OnCloned(const hp::CloneMap& map) override;
};
