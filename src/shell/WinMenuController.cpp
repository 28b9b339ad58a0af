/*
 * Builds the popup for a won level and plays its sequence. Create makes the widgets once, with the
 * panel hidden; ShowWinMenu fills in the numbers, raises the backdrop and slides the panel in.
 * When the slide ends, two coroutines run side by side: ShowStars reveals the stars earned, and
 * CountBonus runs the coin number up to the saved total. The three buttons do no work of their own
 * but pass an action to the GameSceneShell.
 */
#include "shell/WinMenuController.hpp"

#include <algorithm>
#include <string>

#include "bubble/Effect.hpp"
#include "level/GameManager.hpp"
#include "level/LevelContext.hpp"
#include "platform/Count.hpp"
#include "platform/Engine.hpp"
#include "platform/PreferenceStore.hpp"
#include "platform/Sprite.hpp"
#include "platform/Tween.hpp"
#include "platform/ui/Button.hpp"
#include "services/AppServices.hpp"
#include "services/AudioClipManager.hpp"
#include "services/UiKit.hpp"
#include "shell/GameSceneShell.hpp"

namespace {
constexpr float kStarGrowTime = 0.5f;
constexpr hp::Vec2 kButton{130, 76};
}  // namespace

WinMenuController* WinMenuController::Create(hp::Scene& scene, GameSceneShell* shell) {
    hp::GameObject* root = UiKit::Canvas(scene, "WinMenu", 220);
    auto* menu = root->AddComponent<WinMenuController>();
    menu->shell = shell;
    menu->PopupBackground = UiKit::Backdrop(root);
    menu->panel = UiKit::Image(root, "Panel", "popup/panel_tall", {}, {430, 580}, 1);
    hp::GameObject* panel = menu->panel;
    UiKit::Image(panel, "Ribbon", "popup/win_ribbon", {0, 265}, {420, 112}, 2);
    hp::TextRenderer* title =
        UiKit::Text(panel, "Title", {0, 272}, 38, "Level complete!", hp::Color::White());
    title->bold = true;
    title->outline = hp::Color::Rgba8(40, 30, 30, 200);
    menu->txtLevel = UiKit::Text(panel, "Level", {0, 195}, 28);
    for (int i = 0; i < 3; ++i) {
        // The middle star stands 20 higher than its neighbours: (-115, 85), (0, 105), (115, 85).
        // The empty slot, full star and burst share each place and are stacked by the orders 2, 3
        // and 4, so hiding the star uncovers the slot.
        const hp::Vec2 at{-115.f + 115.f * i, i == 1 ? 105.f : 85.f};
        UiKit::Image(panel, "StarSlot" + std::to_string(i), "ui/star/big_empty", at, {104, 104}, 2);
        hp::GameObject* star = UiKit::Image(panel, "Star" + std::to_string(i), "ui/star/big_full",
                                              at, {104, 104}, 3);
        star->SetActive(false);
        menu->StarDisplay[static_cast<size_t>(i)] = star;
        hp::GameObject* burst = UiKit::Image(panel, "Burst" + std::to_string(i), "shell/sparkle",
                                               at, {120, 120}, 4);
        burst->SetActive(false);
        menu->StarBursts[static_cast<size_t>(i)] = burst;
    }
    UiKit::Image(panel, "ScorePlate", "popup/score_plate", {0, -5}, {300, 58}, 2);
    menu->txtScore = UiKit::Text(panel, "Score", {0, -5}, 28, "", hp::Color::White());
    menu->txtScore->bold = true;
    UiKit::Image(panel, "CoinPlate", "game/coin_plate", {0, -75}, {200, 62}, 2);
    menu->coinNumber =
        UiKit::Text(panel, "Coins", {20, -75}, 32, "", hp::Color::White());
    menu->coinNumber->bold = true;
    menu->coinNumber->outline = hp::Color::Rgba8(40, 30, 60, 220);
    hp::Ref<WinMenuController> self(menu);
    // Makes a button callback from a member function. It holds a handle instead of the raw
    // pointer, so a press after the menu has gone does nothing.
    auto call = [self](void (WinMenuController::*f)()) {
        return [self, f] {
            if (WinMenuController* m = self.get()) (m->*f)();
        };
    };
    menu->btnMap = UiKit::Button(panel, "BtnMap", "ui/button/map", {-140, -185}, {84, 84},
                                   call(&WinMenuController::Map));
    menu->btnRestart = UiKit::Button(panel, "BtnReplay", "ui/button/replay", {-35, -185},
                                       {84, 84}, call(&WinMenuController::Restart));
    menu->btnNext = UiKit::Button(panel, "BtnNext", "ui/button/green", {105, -185}, kButton,
                                    call(&WinMenuController::Next), "Next");
    panel->SetActive(false);
    return menu;
}

