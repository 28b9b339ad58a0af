#pragma once
// The home screen, "HomeScene": the play button (a new player goes straight
// into level 1, a returning one to the map), the option menu with its music
// and sound switches and the progress popup (a file to move it), the rate
// button and popup, the privacy-policy popup shown until it is accepted (its
// Read opens the policy's address, or the game's own privacy text when none
// is configured), and the back key.
#include <string>

#include "platform/Component.hpp"
#include "platform/Vec.hpp"

namespace hp {
class Button;
class GameObject;
class Scene;
class TextRenderer;
}  // namespace hp

class ProgressPopup;
class ShellPopup;

class HomeScene final : public hp::ComponentOf<HomeScene> {
public:
    static constexpr float movingtime = 0.2f;
    // How far the switches slide out of the option button (canvas units).
    static constexpr hp::Vec2 musicstep{200, 0};
    static constexpr hp::Vec2 soundstep{104, 0};
    static constexpr hp::Vec2 progressstep{0, 104};

    hp::GameObject* OptionMenu = nullptr;
    hp::GameObject* music = nullptr;
    hp::GameObject* sound = nullptr;
    hp::GameObject* progress = nullptr;  // opens the progress popup
    hp::Button* btnRate = nullptr;
    ShellPopup* popupRate = nullptr;
    ShellPopup* popupPolicy = nullptr;
    // The game's own privacy text, over the policy popup, when no policy
    // address is configured.
    ShellPopup* popupPolicyText = nullptr;
    hp::TextRenderer* urlText = nullptr;
    ProgressPopup* popupProgress = nullptr;
    hp::Vec3 musicPos, soundPos, progressPos;
    bool isOpen = false;

    static void Build(hp::Scene& scene);

    void Start() override;
    void Update() override;

    void PlayHome();
    void ShowOptionMenu();
    void HideOptionMenu();
    void ShowRateMene();
    void CloseRateMenu();
    void ShowRate();
    void ShowPolicyPopup();
    void ShowPolicyLink();
    void AgreePolicy();
    void ClosePolicyPopup();
    void ShowPolicyText();
    void ClosePolicyText();
    void ShowProgressPopup();
    void BackPress();
    void OnCloned(const hp::CloneMap& map) override;

private:
    bool moving_ = false;  // the option menu is on its way
};
