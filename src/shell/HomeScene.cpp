/*
 * Builds the home screen and runs its play button, its sliding option menu and its popups for
 * rating, privacy and progress. Build creates the objects and hands their pointers to the
 * HomeScene component; Start records the places the option buttons slide from and reads the stored
 * preferences to decide whether the rate button and the privacy popup show. For the option menu,
 * isOpen says which way the next press goes and moving_ makes presses during a slide do nothing.
 * The back key closes one layer at a time and quits when none is open.
 */
#include "shell/HomeScene.hpp"

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/PreferenceStore.hpp"
#include "platform/Sprite.hpp"
#include "platform/Tween.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/UiRect.hpp"
#include "services/AppServices.hpp"
#include "services/AudioClipManager.hpp"
#include "services/ProgressKeys.hpp"
#include "shell/CustomToggle.hpp"
#include "shell/GameAudioSetting.hpp"
#include "shell/LevelSelectController.hpp"
#include "shell/LoadingSceneController.hpp"
#include "shell/PrivacyText.hpp"
#include "shell/ProgressPopup.hpp"
#include "shell/ShellLinks.hpp"
#include "shell/ShellPopup.hpp"
#include "shell/ShellState.hpp"
#include "services/UiKit.hpp"

namespace {

constexpr int kRateButtonWins = 10;  // the rate button shows after this many unrated wins
constexpr hp::Vec2 kOptionAt{-170, -320};
// Smaller than the 96 by 96 option button. The two switches and the progress button rest at
// kOptionAt with this size, so the option button covers them fully.
constexpr hp::Vec2 kRoundButton{84, 84};
// The home screen's popups come from and go to six world units aside.
constexpr ShellPopup::Motion kHomePopup{0.5f, -480, 480};

// Without a store each question gets its fallback, so the screen treats the player as new: the
// privacy popup opens, the rate button stays hidden and Play starts level 1.
int Pref(hp::Engine& engine, const char* key, int fallback) {
    return engine.prefs ? engine.prefs->GetInt(key, fallback) : fallback;
}

// Without a store the write is dropped, so an accepted policy is asked for again the next time the
// screen starts.
void SetPref(hp::Engine& engine, const char* key, int value) {
    if (engine.prefs) engine.prefs->SetInt(key, value);
}

// Binds a method such as &HomeScene::ShowRate to one component for use as a button's action. It
// captures a Ref instead of the raw pointer, so a press after the component is gone does nothing.
template <class F>
std::function<void()> Call(HomeScene* home, F f) {
    hp::Ref<HomeScene> self(home);
    return [self, f] {
        if (HomeScene* h = self.get()) (h->*f)();
    };
}

// Later only closes the popup and leaves the rate button for another try; Rate stores the answer
// and hides that button.
ShellPopup* RatePopup(hp::Scene& scene, HomeScene* home) {
    ShellPopup* popup = ShellPopup::Create(scene, "RatePopup", "popup/panel_wide", {440, 420}, 210,
                                           kHomePopup);
    hp::GameObject* panel = popup->panel;
    UiKit::Image(panel, "Ribbon", "ui/ribbon", {0, 185}, {380, 96}, 2);
    UiKit::Text(panel, "Title", {0, 190}, 34, "Enjoying Hatchpop?", hp::Color::White())->bold =
        true;
    UiKit::Image(panel, "Art", "popup/rate_art", {0, 60}, {200, 145}, 2);
    UiKit::Text(panel, "Ask", {0, -40}, 26, "Tell us with a few stars!");
    UiKit::Button(panel, "BtnRateNow", "ui/button/green", {-90, -135}, {150, 70},
                    Call(home, &HomeScene::ShowRate), "Rate");
    UiKit::Button(panel, "BtnRateLater", "ui/button/grey", {90, -135}, {150, 70},
                    Call(home, &HomeScene::CloseRateMenu), "Later");
    return popup;
}

// Needs the component to exist already, as it also fills home->urlText. Read leaves this popup
// open, and of its two buttons only Accept stores an answer.
ShellPopup* PolicyPopup(hp::Scene& scene, HomeScene* home) {
    ShellPopup* popup = ShellPopup::Create(scene, "PolicyPopup", "popup/panel_tall", {440, 580},
                                           220, kHomePopup);
    hp::GameObject* panel = popup->panel;
    UiKit::Image(panel, "Ribbon", "ui/ribbon_blue", {0, 265}, {380, 96}, 2);
    UiKit::Text(panel, "Title", {0, 270}, 34, "Your privacy", hp::Color::White())->bold = true;
    UiKit::Image(panel, "Art", "popup/policy_art", {0, 150}, {130, 115}, 2);
    UiKit::Text(panel, "Body", {0, 30}, 24,
                  "Hatchpop keeps your progress\non this device only.\nPlease read and accept\n"
                  "our privacy policy to play.");
    home->urlText = UiKit::Text(panel, "Link", {0, -55}, 26, "Read the privacy policy",
                                  hp::Color::Rgba8(40, 100, 200));
    UiKit::Button(panel, "BtnPolicyRead", "ui/button/blue", {0, -125}, {220, 64},
                    Call(home, &HomeScene::ShowPolicyLink), "Read");
    UiKit::Button(panel, "BtnPolicyAccept", "ui/button/green", {0, -215}, {220, 70},
                    Call(home, &HomeScene::AgreePolicy), "Accept");
    return popup;
}

// Opens while the policy popup stays open, so Back returns the player to the Accept button.
ShellPopup* PolicyTextPopup(hp::Scene& scene, HomeScene* home) {
    ShellPopup* popup = ShellPopup::Create(scene, "PolicyTextPopup", "popup/panel_tall", {440, 640},
                                           230, kHomePopup);
    hp::GameObject* panel = popup->panel;
    UiKit::Image(panel, "Ribbon", "ui/ribbon_blue", {0, 295}, {380, 96}, 2);
    UiKit::Text(panel, "Title", {0, 300}, 32, "Privacy policy", hp::Color::White())->bold = true;
    UiKit::Text(panel, "PolicyText", {0, 20}, 19, PrivacyText());
    UiKit::Button(panel, "BtnPolicyTextClose", "ui/button/green", {0, -262}, {200, 64},
                    Call(home, &HomeScene::ClosePolicyText), "Back");
    return popup;
}

}  // namespace

