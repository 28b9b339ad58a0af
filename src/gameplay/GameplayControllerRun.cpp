// The level run: the set-up, the opening pan and "Ready...Go", the frame loop,
// and the small display pieces the other parts of the controller call.
#include <charconv>

#include "board/BubbleBoard.hpp"
#include "bubble/Bubble.hpp"
#include "gameplay/ArrowController.hpp"
#include "gameplay/BoosterBar.hpp"
#include "gameplay/GameplayController.hpp"
#include "gameplay/Lanterns.hpp"
#include "gameplay/LessonGate.hpp"
#include "level/GameManager.hpp"
#include "level/LevelContext.hpp"
#include "leveldata/Const.hpp"
#include "leveldata/GlobalData.hpp"
#include "leveldata/MapData.hpp"
#include "leveldata/MapDataList.hpp"
#include "platform/Animation.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/PreferenceStore.hpp"
#include "platform/Sprite.hpp"
#include "services/AppServices.hpp"
#include "services/ProgressKeys.hpp"

namespace {

// Takes a level from set-up to play and then drives it frame by frame. StartGame fills the level's
// measures and counters and sets callStarted, before which Update does nothing. Update then waits
// for the board, starts the camera pan (StartTheGamePhase1), and goes through StartTheGamePhase2
// to ReadyGo, which sets gameStarted. From there Update fills the shooter slots, handles input and
// turns request flags set elsewhere into sequences. The flags are the shared state: they decide
// the branch taken, and the opening depends on them being set in this order.
hp::GameObject* CameraObject(const GameplayController& c) {
    hp::Camera* cam = c.engine().mainCamera;
    return cam ? cam->gameObject() : nullptr;
}

// Writes a number into a text without building a temporary string: the score
// is rewritten every frame.
void SetNumber(hp::TextRenderer* text, int value) {
    if (!text) return;
    // Sixteen characters hold any 32-bit int with its sign (11 at most). to_chars writes no
    // terminator, so the returned end pointer gives the length.
    char buf[16];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    if (ec != std::errc{}) return;
    text->text.assign(buf, end);
}

}  // namespace

// Update stays in its opening branch until the last line here sets gameStarted, so slots are not
// filled and touches not handled during the banner. The waits add up to 2.0 s when boosters are
// available and 1.4 s when they are not.
hp::Task GameplayController::ReadyGo() {
    if (lanterns_) lanterns_->ShowBottles();
    if (isboosterAvailable && boosterBar_) boosterBar_->SlideIn();
    co_await hp::WaitSeconds{isboosterAvailable ? 0.6f : 0.f};
    showPopup("Ready...Go");
    level().Sound("ReadyGo");
    co_await hp::WaitSeconds{1.4f};
    if (LessonGate* lesson = lessons_)
        lesson->ShowTutorial(AppServices::Of(engine()).globalData.GetCurrentLevel(),
                             TutorialAppear::afterReadyGo);
    gameStarted = true;
}

void GameplayController::Start() {
    isSuperAim = false;
    if (display_.txtRemain) display_.txtRemain->sortingOrder = 1;  // above its neighbours
}

