#include "shell/LoseUIController.hpp"

#include <string>

#include "platform/Engine.hpp"
#include "platform/PreferenceStore.hpp"
#include "platform/Sprite.hpp"
#include "services/AppServices.hpp"
#include "shell/PopupPanel.hpp"

LoseUIController* LoseUIController::Create(hp::Scene& scene) {
    PopupPanel::Parts parts = PopupPanel::Build(scene, "LoseMenu", {420, 380});
    auto* menu = parts.root->AddComponent<LoseUIController>();
    menu->PopupBackground = parts.background;
    menu->panel = parts.panel;
    PopupPanel::AddText(parts.panel, "Title", {0, 140}, 44, "Level failed");
    menu->txtLevel = PopupPanel::AddText(parts.panel, "Level", {0, 80}, 30);
    menu->coinNumber = PopupPanel::AddText(parts.panel, "Coins", {0, 20}, 30);
    hp::Ref<LoseUIController> self(menu);
    menu->btnMap = PopupPanel::AddButton(parts.panel, "BtnMap", "Map", {-95, -120}, [self] {
        if (LoseUIController* m = self.get()) m->Map();
    });
    menu->btnRestart =
        PopupPanel::AddButton(parts.panel, "BtnRestart", "Replay", {95, -120}, [self] {
            if (LoseUIController* m = self.get()) m->Restart();
        });
    return menu;
}

void LoseUIController::ShowLoseMenu() {
    hp::PreferenceStore* prefs = engine().prefs;
    if (coinNumber) coinNumber->text = std::to_string(prefs ? prefs->GetInt("coin", 0) : 0);
    if (txtLevel)
        txtLevel->text =
            "Level: " + std::to_string(AppServices::Of(engine()).globalData.GetCurrentLevel());
    if (PopupBackground) PopupBackground->SetActive(true);
    if (panel) PopupPanel::SlideIn(panel, kSlideTime, false);
}

void LoseUIController::Map() {
    PopupPanel::LoadScreen(engine(), "LevelSelect");
}

void LoseUIController::Restart() {
    PopupPanel::LoadScreen(engine(), "GameScene");
}
