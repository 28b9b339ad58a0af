// The shooter: the loaded, waiting and third slots, how they are filled from
// the shot counter, which colours they get, the swap, and the lantern element
// put on the loaded bubble.
#include "board/BubbleBoard.hpp"
#include "bubble/Bubble.hpp"
#include "bubble/PoolingManager.hpp"
#include "gameplay/ArrowController.hpp"
#include "gameplay/BoosterBar.hpp"
#include "gameplay/GameplayController.hpp"
#include "gameplay/LessonGate.hpp"
#include "level/GameManager.hpp"
#include "level/LevelContext.hpp"
#include "leveldata/Const.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Sprite.hpp"

namespace {

constexpr hp::Vec3 kHopUp{0, 2.5f, 0};
constexpr hp::Vec3 kDipDown{0, -2.5f, 0};

hp::Vec3 PositionOf(const hp::GameObject* slot) {
    return slot ? slot->transform.position() : hp::Vec3{};
}

hp::SpriteRenderer* PictureOf(const Bubble* b) {
    return b && b->ShowingPart ? b->ShowingPart->GetComponent<hp::SpriteRenderer>() : nullptr;
}

void SetScale(Bubble* b) {
    const float scale = LevelContext::Of(*b).BUBBLE_SCALE;
    b->transform().localScale = {scale, scale, 1};
}

// A new slot bubble shows in its slot at once and counts as moving for a
// moment, as if it had just arrived there. The hold belongs to the bubble,
// so a move started on it meanwhile (a swap) takes over.
hp::Task HoldAsMoving(Bubble* b, float seconds) {
    b->isMoving = true;
    co_await hp::WaitSeconds{seconds};
    b->isMoving = false;
}

// The element overlays of `from` move under `to`'s main visual, keeping their
// place on screen, and wait hidden until the swap has ended.
void MoveOverlays(Bubble* from, Bubble* to) {
    if (!from || !to || !from->ShowingPart || !to->ShowingPart || from == to) return;
    std::vector<hp::GameObject*> overlays = from->ShowingPart->children();
    for (hp::GameObject* piece : overlays) {
        piece->SetParent(to->ShowingPart, true);
        piece->SetActive(false);
    }
    // The overlay holder now belongs to the bubble that carries it: left with
    // the old bubble it would later be released from under the wrong one.
    if (from->AccessoryPart && from->AccessoryPart->parent() == to->ShowingPart) {
        to->AccessoryPart = from->AccessoryPart;
        from->AccessoryPart = nullptr;
    }
}

}  // namespace

Bubble* GameplayController::TakeShooterBubble(int colour, hp::GameObject* slot) {
    hp::GameObject* obj = level().pool ? level().pool->GetABubble() : nullptr;
    Bubble* b = obj ? obj->GetComponent<Bubble>() : nullptr;
    if (!b) return nullptr;
    obj->SetParent(display_.BoardAttachPoint, false);
    obj->transform.setPosition(PositionOf(slot));
    SetScale(b);
    b->MotionDelegate([this](hp::Vec3 p, Bubble* bubble) { return onBubbleMove(p, bubble); });
    b->UpdateEffectID(colour);
    b->SetBubbleColor(colour, 0, -1);
    return b;
}

void GameplayController::CreateBubbleBullet(int) {
    GameManager* gm = level().gameManager;
    if (!gm) return;
    if (gm->RemainBubbleShoot > 0) {
        int colour;
        if (gm->RemainBubbleShoot == BUBBLE_SHOOT)
            colour = gm->forcedFirstBubble;
        else if (gm->RemainBubbleShoot == BUBBLE_SHOOT - 1)
            colour = gm->forcedSecondBubble;
        else if (_postWaitingBubble)
            colour = _postWaitingBubble->ID;
        else
            colour = display_._bubbleBoard ? display_._bubbleBoard->GetRandomColor() : -1;
        if (colour != -1) {
            if (Bubble* b = TakeShooterBubble(colour, display_.WaitingPosition)) {
                _waitingBubble = b;
                --gm->RemainBubbleShoot;
                b->StartSequence(HoldAsMoving(b, 0.2f));
            }
        }
    }
    if (gm->RemainBubbleShoot > 0) UpdateBarrel();
    needUpdateHUD = true;
    needUpdateRemainBubble = true;
}

