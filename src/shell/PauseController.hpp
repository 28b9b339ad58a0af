#pragma once
// The pause popup of the game screen: "Paused", Resume, Replay and Map, and
// the sound and music switches. Opening, the three buttons fly in from the
// sides one after another, then the switches grow and the title fades in;
// closing reverses it.
#include <array>

#include "platform/Component.hpp"
#include "platform/Vec.hpp"

namespace hp {
class Button;
class GameObject;
class Scene;
class TextRenderer;
}  // namespace hp

class GameSceneShell;

class PauseController final : public hp::ComponentOf<PauseController> {
public:
    static constexpr hp::Vec3 MinusVector{400, 0, 0};  // five world units, in canvas units
    static constexpr float movetime = 0.4f;
    static constexpr float delaytime = 0.05f;

    hp::GameObject* bg = nullptr;
    hp::GameObject* panel = nullptr;
    hp::TextRenderer* title = nullptr;
    hp::GameObject* btnResume = nullptr;
    hp::GameObject* btnReplay = nullptr;
    hp::GameObject* btnMap = nullptr;
    hp::GameObject* btnSound = nullptr;
    hp::GameObject* btnMusic = nullptr;
    bool isFirstOpen = true;
    hp::Vec3 btnResumePosion, btnReplayPosition, btnMapPosition;

    static PauseController* Create(hp::Scene& scene, GameSceneShell* shell);

    bool IsOpen() const { return open_; }
    void ShowPausePopup();
    void HidePausePopup();
    void OnCloned(const hp::CloneMap& map) override;

private:
    bool open_ = false;
};