void WinMenuController::ShowWinMenu(int star, int bonusCoin) {
    hp::PreferenceStore* prefs = engine().prefs;
    // The saved total is taken to include the bonus already, so the bonus is subtracted to get the
    // number the count starts from. With 120 saved and a bonus of 20 the menu opens at 100 and
    // counts to 120.
    const int coins = (prefs ? prefs->GetInt("coin", 0) : 0) - bonusCoin;
    const LevelContext& level = LevelContext::Of(*this);
    const GameManager* gm = level.gameManager;
    const int levelNumber = AppServices::Of(engine()).globalData.GetCurrentLevel();
    if (coinNumber) coinNumber->text = std::to_string(coins);
    if (txtScore) txtScore->text = "Your score: " + std::to_string(gm ? gm->CurrentScore : 0);
    if (txtLevel) txtLevel->text = "Level: " + std::to_string(levelNumber);
    // Stars from an earlier showing are hidden, so ShowStars reveals them from an empty row.
    for (hp::GameObject* s : StarDisplay)
        if (s) s->SetActive(false);

    if (PopupBackground) PopupBackground->SetActive(true);
    if (Effect* fx = level.effect) fx->CreateWinFirework();
    // The backdrop and the firework do not depend on the panel; what follows slides it, so without
    // one there is nothing more to do.
    if (!panel) return;
    UiKit::PopupShown(engine(), "WinMenu", true);
    hp::Ref<WinMenuController> self(this);
    // The stars and coins wait for the slide to end, so they play on a panel at rest. The values
    // are captured by copy because this call has returned by then.
    UiKit::SlideIn(panel, kSlideTime, false, -400).OnComplete([self, star, bonusCoin, coins] {
        WinMenuController* m = self.get();
        if (!m) return;
        // Neither sequence waits for the other: coins start counting while the first star grows.
        m->StartSequence(m->ShowStars(star));
        m->StartSequence(m->CountBonus(coins, bonusCoin));
    });
}

hp::Task WinMenuController::ShowStars(int star) {
    hp::Tweens& tweens = engine().tweens;
    // Capped at the three star places, so a larger count cannot run past the arrays; zero or less
    // shows no star.
    for (int i = 0; i < std::min(star, 3); ++i) {
        if (hp::GameObject* s = StarDisplay[static_cast<size_t>(i)]) {
            s->SetActive(true);
            // Starts from nothing each time, since an earlier showing leaves the star at full
            // scale.
            s->transform.localScale = {0, 0, 1};
            tweens.Scale(s, {1, 1, 1}, kStarGrowTime);
            // The star's burst: a sparkle that grows and fades over it.
            if (hp::GameObject* burst = StarBursts[static_cast<size_t>(i)]) {
                burst->SetActive(true);
                burst->transform.localScale = {0.4f, 0.4f, 1};
                auto* look = burst->GetComponent<hp::SpriteRenderer>();
                // The fade below ends at zero alpha, so a burst shown again has to be made opaque
                // first.
                look->color.a = 1;
                tweens.Scale(burst, {1.8f, 1.8f, 1}, kStarGrowTime);
                tweens.Fade(look, 0, kStarGrowTime);
            }
        }
        if (auto* a = AudioClipManager::GetInstance(engine())) a->TallyStar();
        // Shorter than the 0.5 second growth, so the stars overlap: they start about 0.2 seconds
        // apart, and the third begins while the second is still growing.
        co_await hp::WaitSeconds{0.2f};
    }
}

hp::Task WinMenuController::CountBonus(int coinsBefore, int bonusCoin) {
    // One coin a frame, so the length depends on the bonus and the frame rate: 60 coins take about
    // a second at 60 frames a second. Only the text changes here; the saved coins are not touched.
    // With no bonus the number set by ShowWinMenu stays.
    for (int i = 1; i <= bonusCoin; ++i) {
        if (coinNumber) coinNumber->text = std::to_string(hp::AddCount(coinsBefore, i));
        co_await hp::NextFrame{};
    }
}

// Like Restart and Map, does nothing when the menu was created without a shell.
void WinMenuController::Next() {
    if (shell) shell->DoAction(GameSceneShell::kNextLevel);
}

void WinMenuController::Restart() {
    if (shell) shell->DoAction(GameSceneShell::kReplay);
}

void WinMenuController::Map() {
    if (shell) shell->DoAction(GameSceneShell::kMap);
}

void WinMenuController::OnCloned(const hp::CloneMap& map) {
    txtLevel = map.Remap(txtLevel);
    txtScore = map.Remap(txtScore);
    coinNumber = map.Remap(coinNumber);
    // The loop variable is a reference to the pointer, so the array's own entry is replaced; a
    // plain pointer would remap a copy and leave the array as it was.
    for (auto*& s : StarDisplay) s = map.Remap(s);
    for (auto*& s : StarBursts) s = map.Remap(s);
    PopupBackground = map.Remap(PopupBackground);
    panel = map.Remap(panel);
    btnNext = map.Remap(btnNext);
    btnRestart = map.Remap(btnRestart);
    btnMap = map.Remap(btnMap);
    shell = map.Remap(shell);
}