void HomeScene::Build(hp::Scene& scene) {
    // The app's sound service; a copy of it in a later screen goes at once.
    scene.CreateObject("AudioClipManager")->AddComponent<AudioClipManager>();
    hp::GameObject* canvas = UiKit::Canvas(scene, "HomeCanvas", 100);
    UiKit::Stretched(canvas, "Background", "home/background", 0);
    UiKit::Image(canvas, "Logo", "loading/logo", {0, 250}, {400, 220}, 2);
    // Added before the buttons and popups, because their actions need the component's pointer. The
    // members that Start reads are all filled further down in this method.
    auto* home = canvas->AddComponent<HomeScene>();
    UiKit::Button(canvas, "BtnPlay", "ui/button/play", {0, -90}, {190, 190},
                    Call(home, &HomeScene::PlayHome));

    // The option menu: the switches hide behind the option button until it opens.
    home->OptionMenu = scene.CreateObject("OptionMenu", canvas);
    // The menu fills the canvas, so kOptionAt means the same place for its children as for the
    // option button, which sits on the canvas itself.
    home->OptionMenu->AddComponent<hp::UiRect>()->stretchToParent = true;
    auto* musicToggle = CustomToggle::Create(home->OptionMenu, "BtnMusic", "ui/toggle/music_on",
                                             "ui/toggle/music_off", kOptionAt, kRoundButton);
    auto* soundToggle = CustomToggle::Create(home->OptionMenu, "BtnSound", "ui/toggle/sound_on",
                                             "ui/toggle/sound_off", kOptionAt, kRoundButton);
    home->music = musicToggle->gameObject();
    home->sound = soundToggle->gameObject();
    // The progress button rises out of the option button, above the row.
    home->progress =
        UiKit::Button(home->OptionMenu, "BtnProgress", "ui/toggle/progress", kOptionAt,
                        kRoundButton, Call(home, &HomeScene::ShowProgressPopup))
            ->gameObject();
    // Bind takes the sound switch first, the reverse of the order in which the two were made.
    home->OptionMenu->AddComponent<GameAudioSetting>()->Bind(soundToggle, musicToggle);
    // Switched off once its children are in place; ShowOptionMenu switches it on again before they
    // slide.
    home->OptionMenu->SetActive(false);
    hp::Button* option = UiKit::Button(canvas, "BtnSettings", "ui/button/settings", kOptionAt,
                                         {96, 96}, Call(home, &HomeScene::ShowOptionMenu));
    option->gameObject()->transform.localPosition.z = -1;  // over the switches it hides
    home->btnRate = UiKit::Button(canvas, "BtnRate", "ui/button/rate", {170, -320}, {96, 96},
                                    Call(home, &HomeScene::ShowRateMene));
    home->popupRate = RatePopup(scene, home);
    home->popupPolicy = PolicyPopup(scene, home);
    home->popupPolicyText = PolicyTextPopup(scene, home);
    home->popupProgress = ProgressPopup::Build(scene, 215);
}

