#include "shell/GameSceneShell.hpp"

#include <string>

#include "gameplay/GameplayController.hpp"
#include "gameplay/LevelContext.hpp"
#include "leveldata/MapDataList.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/PreferenceStore.hpp"
#include "services/AppServices.hpp"
#include "shell/ExtraShotsOffer.hpp"
#include "shell/LevelSounds.hpp"
#include "shell/LoseUIController.hpp"
#include "shell/WinMenuController.hpp"

namespace {
constexpr int kRateEveryWins = 20;

bool Shown(const hp::GameObject* obj) { return obj && obj->activeInHierarchy(); }
}  // namespace

// A copy is a new screen's shell: it holds none of the first one's popups.
GameSceneShell::GameSceneShell(const GameSceneShell& other)
    : hp::ComponentOf<GameSceneShell>(other),
      dataList(other.dataList),
      loadResult(other.loadResult),
      controller(other.controller),
      startGame(other.startGame),
      showRateMenu(other.showRateMenu) {}

GameSceneShell* GameSceneShell::Of(hp::Scene& scene) {
    auto* level = dynamic_cast<LevelContext*>(scene.context());
    return level ? dynamic_cast<GameSceneShell*>(level->screen) : nullptr;
}

void GameSceneShell::Awake() {
    LevelContext& level = LevelContext::Of(*this);
    level.screen = this;
    sounds_ = ForwardLevelSounds(level, engine());
    saver_.emplace(level.events, engine());
}

void GameSceneShell::OnDestroy() {
    LevelContext& level = LevelContext::Of(*this);
    if (level.screen == this) level.screen = nullptr;
}

void GameSceneShell::Start() {
    if (!startGame || !controller || !dataList) return;
    // A level the list could not provide does not start; the load says why.
    const int number = AppServices::Of(engine()).globalData.GetCurrentLevel();
    const size_t index = number < 1 ? 1 : static_cast<size_t>(number - 1);
    if (index >= dataList->mapDataList.size()) {
        hp::Log("GameScene: level " + std::to_string(number) + " is not in the level list");
        return;
    }
    controller->StartGame();
}

void GameSceneShell::ShowWinMenu(int star, int bonusCoin) {
    if (!winMenu_) winMenu_ = WinMenuController::Create(scene());
    hp::Ref<GameSceneShell> self(this);
    auto show = [self, star, bonusCoin] {
        if (GameSceneShell* shell = self.get()) shell->winMenu_->ShowWinMenu(star, bonusCoin);
    };
    // Every 20th win of a game not yet rated asks for a rating first.
    const hp::PreferenceStore* prefs = engine().prefs;
    if (prefs && showRateMenu && prefs->GetInt("Rated", 0) == 0 &&
        prefs->GetInt("WinStreak", 0) % kRateEveryWins == 0) {
        showRateMenu(show);
        return;
    }
    show();
}

void GameSceneShell::ShowLoseMenu() {
    if (!loseMenu_) loseMenu_ = LoseUIController::Create(scene());
    loseMenu_->ShowLoseMenu();
}

void GameSceneShell::ShowAddExtraBubblePopup() {
    if (!offer_) offer_ = ExtraShotsOffer::Create(scene());
    offer_->ShowAddExtraBubblePopup();
}

bool GameSceneShell::IsPopupShown() const {
    return offer_ && offer_->IsOpen();
}

bool GameSceneShell::IsEndMenuOpen() const {
    return (winMenu_ && Shown(winMenu_->panel)) || (loseMenu_ && Shown(loseMenu_->panel));
}
