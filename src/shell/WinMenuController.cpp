#include "shell/WinMenuController.hpp"

#include <algorithm>
#include <string>

#include "effects/Effect.hpp"
#include "gameplay/GameManager.hpp"
#include "gameplay/LevelContext.hpp"
#include "leveldata/MapDataList.hpp"
#include "platform/Engine.hpp"
#include "platform/PreferenceStore.hpp"
#include "platform/Sprite.hpp"
#include "platform/ui/Button.hpp"
#include "services/AppServices.hpp"
#include "services/AudioClipManager.hpp"
#include "shell/PopupPanel.hpp"

namespace {
constexpr float kStarGrowTime = 0.5f;
}  // namespace

WinMenuController* WinMenuController::Create(hp::Scene& scene) {
    PopupPanel::Parts parts = PopupPanel::Build(scene, "WinMenu", {420, 460});
    auto* menu = parts.root->AddComponent<WinMenuController>();
    menu->PopupBackground = parts.background;
    menu->panel = parts.panel;
    PopupPanel::AddText(parts.panel, "Title", {0, 185}, 44, "Level complete!");
    menu->txtLevel = PopupPanel::AddText(parts.panel, "Level", {0, 135}, 30);
    for (int i = 0; i < 3; ++i)
        menu->StarDisplay[i] =
            PopupPanel::AddStar(parts.panel, "Star" + std::to_string(i), {(i - 1) * 95.f, 50});
    menu->txtScore = PopupPanel::AddText(parts.panel, "Score", {0, -30}, 30);
    menu->coinNumber = PopupPanel::AddText(parts.panel, "Coins", {0, -80}, 30);
    hp::Ref<WinMenuController> self(menu);
    menu->btnRestart =
        PopupPanel::AddButton(parts.panel, "BtnRestart", "Replay", {-95, -170}, [self] {
            if (WinMenuController* m = self.get()) m->Restart();
        });
    menu->btnNext = PopupPanel::AddButton(parts.panel, "BtnNext", "Next", {95, -170}, [self] {
        if (WinMenuController* m = self.get()) m->Next();
    });
    return menu;
}

void WinMenuController::ShowWinMenu(int star, int bonusCoin) {
    hp::PreferenceStore* prefs = engine().prefs;
    const int coins = (prefs ? prefs->GetInt("coin", 0) : 0) - bonusCoin;
    const LevelContext& level = LevelContext::Of(*this);
    const GameManager* gm = level.gameManager;
    const int levelNumber = AppServices::Of(engine()).globalData.GetCurrentLevel();
    if (coinNumber) coinNumber->text = std::to_string(coins);
    if (txtScore) txtScore->text = "Your score: " + std::to_string(gm ? gm->CurrentScore : 0);
    if (txtLevel) txtLevel->text = "Level: " + std::to_string(levelNumber);
    for (hp::GameObject* s : StarDisplay)
        if (s) s->SetActive(false);

    if (PopupBackground) PopupBackground->SetActive(true);
    if (Effect* fx = level.effect) fx->CreateWinFirework();
    if (!panel) return;
    hp::Ref<WinMenuController> self(this);
    PopupPanel::SlideIn(panel, kSlideTime, false).OnComplete([self, star, bonusCoin, coins] {
        WinMenuController* m = self.get();
        if (!m) return;
        m->StartSequence(m->ShowStars(star));
        m->StartSequence(m->CountBonus(coins, bonusCoin));
    });
}

hp::Task WinMenuController::ShowStars(int star) {
    for (int i = 0; i < std::min(star, 3); ++i) {
        if (hp::GameObject* s = StarDisplay[i]) {
            s->SetActive(true);
            s->transform.localScale = {0, 0, 1};
            engine().tweens.Scale(s, {1, 1, 1}, kStarGrowTime);
        }
        if (auto* a = AudioClipManager::GetInstance(engine())) a->TallyStar();
        co_await hp::WaitSeconds{0.2f};
    }
}

hp::Task WinMenuController::CountBonus(int coinsBefore, int bonusCoin) {
    for (int i = 1; i <= bonusCoin; ++i) {
        if (coinNumber) coinNumber->text = std::to_string(coinsBefore + i);
        co_await hp::NextFrame{};
    }
}

void WinMenuController::Next() {
    GlobalData& global = AppServices::Of(engine()).globalData;
    global.SetCurrentLevel(std::min(global.GetCurrentLevel() + 1, MapDataList::LEVEL_COUNT));
    PopupPanel::LoadScreen(engine(), "GameScene");
}

void WinMenuController::Restart() {
    PopupPanel::LoadScreen(engine(), "GameScene");
}