void HomeScene::Start() {
    hp::Engine& e = engine();
    // Taken once, before any slide. Opening adds a step to these places and closing returns to
    // them; if they were read again while the menu is out, the buttons would drift one step
    // further each time.
    musicPos = UiKit::RestOf(music);
    soundPos = UiKit::RestOf(sound);
    progressPos = UiKit::RestOf(progress);
    const bool rated = Pref(e, "Rated", 0) == 1;
    // The comparison is strict: 10 wins still hide the button and 11 show it. A rated game hides
    // it whatever the count.
    if (btnRate) btnRate->gameObject()->SetActive(!rated && Pref(e, "WinStreak", 0) > kRateButtonWins);
    // Only a stored 1 counts as accepted, so a popup closed with the back key comes again at the
    // next start of this screen.
    if (Pref(e, "Policy", 0) != 1) ShowPolicyPopup();
    if (AudioClipManager* audio = AudioClipManager::GetInstance(e)) audio->PlayTrack(audio->menuMusic);
}

void HomeScene::Update() {
    if (engine().input.backPressed) BackPress();
}

void HomeScene::PlayHome() {
    hp::Engine& e = engine();
    UiKit::ReleaseSound(e);
    AppServices& app = AppServices::Of(e);
    // Level 2 being unlocked tells a returning player from a new one: the first goes to the level
    // choice, the other straight into level 1.
    if (Pref(e, ProgressKeys::LevelUnlocked(2).c_str(), 0) == 1) {
        // The change of screen runs from the tweens a moment later, not inside the button's own
        // press. It captures the engine and not the component, so it does not depend on this
        // object still being there.
        e.tweens.DelayedCall(0.01f, [&e] {
            LevelSelectController::ResetAllValue(e);
            UiKit::LoadScreen(e, "LevelSelect");
        });
        return;
    }
    // A new player plays the first level at once.
    app.globalData.SetCurrentLevel(1);
    // Set before the load, because the level screen looks at the mode to choose where to return:
    // the level choice here, not the home screen.
    app.globalData.gameMode = GlobalData::GameMode::PUZZLE_MODE;
    app.Shared<MapState>().LastVisit = 1;
    LoadingSceneController::AsyncLoadScene(e, "GameScene", true);
}

// Also the way to close: the same button hands an open menu to HideOptionMenu. During a slide both
// methods return at the moving_ test.
void HomeScene::ShowOptionMenu() {
    if (isOpen) {
        HideOptionMenu();
        return;
    }
    if (moving_ || !OptionMenu) return;
    UiKit::ReleaseSound(engine());
    moving_ = true;
    // Has to come before the tweens, or the buttons would slide out unseen.
    OptionMenu->SetActive(true);
    hp::Tweens& tweens = engine().tweens;
    tweens.MoveLocal(music, musicPos + hp::Vec3{musicstep.x, musicstep.y, 0}, movingtime,
                     hp::Ease::OutCirc);
    tweens.MoveLocal(progress, progressPos + hp::Vec3{progressstep.x, progressstep.y, 0},
                     movingtime, hp::Ease::OutCirc);
    hp::Ref<HomeScene> self(this);
    // This switch starts half a movingtime late, so its end is the end of the whole slide and it
    // is the one to change the flags. With a movingtime of 0.4 the others arrive at 0.4 seconds
    // and this one at 0.6.
    tweens.MoveLocal(sound, soundPos + hp::Vec3{soundstep.x, soundstep.y, 0}, movingtime,
                     hp::Ease::OutCirc)
        .SetDelay(movingtime / 2)
        .OnComplete([self] {
            if (HomeScene* h = self.get()) {
                h->isOpen = true;
                h->moving_ = false;
            }
        });
}