// Must run before the frame loop can do anything. Score, shots, targets and boosters are set up in
// puzzle mode only; the measures and the run flags are set in any mode.
void GameplayController::StartGame() {
    if (lessons_ && display_.dataList) lessons_->SetList(display_.dataList->lstTutorial);

    // Walls and bubble size follow the screen: twelve bubbles span it.
    const hp::Camera* cam = engine().mainCamera;
    const float ortho = cam ? cam->orthographicSize : 5.f;
    const float a = engine().viewport.aspect() * ortho;
    LevelContext& context = level();
    context.LeftWall = 0.05f - a;
    context.RightWall = a - 0.05f;
    // With aspect 0.5 and an orthographic size of 5, a is 2.5: the walls stand at -2.45 and 2.45,
    // r is about 0.417, the scale about 0.694 and the collide radius about 0.277.
    const float r = 2 * a / 12;
    context.BUBBLE_RADIUS = r;
    context.BUBBLE_SCALE = r / 0.6f;
    context.BUBBLE_COLLIDE_RADIUS = r - 0.14f;

    GameManager* gm = context.gameManager;
    const GlobalData& global = AppServices::Of(engine()).globalData;
    if (global.gameMode == GlobalData::GameMode::PUZZLE_MODE && gm) {
        const int levelNumber = global.GetCurrentLevel();
        strTmp = ProgressKeys::LevelHighScore(levelNumber);
        gm->CurrentHighScore = engine().prefs ? engine().prefs->GetInt(strTmp, 0) : 0;
        gm->CurrentScore = 0;
        gm->RequiredResource = 1;
        if (display_._bubbleBoard) display_._bubbleBoard->InitBubbleBoard();
        if (const MapData* data =
                display_._bubbleBoard ? display_._bubbleBoard->GetMapData() : nullptr) {
            BUBBLE_SHOOT = data->moves + 10;
            // Both numbers must start equal: CreateBubbleBullet recognises the first and second
            // bubble by comparing the counter with BUBBLE_SHOOT. With 20 moves both are 30; at 30
            // the forced first colour is used, at 29 the forced second.
            gm->RemainBubbleShoot = BUBBLE_SHOOT;
            gm->bombFill = data->bombFill;
            gm->horzFill = data->horzFill;
            gm->snakeFill = data->snakeFill;
            gm->fireFill = data->fireFill;
            gm->forcedFirstBubble = data->forcedFirstBubble;
            gm->forcedSecondBubble = data->forcedSecondBubble;
            gm->targetPanda = data->target;
            gm->StarTargets = data->targets;
        }
        // The markers span -60..60 of the bar; a level without a third star
        // score would divide by zero, so its markers stay where they are.
        if (gm->StarTargets[2] > 0)
            for (size_t i = 0; i < display_.StarTargetFlags.size(); ++i)
                if (hp::GameObject* flag = display_.StarTargetFlags[i])
                    flag->transform.localPosition.x = static_cast<float>(gm->StarTargets[i]) /
                                                          static_cast<float>(gm->StarTargets[2]) *
                                                          120.f -
                                                      60.f;
        if (display_.txtTarget)
            display_.txtTarget->text =
                std::to_string(gm->result) + "/" + std::to_string(gm->targetPanda);
        SetNumber(display_.txtRemain, BUBBLE_SHOOT);
        const MapData* data = display_._bubbleBoard ? display_._bubbleBoard->GetMapData() : nullptr;
        // Stays false without a booster bar or map data; ReadyGo then skips the slide-in and its
        // 0.6 s wait.
        isboosterAvailable = boosterBar_ && data && boosterBar_->ShowBooster(data->suiTypes);
        // Sent once the map's values are in place, so listeners get this level's shot total and
        // target.
        context.events.start.Emit(levelNumber, BUBBLE_SHOOT, gm->targetPanda);
    }
    UpdateHUD();
    _usingArrow = false;
    shootDelay = 0;
    _arrowUpgraded = false;
    gameStarted = gameEnded = gamePaused = allLoadingDone = false;
    if (display_._shootArrow) display_._shootArrow->CreateDots();
    // Boosters picked on the map's play dialog are on from the start.
    if (boosterBar_) boosterBar_->StartPicked();
    // Set last, because Update acts on the fields above as soon as it sees this flag.
    callStarted = true;
}

// Pans the camera down or up to y = 0 at a fixed time per map row, so a taller map takes longer.
// Update calls it once, guarded by allLoadingDone.
void GameplayController::StartTheGamePhase1() {
    allLoadingDone = true;
    const MapData* data = display_._bubbleBoard ? display_._bubbleBoard->GetMapData() : nullptr;
    camMoveTime = moveTimeARow * static_cast<float>(data ? data->mapSizeY : 0);
    hp::GameObject* cam = CameraObject(*this);
    if (!cam) {
        // With no camera there is no pan to skip; marking the phase as ended keeps a later tap
        // from starting phase 2 again.
        startGamePhase1Ended = true;
        StartTheGamePhase2();
        return;
    }
    const hp::Vec3 from = cam->transform.position();
    const hp::Vec3 target{from.x, 0, from.z};
    startDistance = hp::Vec3::Distance(from, target);
    hp::Ref<GameplayController> self(this);
    // The controller may be gone when the tween ends, so the callback asks the reference again
    // instead of capturing this.
    engine().tweens.Move(cam, target, camMoveTime).OnComplete([self] {
        if (GameplayController* c = self.get()) {
            c->startGamePhase1Ended = true;
            c->StartTheGamePhase2();
        }
    });
}

