#pragma once
// The shell of the game screen: it holds the level list for the screen's
// life, starts the level once every part has started, and gives the level
// the popups around it (win, lose, ten more shots) through the interface the
// level owns. It also ties the level's events to the app: sounds asked for
// go to the sound service, a win is kept in the player's store.
#include <functional>
#include <memory>
#include <optional>

#include "gameplay/GameSceneController.hpp"
#include "leveldata/LoadResult.hpp"
#include "platform/Component.hpp"
#include "platform/Signal.hpp"
#include "shell/ProgressSaver.hpp"

class ExtraShotsOffer;
class GameplayController;
class LoseUIController;
class MapDataList;
class WinMenuController;

class GameSceneShell final : public hp::ComponentOf<GameSceneShell>, public GameSceneController {
public:
    std::shared_ptr<MapDataList> dataList;
    LoadResult loadResult;
    GameplayController* controller = nullptr;
    // The level starts at the shell's first frame, as the screen opens; false
    // leaves StartGame() to the caller (tests).
    bool startGame = true;
    // The screen's rating popup: shows it and calls `afterClose` once it
    // closes. Until the screen has one, the win menu follows at once.
    std::function<void(std::function<void()> afterClose)> showRateMenu;

    GameSceneShell() = default;
    GameSceneShell(const GameSceneShell& other);

    // The shell of a scene, or null when it has none.
    static GameSceneShell* Of(hp::Scene& scene);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void ShowWinMenu(int star, int bonusCoin) override;
    void ShowLoseMenu() override;
    void ShowAddExtraBubblePopup() override;
    bool IsPopupShown() const override;

    // The popups, made on first use; null until then.
    WinMenuController* winMenu() const { return winMenu_; }
    LoseUIController* loseMenu() const { return loseMenu_; }
    ExtraShotsOffer* extraShotsOffer() const { return offer_; }
    // The win or the lose menu is showing.
    bool IsEndMenuOpen() const;

private:
    WinMenuController* winMenu_ = nullptr;
    LoseUIController* loseMenu_ = nullptr;
    ExtraShotsOffer* offer_ = nullptr;
    hp::Connection sounds_;
    std::optional<ProgressSaver> saver_;
};
