#include "shell/WinMenuController.hpp"

#include <algorithm>
#include <string>

#include "effects/Effect.hpp"
#include "gameplay/GameManager.hpp"
#include "leveldata/GlobalData.hpp"
#include "platform/Engine.hpp"
#include "platform/PreferenceStore.hpp"
#include "platform/Sprite.hpp"
#include "platform/ui/Button.hpp"
#include "shell/AudioClipManager.hpp"
#include "shell/PopupPanel.hpp"

namespace {
constexpr int kLastLevel = 230;
constexpr float kStarGrowTime = 0.5f;
}  // namespace

WinMenuController* WinMenuController::instance = nullptr;

WinMenuController::~WinMenuController() {
    if (instance == this) instance = nullptr;
}

void WinMenuController::Awake() {
    instance = this;
}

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
    const int coins = prefs ? prefs->GetInt("coin", 0) : 0;
    const GameManager* gm = GameManager::currentInstance;
    if (coinNumber) coinNumber->text = std::to_string(coins);
    if (txtScore) txtScore->text = "Your score: " + std::to_string(gm ? gm->CurrentScore : 0);
    if (txtLevel) txtLevel->text = "Level: " + std::to_string(GlobalData::GetCurrentLevel());
    for (hp::GameObject* s : StarDisplay)
        if (s) s->SetActive(false);

    // The bonus is the player's as soon as the menu opens: a button pressed
    // before the panel has arrived must not lose it. The text counts up later.
    if (prefs) prefs->SetInt("coin", coins + bonusCoin);

    if (PopupBackground) PopupBackground->SetActive(true);
    if (Effect* fx = Effect::instance) fx->CreateWinFirework();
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
        if (auto* a = AudioClipManager::instance) a->TallyStar();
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
    GlobalData::SetCurrentLevel(std::min(GlobalData::GetCurrentLevel() + 1, kLastLevel));
    PopupPanel::LoadScreen(engine(), "GameScene");
}

void WinMenuController::Restart() {
    PopupPanel::LoadScreen(engine(), "GameScene");
}
