/*
 * Ties a level to the screen around it, from its opening to the choice that leaves it. Awake puts
 * the shell into the level's context, where Of() finds it, and Start then sets the look, the music
 * and the level going. Popups are created on first use and kept in members, so a null member means
 * not made yet. Callbacks of buttons and delays hold an hp::Ref to the shell and test it, since
 * they may run when the shell is gone. PauseGame both pauses and resumes, so the buttons and the
 * back key all lead to it.
 */
#include "shell/GameSceneShell.hpp"

#include <string>

#include "boosters/CartController.hpp"
#include "gameplay/GameSceneLayout.hpp"
#include "gameplay/GameplayController.hpp"
#include "level/LevelContext.hpp"
#include "leveldata/MapDataList.hpp"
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
#include "services/CommonLib.hpp"
#include "services/UiKit.hpp"
#include "shell/LevelSelectController.hpp"
#include "shell/LevelSounds.hpp"
#include "shell/LoadingSceneController.hpp"
#include "shell/LoseUIController.hpp"
#include "shell/PauseController.hpp"
#include "shell/ShellLinks.hpp"
#include "shell/ShellPopup.hpp"
#include "shell/ShellState.hpp"
#include "shell/WinMenuController.hpp"
#include "tutorial/TutorialController.hpp"

namespace {
constexpr int kRateEveryWins = 20;
constexpr int kBackgrounds = 3;

// Null counts as hidden, so a menu without a panel reads as not shown.
bool Shown(const hp::GameObject* obj) { return obj && obj->activeInHierarchy(); }

// Decides whether NextLevel acts at all and which screen GoToHomeScene opens.
bool InPuzzleMode(hp::Engine& engine) {
    return AppServices::Of(engine).globalData.gameMode == GlobalData::GameMode::PUZZLE_MODE;
}
}  // namespace

// A copy is a new screen's shell: it holds none of the first one's popups.
GameSceneShell::GameSceneShell(const GameSceneShell& other)
    : hp::ComponentOf<GameSceneShell>(other),
      dataList(other.dataList),
      loadResult(other.loadResult),
      controller(other.controller),
      startGame(other.startGame),
      showRateMenu(other.showRateMenu) {}

// Two casts guard the lookup: the scene's context must be a LevelContext and its screen must be a
// GameSceneShell. A scene of another kind, or a level with a different screen, gives null.
GameSceneShell* GameSceneShell::Of(hp::Scene& scene) {
    auto* level = dynamic_cast<LevelContext*>(scene.context());
    return level ? dynamic_cast<GameSceneShell*>(level->screen) : nullptr;
}

// Fills PauseButton, levelText and showRateMenu. The other methods test each of these before use,
// so a shell whose HUD was not built still runs.
void GameSceneShell::BuildHudButtons(hp::Scene& scene) {
    hp::GameObject* bar = UiKit::Canvas(scene, "ShellHud", 120);
    hp::Ref<GameSceneShell> self(this);
    const GameSceneLayout L;
    const float y = L.hudRowY, h = L.hudRowHeight;
    PauseButton = UiKit::Button(bar, "BtnPause", "game/pause_button", {205, y},
                                  {L.hudRoundButton, L.hudRoundButton}, [self] {
                                      if (GameSceneShell* s = self.get()) s->PauseButtonAction();
                                  });
    // The plate is only a picture, so it is kept out of pointer hits and cannot take a press meant
    // for something under it.
    UiKit::Image(bar, "LevelPlate", "game/level_plate", {-175, y}, {120, h}, 1)
        ->GetComponent<hp::UiRect>()
        ->raycastTarget = false;
    // A placeholder until Start writes the number of the current level.
    levelText = UiKit::Text(bar, "LevelNumber", {-175, y}, 19, "Level 1", hp::Color::White());
    levelText->bold = true;
    levelText->outline = hp::Color::Rgba8(40, 30, 30, 200);
    // ShowWinMenu asks for the rating through this member instead of calling ShowRateMenu itself,
    // so another popup can be put in its place.
    showRateMenu = [self](std::function<void()> afterClose) {
        if (GameSceneShell* s = self.get()) s->ShowRateMenu(std::move(afterClose));
    };
}