void GameplayController::UpdateBarrel() {
    GameManager* gm = level().gameManager;
    if (!gm) return;
    if (bubbleQueue && gm->RemainBubbleShoot > 0 && display_._bubbleBoard) {
        // A third bubble still in its slot has just lent its colour to the new
        // waiting bubble: it goes back to the pool and its shot to the
        // counter, rather than lie forgotten under the new one.
        if (_postWaitingBubble) {
            _postWaitingBubble->gameObject()->SetActive(false);
            _postWaitingBubble = nullptr;
            ++gm->RemainBubbleShoot;
        }
        int colour = display_._bubbleBoard->GetRandomColor();
        for (int tries = 1; colour == -1 && tries < 100; ++tries)
            colour = display_._bubbleBoard->GetRandomColor();
        Bubble* b = colour == -1 ? nullptr : TakeShooterBubble(colour, display_.PosWaitingPosition);
        if (b) {
            _postWaitingBubble = b;
            --gm->RemainBubbleShoot;
        }
    }
    needUpdateHUD = true;
    needUpdateRemainBubble = true;
}

void GameplayController::LoadBubbleBullet() {
    GameManager* gm = level().gameManager;
    if (!_waitingBubble || !gm) return;
    const hp::Vec3 loaded = PositionOf(display_.LoadedPosition);
    if (bubbleQueue && gm->RemainBubbleShoot != 0) {
        _loadedBubble = _waitingBubble;
        _loadedBubble->moveTo(loaded, 0.2f, kHopUp);
        SetScale(_loadedBubble);
        if (_postWaitingBubble) {
            _waitingBubble = _postWaitingBubble;
            _waitingBubble->moveTo(PositionOf(display_.WaitingPosition), 0.2f);
            _postWaitingBubble = nullptr;
            UpdateBarrel();
        } else {
            // Nothing to move down: the waiting slot must not go on naming
            // the bubble that is now loaded (it would be loaded again once
            // it has been shot and settled on the board).
            _waitingBubble = nullptr;
        }
    } else {
        _loadedBubble = _waitingBubble;
        _loadedBubble->moveTo(loaded, 0.3f, kHopUp);
        SetScale(_loadedBubble);
        // Until then the waiting slot still names the bubble now loaded, so
        // the frame loop makes no new one.
        hp::Ref<GameplayController> self(this);
        engine().tweens.DelayedCall(0.12f, [self] {
            GameplayController* c = self.get();
            GameManager* g = c ? c->level().gameManager : nullptr;
            if (!c || !g) return;
            c->_waitingBubble = nullptr;
            if (g->RemainBubbleShoot > 0) {
                c->CreateBubbleBullet();
            } else if (g->RemainBubbleShoot == 0 && c->_postWaitingBubble) {
                c->_waitingBubble = c->_postWaitingBubble;
                c->_postWaitingBubble = nullptr;
                c->_waitingBubble->moveTo(PositionOf(c->display_.WaitingPosition), 0.2f);
            }
        });
    }
    if (display_._shootArrow && _loadedBubble)
        display_._shootArrow->UpdateDotColor(_loadedBubble->ID, _loadedBubble->effectID);
    needUpdateBullet = true;
}

void GameplayController::UpdateLoadedBubble(int bubbleId) {
    if (!_loadedBubble) return;
    if (hp::SpriteRenderer* picture = PictureOf(_loadedBubble)) picture->SetEnabled(false);
    _loadedBubble->UpdateEffectID(bubbleId);
    _loadedBubble->AttachFire2(bubbleId, 0);
    const int effect = _loadedBubble->effectID;
    if (display_._shootArrow) display_._shootArrow->UpdateDotColor(_loadedBubble->ID, effect);
    // Sun alone or with one other element splits the shot; with more it does not.
    if (effect == Const::Combine_Sun || effect == Const::Combine2_Fire_Sun ||
        effect == Const::Combine2_Water_Sun || effect == Const::Combine2_Sun_Vine)
        CreateBranchArrow();
    if (effect == Const::Combine3_Fire_Water_Sun || effect > Const::Combine2_Sun_Vine)
        DestroyBranchArrow();
}

void GameplayController::UpdateBulletBubbles() {
    std::vector<Bubble*>* list =
        display_._bubbleBoard ? display_._bubbleBoard->GetBubbleList() : nullptr;
    // An empty board keeps the flag set: the check repeats until it has bubbles.
    if (!list || list->empty()) return;
    for (Bubble* b : {_postWaitingBubble, _waitingBubble})
        if (b && !ExistInBubbleBoard(b->ID))
            b->SetBubbleColor(display_._bubbleBoard->GetRandomColor(), 0, -1);
    if (_loadedBubble) {
        if (!ExistInBubbleBoard(_loadedBubble->ID))
            _loadedBubble->SetBubbleColor(display_._bubbleBoard->GetRandomColor(), 0, -1);
        if (display_._shootArrow)
            display_._shootArrow->UpdateDotColor(_loadedBubble->ID, _loadedBubble->effectID);
    }
    needUpdateBullet = false;
}

