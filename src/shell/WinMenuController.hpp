#pragma once
// The win menu of the game screen: level, score, the stars of the win
// counted up one after another, the coin bonus counted into the wallet, and
// the buttons to the next level and to play this one again.
#include <array>

#include "platform/Component.hpp"
#include "platform/Task.hpp"

namespace hp {
class Button;
class GameObject;
class Scene;
class TextRenderer;
}  // namespace hp

class WinMenuController final : public hp::ComponentOf<WinMenuController> {
public:
    static constexpr float kSlideTime = 0.4f;

    hp::TextRenderer* txtLevel = nullptr;
    hp::TextRenderer* txtScore = nullptr;
    hp::TextRenderer* coinNumber = nullptr;
    std::array<hp::GameObject*, 3> StarDisplay{};
    hp::GameObject* PopupBackground = nullptr;
    hp::GameObject* panel = nullptr;
    hp::Button* btnNext = nullptr;
    hp::Button* btnRestart = nullptr;

    // Builds the menu (hidden) on the screen's canvas layer.
    static WinMenuController* Create(hp::Scene& scene);

    // The bonus is already the player's (kept with the win): the menu shows
    // the wallet counting up to it.
    void ShowWinMenu(int star, int bonusCoin);
    void Next();     // the next level (the last one stays the last)
    void Restart();  // this level again

private:
    hp::Task ShowStars(int star);
    hp::Task CountBonus(int coinsBefore, int bonusCoin);
};