// The links are made here, before Start can run the level, so its first sounds and events already
// have someone to receive them.
void GameSceneShell::Awake() {
    LevelContext& level = LevelContext::Of(*this);
    level.screen = this;
    sounds_ = ForwardLevelSounds(level, engine());
    saver_.emplace(level.events, engine());
}

// Cleared only while it still names this shell; if another shell has registered since, that one
// keeps its place.
void GameSceneShell::OnDestroy() {
    LevelContext& level = LevelContext::Of(*this);
    if (level.screen == this) level.screen = nullptr;
}

// The level start comes last, so the early returns below skip the level alone and the screen still
// gets its number, background and music.
void GameSceneShell::Start() {
    hp::Engine& e = engine();
    AppServices& app = AppServices::Of(e);
    if (CommonLib* ads = CommonLib::GetInstance(e)) ads->ShowBanner();
    MapState& map = app.Shared<MapState>();
    // MapState is shared between screens, so what an earlier level left in it is reset before this
    // one begins.
    map.NewUnlockedLevel = -1;
    map.needUpdateMoveSquirrelIcon = false;
    const int number = app.globalData.GetCurrentLevel();
    if (levelText) levelText->text = "Level " + std::to_string(number);
    PickBackground();
    if (AudioClipManager* audio = AudioClipManager::GetInstance(e)) audio->PlayGameMusic();
    if (!startGame || !controller || !dataList) return;
    // A level the list could not provide does not start; the load says why.
    const size_t index = number < 1 ? 1 : static_cast<size_t>(number - 1);
    // Levels count from 1 and the list from 0: level 3 needs index 2, so a list of two entries
    // fails here and leaves only the log line.
    if (index >= dataList->mapDataList.size()) {
        hp::Log("GameScene: level " + std::to_string(number) + " is not in the level list");
        return;
    }
    controller->StartGame();
}

void GameSceneShell::PickBackground() {
    hp::GameObject* bg = scene().Find("Background");
    auto* look = bg ? bg->GetComponent<hp::SpriteRenderer>() : nullptr;
    if (!look) return;
    // From the looks' own random stream: the rules' draws stay as they were.
    const int n = engine().looksRandom.Range(1, kBackgrounds + 1);
    // The pictures are numbered from 1, so a draw of 2 shows game/background_2.
    look->sprite = "game/background_" + std::to_string(n);
    look->color = hp::Color::White();
}

void GameSceneShell::Update() {
    if (engine().input.backPressed) UpdateBackClick();
}

// ------------------------------------------------------------ the level's popups

void GameSceneShell::ShowWinMenu(int star, int bonusCoin) {
    // Made before either path below, because the callback uses winMenu_ without testing it, even
    // when it runs after the rate popup.
    if (!winMenu_) winMenu_ = WinMenuController::Create(scene(), this);
    // The HUD's wallet holds the win's coins at once; the popup counts up to them.
    if (CartController* cart = LevelContext::Of(*this).cart; cart && engine().prefs)
        cart->ShowWallet(engine().prefs->GetInt("coin", 0));
    hp::Ref<GameSceneShell> self(this);
    // Wrapped in a callback because the win popup may have to wait: it runs at once, or when the
    // rate popup closes.
    auto show = [self, star, bonusCoin] {
        if (GameSceneShell* shell = self.get()) shell->winMenu_->ShowWinMenu(star, bonusCoin);
    };
    // Every 20th win of a game not yet rated asks for a rating first.
    const hp::PreferenceStore* prefs = engine().prefs;
    // With Rated at 0, a WinStreak of 40 asks first and 41 goes straight to the win popup. Without
    // a store or a rating popup, the win popup also shows at once.
    if (prefs && showRateMenu && prefs->GetInt("Rated", 0) == 0 &&
        prefs->GetInt("WinStreak", 0) % kRateEveryWins == 0) {
        showRateMenu(show);
        return;
    }
    show();
}

void GameSceneShell::ShowLoseMenu() {
    if (!loseMenu_) loseMenu_ = LoseUIController::Create(scene(), this);
    loseMenu_->ShowLoseMenu();
}

