/*
 * Builds the pause popup and runs its opening and closing animations. Create wires the three wide
 * buttons to the GameSceneShell and the two switches to a GameAudioSetting. ShowPausePopup puts
 * the parts at their starting poses and then tweens them to rest, while HidePausePopup tweens them
 * away and deactivates the popup afterwards. The open_ flag changes at the start of either
 * animation, not at its end, so a closing that finishes late can tell that the popup was opened
 * again.
 */
#include "shell/PauseController.hpp"

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Sprite.hpp"
#include "platform/Tween.hpp"
#include "platform/ui/Button.hpp"
#include "shell/CustomToggle.hpp"
#include "shell/GameAudioSetting.hpp"
#include "shell/GameSceneShell.hpp"
#include "services/UiKit.hpp"

namespace {
constexpr hp::Vec2 kPanelSize{400, 560};
constexpr hp::Vec2 kWideButton{250, 80};
constexpr hp::Vec2 kRoundButton{84, 84};
}  // namespace

PauseController* PauseController::Create(hp::Scene& scene, GameSceneShell* shell) {
    hp::GameObject* root = UiKit::Canvas(scene, "PausePopup", 220);
    auto* pause = root->AddComponent<PauseController>();
    pause->bg = UiKit::Backdrop(root);
    pause->panel = UiKit::Image(root, "Panel", "popup/panel_tall", {}, kPanelSize, 1);
    pause->title = UiKit::Text(pause->panel, "Title", {0, 225}, 44, "Paused");
    pause->title->bold = true;
    hp::Ref<GameSceneShell> owner(shell);
    // The handlers reach the shell through a Ref, so a press after the shell is gone is ignored.
    auto act = [owner](void (GameSceneShell::*action)()) {
        return [owner, action] {
            if (GameSceneShell* s = owner.get()) (s->*action)();
        };
    };
    pause->btnResume = UiKit::Button(pause->panel, "BtnResume", "ui/button/green", {0, 110},
                                       kWideButton, act(&GameSceneShell::ResumeButtonAction),
                                       "Resume")
                           ->gameObject();
    pause->btnReplay = UiKit::Button(pause->panel, "BtnReplay", "ui/button/orange", {0, 10},
                                       kWideButton, act(&GameSceneShell::RestartLevel), "Replay")
                           ->gameObject();
    pause->btnMap = UiKit::Button(pause->panel, "BtnMap", "ui/button/blue", {0, -90},
                                    kWideButton, act(&GameSceneShell::GoToHomeScene), "Map")
                        ->gameObject();
    auto* sound = CustomToggle::Create(pause->panel, "BtnSound", "ui/toggle/sound_on",
                                       "ui/toggle/sound_off", {-60, -200}, kRoundButton);
    auto* music = CustomToggle::Create(pause->panel, "BtnMusic", "ui/toggle/music_on",
                                       "ui/toggle/music_off", {60, -200}, kRoundButton);
    pause->btnSound = sound->gameObject();
    pause->btnMusic = music->gameObject();
    pause->panel->AddComponent<GameAudioSetting>()->Bind(sound, music);
    pause->panel->SetActive(false);
    return pause;
}

void PauseController::ShowPausePopup() {
    hp::Tweens& tweens = engine().tweens;
    // The rest positions are read once, before the code below first moves the buttons aside. On
    // later openings the buttons may stand off to the side or be on their way there, and reading
    // them then would store the wrong places.
    if (isFirstOpen) {
        isFirstOpen = false;
        btnResumePosion = UiKit::RestOf(btnResume);
        btnReplayPosition = UiKit::RestOf(btnReplay);
        btnMapPosition = UiKit::RestOf(btnMap);
    }
    if (title) title->color.a = 0;
    // Tweens left over from a closing would go on moving these parts and fight the starting poses
    // set below.
    for (hp::GameObject* b : {btnResume, btnReplay, btnMap, btnSound, btnMusic}) tweens.CancelAll(b);
    // Resume and Map start 400 units to the left of their rest and Replay 400 to the right, so
    // neighbours come in from opposite sides.
    btnResume->transform.localPosition = btnResumePosion - MinusVector;
    btnMap->transform.localPosition = btnMapPosition - MinusVector;
    btnReplay->transform.localPosition = btnReplayPosition + MinusVector;
    // Only x and y shrink to nothing; z stays 1 here and in the tweens.
    btnSound->transform.localScale = btnMusic->transform.localScale = {0, 0, 1};
    bg->SetActive(true);
    panel->SetActive(true);
    panel->transform.localPosition = {};
    // Set before the new tweens start, so the completion of an earlier closing that is still
    // pending leaves the popup up.
    open_ = true;
    UiKit::PopupShown(engine(), "PausePopup", true);

    tweens.MoveLocal(btnResume, btnResumePosion, movetime, hp::Ease::OutBack);
    tweens.MoveLocal(btnReplay, btnReplayPosition, movetime, hp::Ease::OutBack).SetDelay(delaytime);
    hp::Ref<PauseController> self(this);
    // Map moves last: Resume runs from 0 to 0.4 s, Replay from 0.05 to 0.45 s and Map from 0.1 to
    // 0.5 s. Its completion therefore finds all three buttons in place and can start the switches
    // and the title.
    tweens.MoveLocal(btnMap, btnMapPosition, movetime, hp::Ease::OutBack)
        .SetDelay(2 * delaytime)
        .OnComplete([self] {
            PauseController* p = self.get();
            if (!p) return;
            hp::Tweens& t = p->engine().tweens;
            t.Scale(p->btnMusic, {1, 1, 1}, movetime, hp::Ease::OutBack);
            t.Scale(p->btnSound, {1, 1, 1}, movetime, hp::Ease::OutBack);
            if (p->title) t.Fade(p->title, 1, movetime);
        });
}

void PauseController::HidePausePopup() {
    // A second call while the popup is closing or closed must not start the animation again.
    if (!open_) return;
    hp::Tweens& tweens = engine().tweens;
    open_ = false;
    if (title) tweens.Fade(title, 0, movetime);
    // Each button leaves by the side it came from, with the same delays as on opening.
    tweens.MoveLocal(btnResume, btnResumePosion - MinusVector, movetime, hp::Ease::InBack);
    tweens.MoveLocal(btnReplay, btnReplayPosition + MinusVector, movetime, hp::Ease::InBack)
        .SetDelay(delaytime);
    tweens.MoveLocal(btnMap, btnMapPosition - MinusVector, movetime, hp::Ease::InBack)
        .SetDelay(2 * delaytime);
    tweens.Scale(btnMusic, {0, 0, 1}, movetime, hp::Ease::InBack);
    hp::Ref<PauseController> self(this);
    // The backdrop and the panel stay active until the switches have shrunk; deactivating them at
    // once would hide the animation.
    tweens.Scale(btnSound, {0, 0, 1}, movetime, hp::Ease::InBack).OnComplete([self] {
        PauseController* p = self.get();
        if (!p || p->open_) return;  // opened again meanwhile
        p->bg->SetActive(false);
        p->panel->SetActive(false);
        UiKit::PopupShown(p->engine(), "PausePopup", false);
    });
}

// Points a copy at its own objects instead of the source's. The stored rest positions and the
// flags are plain values and need no remapping.
void PauseController::OnCloned(const hp::CloneMap& map) {
    bg = map.Remap(bg);
    panel = map.Remap(panel);
    title = map.Remap(title);
    btnResume = map.Remap(btnResume);
    btnReplay = map.Remap(btnReplay);
    btnMap = map.Remap(btnMap);
    btnSound = map.Remap(btnSound);
    btnMusic = map.Remap(btnMusic);
}
