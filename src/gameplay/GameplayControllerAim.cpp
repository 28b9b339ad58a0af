// The finger (or mouse) turned into an aim and a throw: press in the aiming
// area to show the guide, drag to turn it, release in the area to throw; a
// press on the swap area swaps. The shot's velocity, the split sun shot and
// the flight's wall and limit test.
#include <cmath>

#include "board/BoardGeometry.hpp"
#include "board/BubbleBoard.hpp"
#include "board/CannonBubbleManager.hpp"
#include "bubble/Bubble.hpp"
#include "gameplay/ArrowController.hpp"
#include "gameplay/GameState.hpp"
#include "gameplay/GameplayController.hpp"
#include "gameplay/Lanterns.hpp"
#include "gameplay/LessonGate.hpp"
#include "gameplay/ListUtil.hpp"
#include "gameplay/ShopOverlay.hpp"
#include "level/LevelContext.hpp"
#include "leveldata/Const.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Maths.hpp"
#include "platform/Physics.hpp"
#include "platform/ui/UiInput.hpp"
#include "platform/ui/UiRaycast.hpp"
#include "services/AppServices.hpp"

namespace {

constexpr uint32_t kAreaLayer = 1u << 0;  // the aiming and swap areas; bubbles are on layer 1

// Degrees from the loaded slot to a point (0 = right, 90 = straight up).
float AimAngle(const GameplayController& c, hp::Vec3 p) {
    const hp::Vec3 l = c.GetLoadedPosition() ? c.GetLoadedPosition()->transform.position() : hp::Vec3{};
    return hp::Atan2(p.y - l.y, p.x - l.x) * hp::kRad2Deg;
}

void Turn(ArrowController* guide, float angle) {
    if (guide) guide->transform().setEulerAngles({0, 0, angle});
}

hp::Collider2D* AreaAt(const GameplayController& c, hp::Vec3 p) {
    return c.engine().physics.OverlapPoint(p.xy(), kAreaLayer);
}

// A press on a button of the screen (the pause button) is the button's,
// not an aim; as any touch, it acknowledges a lesson that waits for one.
bool OnScreenButton(GameplayController& c, LessonGate* lesson, hp::Vec2 window) {
    const hp::Vec2 canvas = hp::UiInput::WindowToCanvas(c.engine().viewport, window);
    if (!hp::UiRaycast::TopmostAt(c.scene(), canvas)) return false;
    if (lesson && !c.IsShooting()) lesson->Clicked();
    return true;
}

}  // namespace

void GameplayController::UpdateTouchInput() {
    // A shop popup stands over the level: no aim starts, turns or ends.
    if (shop_ && shop_->IsBackgroundShown()) return;
    const hp::Camera* cam = engine().mainCamera;
    if (!cam) return;
    const hp::InputSnapshot& in = engine().input;
    if (in.mouseDown) {
        if (OnScreenButton(*this, lessons_, in.mousePosition)) return;
        const hp::Vec3 p = cam->ScreenToWorldPoint(in.mousePosition);
        TouchBegan(p);
        MouseLastPosition = p;
    } else if (in.mouseHeld) {
        const hp::Vec3 p = cam->ScreenToWorldPoint(in.mousePosition);
        if (p != MouseLastPosition) {
            TouchMoved(p);
            MouseLastPosition = p;
        }
    } else if (in.mouseUp) {
        TouchEnded(cam->ScreenToWorldPoint(in.mousePosition));
    } else {
        // The first touch that began, moved, ended or was cancelled decides.
        for (const hp::Touch& t : in.touches) {
            if (t.phase == hp::TouchPhase::Stationary) continue;
            const hp::Vec3 p = cam->ScreenToWorldPoint(t.position);
            if (t.phase == hp::TouchPhase::Began) {
                if (!OnScreenButton(*this, lessons_, t.position)) TouchBegan(p);
            }
            else if (t.phase == hp::TouchPhase::Moved)
                TouchMoved(p);
            else if (t.phase == hp::TouchPhase::Ended)
                TouchEnded(p);
            break;
        }
    }
}