CartController* GameSceneShell::shop() const {
    LevelContext* level = LevelContext::Find(scene());
    return level ? level->cart : nullptr;
}

void GameSceneShell::ShowAddExtraBubblePopup() {
    if (CartController* cart = shop()) cart->ShowAddExtraBubblePopup();
}

// A level without a shop has no popup here. The pause, rate and end popups are not counted;
// UpdateBackClick asks about those before it comes to this test.
bool GameSceneShell::IsPopupShown() const {
    const CartController* cart = shop();
    return cart && cart->IsBackgroundShown();
}

// The menus stay in their members once made, so the pointer alone does not tell; the panel's
// active state does.
bool GameSceneShell::IsEndMenuOpen() const {
    return (winMenu_ && Shown(winMenu_->panel)) || (loseMenu_ && Shown(loseMenu_->panel));
}

// ------------------------------------------------------------ pause

void GameSceneShell::PauseGame() {
    // Set outright, so the button has its normal size even if its press tween has not finished the
    // last step.
    if (PauseButton) PauseButton->gameObject()->transform.localScale = {1, 1, 1};
    GameplayController* c = controller;
    if (!c || !c->GameStarted() || c->GameEnded()) return;
    const TutorialController* lesson = LevelContext::Of(*this).tutorial;
    // A paused level resumes here, ahead of the BlocksPause test, so a lesson can refuse a pause
    // but not a resume.
    if (c->GamePaused()) {
        // A lesson that came up meanwhile never keeps the player in the pause
        // popup; the button is inert again if the lesson waits for an action.
        c->SetGamePaused(false);
        if (pauseMenu_) pauseMenu_->HidePausePopup();
        if (PauseButton) PauseButton->interactable = !(lesson && lesson->BlocksAim());
        return;
    }
    if (lesson && lesson->BlocksPause()) return;
    UiKit::PopupSound(engine());
    c->SetGamePaused(true);
    if (!pauseMenu_) pauseMenu_ = PauseController::Create(scene(), this);
    pauseMenu_->ShowPausePopup();
    // Inert while the popup is up, so a second press cannot toggle the pause away; the resume
    // branch above switches it on again.
    if (PauseButton) PauseButton->interactable = false;
}

namespace {
// A press on a button, then the action a moment later.
void After(GameSceneShell* shell, float seconds) {
    hp::Ref<GameSceneShell> self(shell);
    // Whether this pauses or resumes is settled by the level's state when the delay ends, not when
    // the button was pressed.
    shell->engine().tweens.DelayedCall(seconds, [self] {
        if (GameSceneShell* s = self.get()) s->PauseGame();
    });
}
}  // namespace

void GameSceneShell::PauseButtonAction() {
    UiKit::ReleaseSound(engine());
    if (PauseButton) {
        hp::GameObject* b = PauseButton->gameObject();
        engine().tweens.Scale(b, {1.2f, 1.2f, 1}, 0.15f).OnComplete([b] {
            b->scene()->engine().tweens.Scale(b, {1, 1, 1}, 0.15f);
        });
    }
    // The wait equals the two 0.15 second halves of the press animation, so the popup comes as the
    // button is back at rest.
    After(this, 0.3f);
}

void GameSceneShell::ResumeButtonAction() {
    UiKit::ReleaseSound(engine());
    After(this, 0.1f);
}

// The back key closes the pause popup through here as well; the resume itself happens in PauseGame
// after the wait.
void GameSceneShell::ClosePause() {
    UiKit::ReleaseSound(engine());
    After(this, 0.3f);
    if (PauseButton) PauseButton->gameObject()->transform.localScale = {1, 1, 1};
}

// ------------------------------------------------------------ leaving the level

void GameSceneShell::DoAction(int index) {
    hp::Engine& e = engine();
    // Comes before the steps below, so that tweens started on the way out are not cancelled with
    // the old ones. A pause still waiting in After goes with them.
    e.tweens.CancelEverything();
    CommonLib* ads = CommonLib::GetInstance(e);
    if (ads && !(controller && controller->IsRated())) ads->ShowInterstitial();
    // kMap has no case of its own: 2 and any unknown index take the default way home.
    switch (index) {
        case kNextLevel:
            NextLevel();
            break;
        case kReplay:
            RestartLevel();
            break;
        default:
            GoToHomeScene();
            break;
    }
}