void HomeScene::HideOptionMenu() {
    if (moving_ || !OptionMenu) return;
    UiKit::ReleaseSound(engine());
    moving_ = true;
    hp::Tweens& tweens = engine().tweens;
    tweens.MoveLocal(sound, soundPos, movingtime, hp::Ease::InCirc);
    tweens.MoveLocal(progress, progressPos, movingtime, hp::Ease::InCirc);
    hp::Ref<HomeScene> self(this);
    // On the way back the music switch is the late one. The menu is switched off only when it
    // arrives; doing so earlier would make the buttons vanish in mid-slide.
    tweens.MoveLocal(music, musicPos, movingtime, hp::Ease::InCirc)
        .SetDelay(movingtime / 2)
        .OnComplete([self] {
            if (HomeScene* h = self.get()) {
                h->OptionMenu->SetActive(false);
                h->isOpen = false;
                h->moving_ = false;
            }
        });
}

void HomeScene::ShowRateMene() {
    UiKit::ReleaseSound(engine());
    if (popupRate) popupRate->Open();
}

void HomeScene::CloseRateMenu() {
    UiKit::ReleaseSound(engine());
    if (popupRate) popupRate->Close();
}

void HomeScene::ShowRate() {
    hp::Engine& e = engine();
    OpenStorePage(scene());
    SetPref(e, "Rated", 1);
    // Hidden by hand, since Start tested the stored value when the screen opened and does not look
    // at it again.
    if (btnRate) btnRate->gameObject()->SetActive(false);
    if (popupRate) popupRate->Close();
}

void HomeScene::ShowPolicyPopup() {
    if (popupPolicy) popupPolicy->Open();
}

void HomeScene::ShowPolicyLink() {
    hp::Engine& e = engine();
    const std::string& link = AppServices::Of(e).Shared<ShellLinks>().privacyPolicy;
    if (link.empty()) {
        hp::Log("No policy link available!");
        ShowPolicyText();  // the text that ships with the game instead
        return;
    }
    if (e.device) e.device->OpenURL(link);
}

// The answer is stored here and not in ClosePolicyPopup, which the back key uses too.
void HomeScene::AgreePolicy() {
    SetPref(engine(), "Policy", 1);
    ClosePolicyPopup();
}

void HomeScene::ClosePolicyPopup() {
    if (popupPolicy) popupPolicy->Close();
}

// Reached from ShowPolicyLink when there is no link to open.
void HomeScene::ShowPolicyText() {
    UiKit::ReleaseSound(engine());
    if (popupPolicyText) popupPolicyText->Open();
}

void HomeScene::ClosePolicyText() {
    UiKit::ReleaseSound(engine());
    if (popupPolicyText) popupPolicyText->Close();
}

void HomeScene::ShowProgressPopup() {
    if (popupProgress) popupProgress->Show();
}

void HomeScene::BackPress() {
    // The first match wins, so the order follows what lies on top. The progress popup comes before
    // the option menu because its button is in that menu, which stays open behind it; the policy
    // text comes before the policy popup for the same reason.
    if (popupProgress && popupProgress->popup && popupProgress->popup->IsOpen()) {
        popupProgress->Close();
    } else if (isOpen) {
        HideOptionMenu();
    } else if (popupPolicyText && popupPolicyText->IsOpen()) {
        ClosePolicyText();
    } else if (popupRate && popupRate->IsOpen()) {
        CloseRateMenu();
    } else if (popupPolicy && popupPolicy->IsOpen()) {
        ClosePolicyPopup();
    } else if (engine().device) {
        engine().device->Quit();
    } else {
        // With no device to ask, the wish to quit is left as a flag on the engine.
        engine().quitRequested = true;
    }
}

// A copied component still points at the first screen's objects, so each pointer is exchanged for
// its counterpart in the copy. A new pointer member needs a line here too, or the copy would act
// on the old screen. The rest positions are plain values that Start fills in, so they need none.
void HomeScene::OnCloned(const hp::CloneMap& map) {
    OptionMenu = map.Remap(OptionMenu);
    music = map.Remap(music);
    sound = map.Remap(sound);
    progress = map.Remap(progress);
    popupProgress = map.Remap(popupProgress);
    btnRate = map.Remap(btnRate);
    popupRate = map.Remap(popupRate);
    popupPolicy = map.Remap(popupPolicy);
    popupPolicyText = map.Remap(popupPolicyText);
    urlText = map.Remap(urlText);
}
