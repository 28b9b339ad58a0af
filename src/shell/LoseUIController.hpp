#pragma once
// The lose menu of the game screen: the level, the wallet, and the buttons
// back to the level map and to play the level again.
#include "platform/Component.hpp"

namespace hp {
class Button;
class GameObject;
class Scene;
class TextRenderer;
}  // namespace hp

class LoseUIController final : public hp::ComponentOf<LoseUIController> {
public:
    static constexpr float kSlideTime = 0.4f;

    hp::TextRenderer* txtLevel = nullptr;
    hp::TextRenderer* coinNumber = nullptr;
    hp::GameObject* PopupBackground = nullptr;
    hp::GameObject* panel = nullptr;
    hp::Button* btnMap = nullptr;
    hp::Button* btnRestart = nullptr;

    // Builds the menu (hidden) on the screen's canvas layer.
    static LoseUIController* Create(hp::Scene& scene);

    void ShowLoseMenu();
    void Map();      // the level map
    void Restart();  // this level again
};