void GameplayController::TouchBegan(hp::Vec3 touch) {
    if (isShooting) return;
    LessonGate* lesson = lessons_;
    if (lesson) lesson->Clicked();  // the press acknowledges the lesson
    hp::Collider2D* area = AreaAt(*this, touch);
    if (area && area == display_.touchableArea && !bubbleSwapping) {
        // A lesson that waits for another action keeps the aim back.
        if (lesson && lesson->BlocksAim()) return;
        if (!display_._shootArrow) return;
        display_._shootArrow->gameObject()->SetActive(true);
        _usingArrow = true;
        _displayingArrow = true;
        const float angle = AimAngle(*this, touch);
        Turn(display_._shootArrow, angle);
        display_._shootArrow->UpdateArrow(false);
        if (_shootArrow1 && _shootArrow2) {
            Turn(_shootArrow1, GetArrow1Angle(angle));
            Turn(_shootArrow2, GetArrow2Angle(angle));
            _shootArrow1->UpdateArrow(false);
            _shootArrow2->UpdateArrow(false);
        }
        needUpdateArrowPosition = true;
        TouchMoved(touch);
    } else if (area && area == display_.swapBubbleArea && !bubbleSwapping) {
        if (lesson && lesson->BlocksSwap()) return;
        // Just after a load the waiting slot still names the loaded bubble
        // for a moment: there is nothing to swap with yet.
        if (_waitingBubble && _loadedBubble && _waitingBubble != _loadedBubble) {
            bubbleSwapping = true;
            StartSequence(SwappingBubble());
        }
    }
}

void GameplayController::TouchMoved(hp::Vec3 touch) {
    if (!_usingArrow) return;
    _displayingArrow = true;
    const float angle = AimAngle(*this, touch);
    Turn(display_._shootArrow, angle);
    if (_shootArrow1 && _shootArrow2) {
        Turn(_shootArrow1, GetArrow1Angle(angle));
        Turn(_shootArrow2, GetArrow2Angle(angle));
    }
    hp::Collider2D* area = AreaAt(*this, touch);
    if (area && area == display_.touchableArea) {
        if (_loadedBubble && !_loadedBubble->isMoving) needUpdateArrowPosition = true;
    } else {
        _displayingArrow = false;  // the finger left the area: the dots hide
    }
}

void GameplayController::TouchEnded(hp::Vec3 touch) {
    _displayingArrow = false;
    if (!_loadedBubble || _loadedBubble->isMoving || !_usingArrow || isShooting) return;
    hp::Collider2D* area = AreaAt(*this, touch);
    if (area && area == display_.touchableArea && !bubbleSwapping) {
        isThrowing = true;
        SetAnimation(Const::Momy_State_NemBong, false);
        StartSequence(WaitThrow(touch));
    } else {
        Turn(display_._shootArrow, 90);
        UpdateArrow();
    }
    _usingArrow = false;
}

void GameplayController::TouchCanceled(hp::Vec3) {}

void GameplayController::UpdateArrow() {
    const bool sides = _shootArrow1 && _shootArrow2;
    bool visible = false;
    if (_displayingArrow) {
        if (needUpdateArrowPosition) {
            needUpdateArrowPosition = false;
            if (display_._shootArrow) display_._shootArrow->UpdateArrow(_arrowUpgraded);
            if (sides) {
                _shootArrow1->UpdateArrow(_arrowUpgraded);
                _shootArrow2->UpdateArrow(_arrowUpgraded);
            }
        }
        visible = true;
    }
    if (display_._shootArrow) display_._shootArrow->SetHighlightVisible(visible);
    if (sides) {
        _shootArrow1->SetHighlightVisible(visible);
        _shootArrow2->SetHighlightVisible(visible);
    }
}

float GameplayController::GetArrow1Angle(float angle) const {
    return std::min(angle + 30, 160.f);
}

float GameplayController::GetArrow2Angle(float angle) const {
    return std::max(angle - 30, 20.f);
}

void GameplayController::CreateBranchArrow() {
    if (!display_._shootArrow) return;
    DestroyBranchArrow();  // at most one pair
    hp::GameObject* main = display_._shootArrow->gameObject();
    const hp::Vec3 at = main->transform.position();
    auto copy = [&](float z) {
        hp::GameObject* obj = scene().Instantiate(*main, main->parent());
        obj->transform.setPosition(at);
        obj->transform.setEulerAngles({0, 0, z});
        obj->transform.localScale = {1, 1, 1};
        return obj->GetComponent<ArrowController>();
    };
    _shootArrow1 = copy(30);
    _shootArrow2 = copy(0);
}

void GameplayController::DestroyBranchArrow() {
    for (ArrowController** side : {&_shootArrow1, &_shootArrow2}) {
        if (*side) scene().Destroy((*side)->gameObject());
        *side = nullptr;
    }
}

hp::Task GameplayController::WaitThrow(hp::Vec3 touch) {
    co_await hp::WaitSeconds{0.1f};
    level().Sound("Throw");
    ++SHOOT_COUNT;
    ShootBubble(touch);
    Turn(display_._shootArrow, 90);
    UpdateArrow();
    co_await hp::WaitSeconds{0.4f};
    isThrowing = false;
    if (!gameEnded) SetAnimation(Const::Momy_State_DungYen, true);
    // The first throw of a run brings the lantern-fill lessons, then the
    // after-first-throw ones.
    if (SHOOT_COUNT == 1)
        if (LessonGate* lesson = lessons_) {
            const int number = AppServices::Of(engine()).globalData.GetCurrentLevel();
            lesson->ShowTutorial(number, TutorialAppear::laternFill);
            lesson->ShowTutorial(number, TutorialAppear::afterFirstThrow);
        }
}

