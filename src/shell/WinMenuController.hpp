#pragma once
// The win popup of the game screen: "Level complete!", the level, the stars
// of the win shown one after another, "Your score", and the bonus coins
// counting up next to the coin; Next, Replay and Map.
#include <array>

#include "platform/Component.hpp"
#include "platform/Task.hpp"

namespace hp {
class Button;
class GameObject;
class Scene;
class TextRenderer;
}  // namespace hp

class GameSceneShell;

class WinMenuController final : public hp::ComponentOf<WinMenuController> {
public:
    static constexpr float kSlideTime = 0.4f;

    hp::TextRenderer* txtLevel = nullptr;
    hp::TextRenderer* txtScore = nullptr;
    hp::TextRenderer* coinNumber = nullptr;
    std::array<hp::GameObject*, 3> StarDisplay{};
    std::array<hp::GameObject*, 3> StarBursts{};
    hp::GameObject* PopupBackground = nullptr;
    hp::GameObject* panel = nullptr;
    hp::Button* btnNext = nullptr;
    hp::Button* btnRestart = nullptr;
    hp::Button* btnMap = nullptr;
    GameSceneShell* shell = nullptr;

    // Builds the menu (hidden) on a canvas of its own.
    static WinMenuController* Create(hp::Scene& scene, GameSceneShell* shell);

    // The bonus is already the player's (kept with the win): the menu shows
    // the wallet counting up to it.
    void ShowWinMenu(int star, int bonusCoin);
    void Next();     // the next level, through the map
    void Restart();  // this level again
    void Map();
    void OnCloned(const hp::CloneMap& map) override;

private:
    hp::Task ShowStars(int star);
    hp::Task CountBonus(int coinsBefore, int bonusCoin);
};