bool GameplayController::ExistInBubbleBoard(int ID) {
    std::vector<Bubble*>* list =
        display_._bubbleBoard ? display_._bubbleBoard->GetBubbleList() : nullptr;
    if (!list) return false;
    for (const Bubble* b : *list)
        if (b && b->ID == ID) return true;
    return false;
}

void GameplayController::ResetBullets() {
    GameManager* gm = level().gameManager;
    for (Bubble** slot : {&_loadedBubble, &_waitingBubble, &_postWaitingBubble}) {
        if (!*slot) continue;
        if (gm) ++gm->RemainBubbleShoot;
        (*slot)->DeactiveBubble();  // back to the pool clean, its element gone
        *slot = nullptr;
    }
}

hp::Task GameplayController::SwappingBubble() {
    const bool superSwap = bubbleQueue;
    Bubble* oldLoaded = _loadedBubble;
    Bubble* oldWaiting = _waitingBubble;
    Bubble* oldThird = _postWaitingBubble;
    if (!oldLoaded || !oldWaiting) {
        bubbleSwapping = false;
        co_return;
    }
    const hp::Vec3 loaded = PositionOf(display_.LoadedPosition);
    const hp::Vec3 waiting = PositionOf(display_.WaitingPosition);
    if (!superSwap || !oldThird) {
        _waitingBubble = oldLoaded;
        _loadedBubble = oldWaiting;
        if (hp::SpriteRenderer* picture = PictureOf(oldLoaded)) picture->SetEnabled(true);
        MoveOverlays(oldLoaded, _loadedBubble);
        _waitingBubble->moveTo(waiting, 0.2f, kDipDown);
        _loadedBubble->moveTo(loaded, 0.2f, kHopUp);
    } else {
        _waitingBubble = oldThird;
        _postWaitingBubble = oldLoaded;
        _loadedBubble = oldWaiting;
        if (hp::SpriteRenderer* picture = PictureOf(oldLoaded)) picture->SetEnabled(true);
        MoveOverlays(oldLoaded, _loadedBubble);
        _waitingBubble->moveTo(waiting, 0.2f);
        _loadedBubble->moveTo(loaded, 0.2f, kHopUp);
        _postWaitingBubble->moveTo(PositionOf(display_.PosWaitingPosition), 0.2f, kDipDown);
    }
    level().Sound("Swap");

    // X: the bubble that left the loaded slot.
    hp::Ref<Bubble> x(oldLoaded);
    const hp::Vec3 rememberedScale = oldLoaded->transform().localScale;
    oldLoaded->transform().localScale = _loadedBubble->transform().localScale;
    co_await hp::WaitSeconds{0.25f};

    // An element stays in the loaded slot: it moves onto the bubble there.
    if (_loadedBubble) {
        _loadedBubble->transform().localScale = rememberedScale;
        if (Bubble* xb = x.get()) {
            _loadedBubble->effectID = xb->effectID;
            xb->effectID = 0;
        }
        if (display_._shootArrow)
            display_._shootArrow->UpdateDotColor(_loadedBubble->ID, _loadedBubble->effectID);
        if (_loadedBubble->effectID != 0 && _loadedBubble->ShowingPart) {
            if (hp::SpriteRenderer* picture = PictureOf(_loadedBubble)) picture->SetEnabled(false);
            for (hp::GameObject* piece : _loadedBubble->ShowingPart->children()) {
                piece->SetActive(true);
                piece->transform.localPosition = {};
                piece->transform.localScale = {1, 1, 1};
            }
        }
    }
    if (isSuperAim && boosterBar_) boosterBar_->UpdateColor(0);
    bubbleSwapping = false;
    if (lessons_) lessons_->Swapped();
}

void GameplayController::SetBubbleSwapping(bool swapping) {
    bubbleSwapping = swapping;
}

void GameplayController::SetBubbleQueue(bool queue) {
    bubbleQueue = queue;
}

void GameplayController::SetShooting(bool shooting) {
    isShooting = shooting;
}

void GameplayController::SetLoadedBubbleEffect(int effectId) {
    if (!_loadedBubble) return;
    _loadedBubble->effectID = effectId;
    _loadedBubble->AttachFire2(-1);
    if (display_._shootArrow)
        display_._shootArrow->UpdateDotColor(_loadedBubble->ID, _loadedBubble->effectID);
}
