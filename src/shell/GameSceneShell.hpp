#pragma once
// The shell of the game screen: it holds the level list for the screen's
// life, starts the level once every part has started, and gives the level
// the screen around it through the interface the level owns: the pause
// button and popup, the win and lose popups and their actions (with the
// full-screen advertisement between levels), the rate popup on every 20th
// win of an unrated game, the shop's popups in the back key and the shop's
// ten-more-shots offer when the shots run out. It also
// ties the level's events to the app: sounds asked for go to the sound
// service, a win is kept in the player's store.
#include <functional>
#include <memory>
#include <optional>

#include "gameplay/GameSceneController.hpp"
#include "leveldata/LoadResult.hpp"
#include "platform/Component.hpp"
#include "platform/Signal.hpp"
#include "shell/ProgressSaver.hpp"

namespace hp {
class Button;
class GameObject;
class TextRenderer;
}  // namespace hp

class CartController;
class GameplayController;
class LoseUIController;
class MapDataList;
class PauseController;
class ShellPopup;
class WinMenuController;

class GameSceneShell final : public hp::ComponentOf<GameSceneShell>, public GameSceneController {
public:
    // DoAction's actions.
    static constexpr int kNextLevel = 0;
    static constexpr int kReplay = 1;
    static constexpr int kMap = 2;

    std::shared_ptr<const MapDataList> dataList;
    LoadResult loadResult;
    GameplayController* controller = nullptr;
    // The level starts at the shell's first frame, as the screen opens; false
    // leaves StartGame() to the caller (tests).
    bool startGame = true;
    // The screen's rating popup: shows it and calls `afterClose` once it
    // closes. The shell's own is set when it builds its HUD buttons.
    std::function<void(std::function<void()> afterClose)> showRateMenu;
    hp::Button* PauseButton = nullptr;
    hp::TextRenderer* levelText = nullptr;

    GameSceneShell() = default;
    GameSceneShell(const GameSceneShell& other);

    // The shell of a scene, or null when it has none.
    static GameSceneShell* Of(hp::Scene& scene);
    // The pause button and the level plate on the HUD, and the rate popup.
    void BuildHudButtons(hp::Scene& scene);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void ShowWinMenu(int star, int bonusCoin) override;
    void ShowLoseMenu() override;
    // The offer is the shop's extra-shots popup; a popup stands over the
    // level while the shop's backdrop shows.
    void ShowAddExtraBubblePopup() override;
    bool IsPopupShown() const override;

    void PauseGame();
    void PauseButtonAction();
    void ResumeButtonAction();
    void ClosePause();
    // 0 the next level, 1 this level again, 2 the map; a full-screen
    // advertisement first unless the player rated during this level.
    void DoAction(int index);
    void RestartLevel();
    void GoToHomeScene();
    void NextLevel();
    void ShowRateMenu(std::function<void()> afterClose);
    void HideRateMenu();
    void ShowRate();
    void UpdateBackClick();

    // The popups, made on first use; null until then.
    WinMenuController* winMenu() const { return winMenu_; }
    LoseUIController* loseMenu() const { return loseMenu_; }
    // The screen's shop (the level's LevelContext::cart), or null.
    CartController* shop() const;
    PauseController* pauseMenu() const { return pauseMenu_; }
    ShellPopup* rateMenu() const { return rateMenu_; }
    // The win or the lose menu is showing.
    bool IsEndMenuOpen() const;

private:
    void PickBackground();
    WinMenuController* winMenu_ = nullptr;
    LoseUIController* loseMenu_ = nullptr;
    PauseController* pauseMenu_ = nullptr;
    ShellPopup* rateMenu_ = nullptr;
    std::function<void()> afterRate_;
    hp::Connection sounds_;
    std::optional<ProgressSaver> saver_;
};