// With level 7 current, this asks for the play dialog of level 8 and then opens the level choice.
// It does not change the current level itself, and outside puzzle mode it does nothing.
void GameSceneShell::NextLevel() {
    hp::Engine& e = engine();
    if (!InPuzzleMode(e)) return;
    LevelSelectController::ShowPlayDialog(e, AppServices::Of(e).globalData.GetCurrentLevel() + 1);
    GoToHomeScene();
}

// The current level is left as it is, so the new screen's Start reads the same number again.
void GameSceneShell::RestartLevel() {
    UiKit::ReleaseSound(engine());
    LoadingSceneController::AsyncLoadScene(engine(), "GameScene", true);
}

// The back key calls this directly from an end menu, without the tween cancelling and the
// advertisement of DoAction.
void GameSceneShell::GoToHomeScene() {
    hp::Engine& e = engine();
    UiKit::ReleaseSound(e);
    LevelSelectController::ResetAllValue(e);
    UiKit::LoadScreen(e, InPuzzleMode(e) ? "LevelSelect" : "HomeScene");
}

// ------------------------------------------------------------ rating

void GameSceneShell::ShowRateMenu(std::function<void()> afterClose) {
    // The popup's buttons are built once but the callback may differ at each call, so they reach
    // it through this member.
    afterRate_ = std::move(afterClose);
    if (!rateMenu_) {
        rateMenu_ = ShellPopup::Create(scene(), "RateMenu", "popup/panel_wide", {440, 420}, 240);
        hp::GameObject* panel = rateMenu_->panel;
        UiKit::Image(panel, "Ribbon", "ui/ribbon", {0, 185}, {380, 96}, 2);
        UiKit::Text(panel, "Title", {0, 190}, 34, "Enjoying Hatchpop?", hp::Color::White())
            ->bold = true;
        UiKit::Image(panel, "Art", "popup/rate_art", {0, 60}, {200, 145}, 2);
        UiKit::Text(panel, "Ask", {0, -40}, 26, "Tell us with a few stars!");
        hp::Ref<GameSceneShell> self(this);
        UiKit::Button(panel, "BtnRateNow", "ui/button/green", {-90, -135}, {150, 70},
                        [self] {
                            if (GameSceneShell* s = self.get()) s->ShowRate();
                        },
                        "Rate");
        UiKit::Button(panel, "BtnRateLater", "ui/button/grey", {90, -135}, {150, 70},
                        [self] {
                            if (GameSceneShell* s = self.get()) s->HideRateMenu();
                        },
                        "Later");
    }
    rateMenu_->Open();
}

void GameSceneShell::HideRateMenu() {
    if (!rateMenu_ || !rateMenu_->IsOpen()) return;
    // Taken out and cleared before Close, so it runs at most once, and a callback that opens the
    // popup again can store a new one without losing it. A moved-from std::function has no
    // specified content, hence the explicit null.
    std::function<void()> then = std::move(afterRate_);
    afterRate_ = nullptr;
    rateMenu_->Close(std::move(then));
}

// The stored value stops ShowWinMenu from asking again, and SetRated makes DoAction skip the
// advertisement for this level. Closing through HideRateMenu lets a waiting win popup appear.
void GameSceneShell::ShowRate() {
    hp::Engine& e = engine();
    OpenStorePage(scene());
    if (e.prefs) e.prefs->SetInt("Rated", 1);
    if (controller) controller->SetRated();
    HideRateMenu();
}

// ------------------------------------------------------------ back key

void GameSceneShell::UpdateBackClick() {
    // The first match wins, so one press does one thing. The shop test stands before PauseGame so
    // that an open shop popup is closed instead of the level being paused under it.
    if (rateMenu_ && rateMenu_->IsOpen()) {
        HideRateMenu();
    } else if (pauseMenu_ && pauseMenu_->IsOpen()) {
        ClosePause();
    } else if (IsEndMenuOpen()) {
        GoToHomeScene();
    } else if (!IsPopupShown()) {
        PauseGame();
    } else if (CartController* cart = shop()) {
        cart->CloseOnBack();
    }
}
