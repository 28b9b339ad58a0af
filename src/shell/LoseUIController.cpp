/*
 * Shows the player that a level was lost and offers the ways on. Create builds the popup once with
 * its panel inactive, and ShowLoseMenu fills in the coins and the level number at each opening, so
 * they are current. The buttons decide nothing themselves: Map and Restart pass an action to the
 * GameSceneShell given to Create.
 */
#include "shell/LoseUIController.hpp"

#include <string>

#include "platform/Engine.hpp"
#include "platform/PreferenceStore.hpp"
#include "platform/Sprite.hpp"
#include "platform/ui/Button.hpp"
#include "services/AppServices.hpp"
#include "shell/GameSceneShell.hpp"
#include "services/UiKit.hpp"

LoseUIController* LoseUIController::Create(hp::Scene& scene, GameSceneShell* shell) {
    hp::GameObject* root = UiKit::Canvas(scene, "LoseMenu", 220);
    auto* menu = root->AddComponent<LoseUIController>();
    menu->shell = shell;
    menu->PopupBackground = UiKit::Backdrop(root);
    menu->panel = UiKit::Image(root, "Panel", "popup/panel_tall", {}, {430, 540}, 1);
    hp::GameObject* panel = menu->panel;
    UiKit::Image(panel, "Ribbon", "ui/ribbon_blue", {0, 245}, {420, 104}, 2);
    hp::TextRenderer* title =
        UiKit::Text(panel, "Title", {0, 252}, 38, "Level failed", hp::Color::White());
    title->bold = true;
    title->outline = hp::Color::Rgba8(40, 30, 30, 200);
    menu->txtLevel = UiKit::Text(panel, "Level", {0, 180}, 28);
    UiKit::Image(panel, "SadBaby", "popup/lose_baby", {0, 70}, {170, 150}, 2);
    UiKit::Image(panel, "CoinPlate", "game/coin_plate", {0, -45}, {200, 62}, 2);
    menu->coinNumber =
        UiKit::Text(panel, "Coins", {20, -45}, 32, "", hp::Color::White());
    menu->coinNumber->bold = true;
    menu->coinNumber->outline = hp::Color::Rgba8(40, 30, 60, 220);
    hp::Ref<LoseUIController> self(menu);
    // Turns a method into a click handler. The handler holds a Ref rather than the bare pointer,
    // so a click that comes after the menu is gone does nothing.
    auto call = [self](void (LoseUIController::*f)()) {
        return [self, f] {
            if (LoseUIController* m = self.get()) (m->*f)();
        };
    };
    menu->btnMap = UiKit::Button(panel, "BtnMap", "ui/button/blue", {-95, -165}, {150, 76},
                                   call(&LoseUIController::Map), "Map");
    menu->btnRestart = UiKit::Button(panel, "BtnReplay", "ui/button/orange", {95, -165},
                                       {150, 76}, call(&LoseUIController::Restart), "Replay");
    panel->SetActive(false);
    return menu;
}

void LoseUIController::ShowLoseMenu() {
    hp::PreferenceStore* prefs = engine().prefs;
    // Shows 0 both when there is no store and when the store has no "coin" entry yet.
    if (coinNumber) coinNumber->text = std::to_string(prefs ? prefs->GetInt("coin", 0) : 0);
    if (txtLevel)
        txtLevel->text =
            "Level: " + std::to_string(AppServices::Of(engine()).globalData.GetCurrentLevel());
    if (PopupBackground) PopupBackground->SetActive(true);
    UiKit::PopupShown(engine(), "LoseMenu", true);
    if (panel) UiKit::SlideIn(panel, kSlideTime, false, -400);
}

void LoseUIController::Map() {
    // Without a shell the button does nothing, so the menu can be built alone.
    if (shell) shell->DoAction(GameSceneShell::kMap);
}

void LoseUIController::Restart() {
    if (shell) shell->DoAction(GameSceneShell::kReplay);
}

// A cloned menu starts with the source's pointers. Each one goes through the map so the copy works
// on its own texts, panel and buttons; a new pointer field needs a line here too.
void LoseUIController::OnCloned(const hp::CloneMap& map) {
    txtLevel = map.Remap(txtLevel);
    coinNumber = map.Remap(coinNumber);
    PopupBackground = map.Remap(PopupBackground);
    panel = map.Remap(panel);
    btnMap = map.Remap(btnMap);
    btnRestart = map.Remap(btnRestart);
    shell = map.Remap(shell);
}