void GameplayController::ShootBubble(hp::Vec3 pos) {
    if (!_loadedBubble || _loadedBubble->isMoving) return;
    if (shootDelay > 0) return;
    if (display_._bubbleBoard && display_._bubbleBoard->IsMoving()) return;

    // No aim can start or end while bubbles fly: the frame loop enables the
    // area again once the flying list is empty.
    if (display_.touchableArea) display_.touchableArea->SetEnabled(false);
    isShooting = true;
    shooterEffectID = _loadedBubble->effectID;
    bouncePosition =
        display_.LoadedPosition ? display_.LoadedPosition->transform.position() : hp::Vec3{};
    if (isSuperAim && boosterBar_) StartSequence(ToogleBlurBubbles(true, 0));

    const float angle = AimAngle(*this, pos);
    Turn(display_._shootArrow, angle);
    const hp::Vec3 v = GetVelocity(angle);
    _loadedBubble->velocity = v.xy();
    _loadedBubble->isMoving = true;
    hp::GameObject* shot = _loadedBubble->gameObject();
    if (!shot->GetComponent<hp::CircleCollider2D>() &&
        level().punchPosition != hp::Vec3{}) {
        auto* collider = shot->AddComponent<hp::CircleCollider2D>();
        collider->offset = {0, -0.01f};
        collider->radius = 0.15f;
        collider->layer = 1;
    }
    _flyingBubbles.push_back(_loadedBubble);
    level().events.shot.Emit({angle, _loadedBubble->ID, _loadedBubble->effectID});

    if (_shootArrow1 && _shootArrow2) {
        // The split sun shot: two full copies fanned out 30 degrees either side.
        const float sideAngles[2] = {GetArrow1Angle(angle), GetArrow2Angle(angle)};
        ArrowController* sideGuides[2] = {_shootArrow1, _shootArrow2};
        for (int i = 0; i < 2; ++i) {
            Turn(sideGuides[i], sideAngles[i]);
            hp::GameObject* copy = scene().Instantiate(*shot, shot->parent());
            copy->SetActive(true);
            copy->transform.setPosition(shot->transform.position());
            Bubble* side = copy->GetComponent<Bubble>();
            if (!side) continue;
            side->MotionDelegate([this](hp::Vec3 p, Bubble* b) { return onBubbleMove(p, b); });
            side->velocity = GetVelocity(sideAngles[i]).xy();
            side->isMoving = true;
            _flyingBubbles.push_back(side);
        }
    }

    needUpdateHUD = true;
    _loadedBubble = nullptr;
    needUpdateRemainBubble = true;
    shootDelay = SHOOT_DELAY_TIME;
    DestroyBranchArrow();
    NeedUpdateFlyingBubbles = true;
    SetState(PLAYING);

    StartSequence(UpdateSmokeBubble());
    StartSequence(UpdateCannonBubble());
    if (lanterns_) lanterns_->ResetBottles();
}

hp::Vec3 GameplayController::GetVelocity(float angle) const {
    const float t = (90 - angle) * 3.1415927f / 180;
    return {hp::Sin(t) / _FlyingSpeedDiv, hp::Cos(t) / _FlyingSpeedDiv, 0};
}

void GameplayController::UpdateFlyingBubbles() {
    // A flight's first step runs at once and may take its bubble off the
    // list, so walk by index.
    for (size_t i = 0; i < _flyingBubbles.size(); ++i)
        if (Bubble* b = _flyingBubbles[i]) StartSequence(b->Move());
}

int GameplayController::onBubbleMove(hp::Vec3 position, Bubble* b) {
    const float R = level().BUBBLE_RADIUS;
    if (const int wall = BoardRules::WallSide(level().LeftWall, level().RightWall, R, position.x))
        return wall;
    if (position.y > level().TopLimit - 0.5f * R) return 3;
    if (position.y < level().BotLimit - 0.5f * R && b->isBounced) {
        // A shot sent back by a bumper that leaves the bottom is lost: it
        // pops and counts as a resolved shot.
        isShooting = false;
        NeedExecutingBubbleList = true;
        b->isForceKill = true;
        b->isMoving = false;
        ListRemoveFirst(_flyingBubbles, b);
        if (display_._bubbleBoard && _flyingBubbles.empty())
            display_._bubbleBoard->_lastFlyingBubble = b;
        AddBubbleToKillList(b);
        if (display_._bubbleBoard) {
            display_._bubbleBoard->SetNeedUpdateBoard(true);
            display_._bubbleBoard->bounceBubble = nullptr;
        }
        return 4;
    }
    return 0;
}