// Reached from the end of the pan or from a tap that cuts it short. After a full pan the remaining
// distance is about zero, so the second move is practically instant and ReadyGo follows.
void GameplayController::StartTheGamePhase2() {
    hp::Ref<GameplayController> self(this);
    auto afterPan = [self] {
        if (GameplayController* c = self.get()) c->StartSequence(c->ReadyGo());
    };
    hp::GameObject* cam = CameraObject(*this);
    if (!cam) {
        afterPan();
        return;
    }
    // After a tap the opening pan is still running; left alone it would compete for the camera and
    // its completion would enter this phase a second time.
    engine().tweens.CancelAll(cam);
    const hp::Vec3 from = cam->transform.position();
    const hp::Vec3 target{from.x, 0, from.z};
    // The rest of the way at four times the opening speed. A camera that
    // started at its resting place has no way to go (and no speed to keep).
    const float d = hp::Vec3::Distance(from, target);
    // If the pan covers 12 units in 6 s and a tap comes with 4 units left, the rest takes 4 * 6 /
    // 12 * 0.25 = 0.5 s instead of 2 s.
    const float duration = startDistance > 0 ? d * camMoveTime / startDistance * 0.25f : 0.f;
    engine().tweens.Move(cam, target, duration).OnComplete(afterPan);
}

// The first part is either the opening or the running level; the part after it runs in both cases,
// so queued kill and drop lists are still carried out once the game has ended or while it is
// paused.
void GameplayController::Update() {
    if (!callStarted) return;
    const hp::InputSnapshot& in = engine().input;
    if (!gameStarted || gameEnded || gamePaused) {
        const bool built = display_._bubbleBoard && display_._bubbleBoard->isDoneLoading();
        if (built || allLoadingDone) {
            if (!allLoadingDone) {
                StartTheGamePhase1();
                UpdateBulletBubbles();
            } else if (!startGamePhase1Ended) {
                bool tapped = in.mouseDown;
                for (const hp::Touch& t : in.touches) tapped |= t.phase == hp::TouchPhase::Began;
                if (tapped) {
                    startGamePhase1Ended = true;
                    // Has to precede StartTheGamePhase2: without a camera that call starts ReadyGo
                    // at once, and stopping sequences afterwards would stop it too.
                    StopAllSequences();
                    StartTheGamePhase2();
                }
            }
        }
    } else {
        GameManager* gm = level().gameManager;
        shootDelay -= engine().clock.deltaTime;
        // The waiting slot is filled first because the loaded slot is fed from it. Loading also
        // waits until that bubble has stopped moving.
        if (!_waitingBubble) CreateBubbleBullet();
        if (!_loadedBubble && _waitingBubble && !isThrowing && !_waitingBubble->isMoving)
            LoadBubbleBullet();
        if (_flyingBubbles.empty() && display_.touchableArea)
            display_.touchableArea->SetEnabled(true);
        if (NeedUpdateFlyingBubbles) {
            UpdateFlyingBubbles();
            NeedUpdateFlyingBubbles = false;
        }
        // UpdateBulletBubbles clears the flag itself, and leaves it set when the board has no
        // bubbles.
        if (needUpdateBullet) UpdateBulletBubbles();
        // Eight in the counter plus the loaded and the waiting bubble make the
        // ten shots of the warning.
        const int remain = gm ? gm->RemainBubbleShoot : 0;
        // _10movesLeft works as a latch: it is set when the counter falls to 8 and released when
        // it climbs above 8, so the warning can come again after shots are added. While
        // SHOOT_COUNT is 0 the latch is set without a popup.
        if (remain <= 8 && !isThrowing && !_10movesLeft) {
            _10movesLeft = true;
            if (SHOOT_COUNT > 0) StartSequence(Appear10MoveLeftPopup());
        } else if (remain > 8 && !isThrowing && _10movesLeft) {
            _10movesLeft = false;
            SetAnimation(Const::Momy_State_DungYen, true);
        }
        UpdateTouchInput();
        UpdateArrow();
    }

    if (NeedExecutingBubbleList) {
        // The sequence takes over the queued lists; clearing the flag afterwards keeps the next
        // frame from starting a second run for the same request.
        StartSequence(ExecuteBubbleLists());
        NeedExecutingBubbleList = false;
    } else if (((_loadedBubble && _loadedBubble->isMoving) || shootDelay > 0 ||
                (display_._bubbleBoard && display_._bubbleBoard->IsMoving())) &&
               boosterBar_ && _loadedBubble && isSuperAim) {
        StartSequence(ToogleBlurBubbles(false, 1));
    }
    if (NeedUpdateQuestionBubble) {
        StartSequence(UpdateQuestionMarkBubbles());
        NeedUpdateQuestionBubble = false;
    }
    UpdateHUD();
}

void GameplayController::UpdateHUD() {
    if (GameManager* gm = level().gameManager) {
        SetNumber(display_.txtScore, gm->CurrentScore);
        if (needUpdateRemainBubble) {
            // A bubble is taken off the counter when it enters a slot, so occupied slots are added
            // back: a counter of 8 with a loaded and a waiting bubble shows 10.
            const int shown = gm->RemainBubbleShoot + (_waitingBubble ? 1 : 0) +
                              (_loadedBubble ? 1 : 0) + (_postWaitingBubble ? 1 : 0);
            SetNumber(display_.txtRemain, shown);
            needUpdateRemainBubble = false;
        }
    }
}

// An empty name leaves the current animation playing.
void GameplayController::SetAnimation(const std::string& name, bool isLoop) {
    if (name.empty() || !display_.skeAnim) return;
    display_.skeAnim->AnimationName = name;
    display_.skeAnim->loop = isLoop;
    display_.skeAnim->SetAnimation(0, name, isLoop);
}

// Depends on the popup's child order: child 1 holds the win and lose icons, in that order, and
// child 2 is the label. The banner slides from x = -5 to 0, then leaves for 5 after a 1.0 s delay
// and is switched off at about 1.4 s, the time ReadyGo and ShowLoseMenuSequence wait.
void GameplayController::showPopup(const std::string& text, bool isWin, bool isLose) {
    if (!display_.popup) return;
    hp::GameObject* icons = display_.popup->child(1);
    hp::GameObject* label = display_.popup->child(2);
    float offset = 0;
    if (icons) {
        icons->SetActive(isWin || isLose);
        if (hp::GameObject* win = icons->child(0)) win->SetActive(isWin);
        // When both flags are set, the win icon is the one shown.
        if (hp::GameObject* lose = icons->child(1)) lose->SetActive(!isWin && isLose);
    }
    if (isWin || isLose) offset = 75;
    if (label) {
        if (auto* t = label->GetComponent<hp::TextRenderer>()) t->text = text;
        label->transform.localPosition.x = offset;
        label->transform.localPosition.y = 0;
    }
    // A new banner replaces one still on its way: the old slide-out would
    // otherwise switch the new banner off halfway.
    engine().tweens.CancelAll(display_.popup);
    hp::Vec3 p = display_.popup->transform.position();
    p.x = -5;
    display_.popup->transform.setPosition(p);
    display_.popup->SetActive(true);
    engine().tweens.Move(display_.popup, {0, p.y, p.z}, 0.4f, hp::Ease::OutBack);
    hp::Ref<hp::GameObject> banner(display_.popup);
    engine()
        .tweens.Move(display_.popup, {5, p.y, p.z}, 0.4f, hp::Ease::InBack)
        .SetDelay(1.0f)
        .OnComplete([banner] {
            if (hp::GameObject* b = banner.get()) b->SetActive(false);
        });
}

// With blur false it just resets the booster bar's colour after the wait. With blur true it walks
// the board, turns the pictures of blurred bubbles white again and clears their blur mark.
hp::Task GameplayController::ToogleBlurBubbles(bool blur, float wait) {
    co_await hp::WaitSeconds{wait};
    if (!blur) {
        if (boosterBar_) boosterBar_->UpdateColor(0);
        co_return;
    }
    // Fetched after the wait, since the board can change while the sequence is suspended.
    std::vector<Bubble*>* list =
        display_._bubbleBoard ? display_._bubbleBoard->GetBubbleList() : nullptr;
    if (!list) co_return;
    for (Bubble* b : *list) {
        if (!b || !b->IsBlured()) continue;
        hp::GameObject* visual = b->ShowingPart;
        // A lock or chain shows its colour on the last piece of its visual.
        if (visual && (Const::isLock(b->ID) || Const::isChain(b->ID)) && visual->childCount() > 0)
            visual = visual->child(visual->childCount() - 1);
        if (visual)
            if (auto* sprite = visual->GetComponent<hp::SpriteRenderer>())
                sprite->color = hp::Color::White();
        b->SetIsBlured(false);
    }
}

void GameplayController::InitBubbles() {
    shootDelay = 0;
}
