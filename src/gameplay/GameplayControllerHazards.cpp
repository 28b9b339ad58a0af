// What changes between two shots: popped figures take or give shots, extra
// shots, the low-shots warning, question bubbles re-rolling, smoke covering
// and uncovering, cannons rolling their chances, and the lanterns' food.
#include "board/BubbleBoard.hpp"
#include "board/CannonBubbleManager.hpp"
#include "bubble/Bubble.hpp"
#include "bubble/ShowTimes.hpp"
#include "gameplay/GameplayController.hpp"
#include "gameplay/Lanterns.hpp"
#include "gameplay/ListUtil.hpp"
#include "level/GameManager.hpp"
#include "level/LevelContext.hpp"
#include "leveldata/Const.hpp"
#include "leveldata/MapData.hpp"
#include "platform/Animation.hpp"
#include "platform/Engine.hpp"
#include "platform/Sprite.hpp"

namespace {

constexpr float kLabelGrowTime = 0.4f;
constexpr float kLabelFlightTime = 0.5f;
constexpr hp::Vec3 kLabelReadScale{0.065f, 0.065f, 1};
constexpr hp::Vec3 kLabelArrivedScale{0.03f, 0.03f, 1};
constexpr hp::Vec3 kCounterPulseScale{0.25f, 0.25f, 1};
constexpr hp::Vec3 kCounterRestScale{0.12f, 0.12f, 1};
constexpr float kCounterPulseTime = 0.25f;

void EmptySlot(Bubble*& slot) {
    if (!slot) return;
    // Back to the pool clean: a deactivated object that kept its element
    // would come back as an element shot.
    slot->DeactiveBubble();
    slot = nullptr;
}

}  // namespace

// The floating "-2" / "+2": it grows where the figure popped, flies into the
// shots counter, and the counter pulses. The rule behind it (the HUD update,
// the defeat test) runs on delayed calls of its own, so a label that is
// missing or gone never holds the level up.
void GameplayController::FloatShotLabel(hp::GameObject* templ, hp::Vec3 from, bool testDefeat) {
    hp::Engine& engine = this->engine();
    hp::Ref<hp::GameObject> label;
    if (templ) {
        hp::GameObject* copy = scene().Instantiate(*templ, from, {0, 0, 0});
        copy->SetActive(true);
        engine.tweens.Scale(copy, kLabelReadScale, kLabelGrowTime);
        label = copy;
    }
    hp::Ref<GameplayController> self(this);
    engine.tweens.DelayedCall(kLabelGrowTime, [self, label, testDefeat] {
        GameplayController* gc = self.get();
        if (!gc) return;
        hp::Tweens& tweens = gc->engine().tweens;
        hp::GameObject* counter =
            gc->display_.txtRemain ? gc->display_.txtRemain->gameObject() : nullptr;
        if (hp::GameObject* l = label.get()) {
            tweens.Scale(l, kLabelArrivedScale, kLabelFlightTime);
            if (counter) tweens.Move(l, counter->transform.position(), kLabelFlightTime);
        }
        tweens.DelayedCall(kLabelFlightTime, [self, label, testDefeat] {
            GameplayController* gc = self.get();
            if (!gc) return;
            hp::Tweens& tweens = gc->engine().tweens;
            if (hp::GameObject* counter =
                    gc->display_.txtRemain ? gc->display_.txtRemain->gameObject() : nullptr) {
                hp::Ref<hp::GameObject> counterRef(counter);
                tweens.Scale(counter, kCounterPulseScale, kCounterPulseTime)
                    .OnComplete([counterRef] {
                        if (hp::GameObject* c = counterRef.get())
                            c->scene()->engine().tweens.Scale(c, kCounterRestScale,
                                                              kCounterPulseTime);
                    });
            }
            if (hp::GameObject* l = label.get()) gc->scene().Destroy(l, 0.1f);
            gc->needUpdateRemainBubble = true;
            gc->UpdateHUD();
            // Only the last pending shot loss asks whether the level is lost.
            if (testDefeat && gc->ReduedShootBubble == 0 && !gc->gameEnded && !gc->HasAnyChance()) {
                gc->waitToFinishTime += 1;
                gc->AnnounceDefeated();
            }
        });
    });
}

// ------------------------------------------------------------ shots

void GameplayController::ReduceShootTrigger(hp::GameObject* obj) {
    --ReduedShootBubble;
    level().Sound("BadBoonHit");
    if (GameManager* gm = level().gameManager) {
        int& remain = gm->RemainBubbleShoot;
        if (remain > 1) {
            remain -= 2;
        } else if (remain == 1) {
            // The last shot in the counter stays; a slot bubble goes instead.
            if (_waitingBubble && _loadedBubble) {
                EmptySlot(_waitingBubble);
            } else {
                EmptySlot(_waitingBubble);
                EmptySlot(_loadedBubble);
            }
        } else if (remain == 0) {
            EmptySlot(_loadedBubble);
            EmptySlot(_waitingBubble);
        }
    }
    // The label rises from the figure; without one only the rule runs.
    FloatShotLabel(obj ? display_.subBubbleTextTemplate : nullptr,
                   obj ? obj->transform.position() : hp::Vec3{}, true);
}

void GameplayController::AddShootTrigger(hp::Vec3 pos) {
    --AddedShootBubble;
    level().Sound("MamaHappy");
    if (GameManager* gm = level().gameManager) gm->RemainBubbleShoot += 2;
    FloatShotLabel(display_.addBubbleTextTemplate, {pos.x, pos.y, -3}, false);
}

void GameplayController::Add10ExtraShoot(int addNumber) {
    if (GameManager* gm = level().gameManager) gm->RemainBubbleShoot += addNumber;
    needUpdateRemainBubble = true;
    UpdateHUD();
}

void GameplayController::AddExtraShoot(int addNumber) {
    Add10ExtraShoot(addNumber);
}

hp::Task GameplayController::Appear10MoveLeftPopup() {
    co_await hp::WaitSeconds{waitToFinishTime + 0.2f};
    showPopup("10 Moves Left");
}

// ------------------------------------------------------------ question bubbles

hp::Task GameplayController::UpdateQuestionMarkBubbles() {
    co_await hp::WaitSeconds{0.8f};
    for (Bubble* b : lstQuestion)
        if (b && !b->markedToKill) StartSequence(UpdateQuestionBubble(b));
    co_await hp::WaitSeconds{static_cast<float>(lstQuestion.size()) * 0.48f};
    UpdateBulletBubbles();
}

hp::Task GameplayController::UpdateQuestionBubble(Bubble* b) {
    if (auto* anim = b->ShowingPart ? b->ShowingPart->GetComponent<hp::Animator>() : nullptr) {
        anim->SetEnabled(true);
        anim->Play("Fade");
    }
    co_await hp::WaitSeconds{0.5f};
    // A bubble popped or dropped meanwhile has left the list (and may already
    // serve as another bubble from the pool): it keeps its look.
    if (b->markedToKill || !ListContains(lstQuestion, b)) co_return;
    ChangeRandomColor(b);
}

void GameplayController::ChangeRandomColor(Bubble* b) {
    MapData* map = display_._bubbleBoard ? display_._bubbleBoard->GetMapData() : nullptr;
    if (!b || !map) return;
    const std::vector<int>& colours = map->normalList;
    // With no other colour in the level the draw could never end: the bubble
    // keeps the colour it shows.
    if (std::find_if(colours.begin(), colours.end(), [b](int c) { return c != b->dataValue; }) ==
        colours.end())
        return;
    int colour = b->dataValue;
    while (colour == b->dataValue)
        colour = colours[engine().random.Range(0, static_cast<int>(colours.size()))];
    b->color = colour;
    b->dataValue = colour;
    b->ResetQuestionBubble();
}

// ------------------------------------------------------------ smoke and cannons

hp::Task GameplayController::UpdateSmokeBubble() {
    co_await hp::WaitSeconds{0.5f};
    for (Bubble* b : lstSmokeBubble) {
        if (!b || b->markedToKill || !b->ShowingPart) continue;
        hp::GameObject* cloud = b->ShowingPart->child(0);
        if (!cloud) continue;
        if (b->ID == Const::Smoke76 || b->ID == Const::Smoke77)
            cloud->transform.localScale = {0.7f, 0.7f, 0};
        StartSequence(UpdateSmokeAnimation(cloud));
    }
}

hp::Task GameplayController::UpdateSmokeAnimation(hp::GameObject* smoke) {
    if (!smoke) co_return;
    hp::Ref<hp::GameObject> cloud(smoke);
    auto play = [&cloud](const std::string& name, bool loop) {
        hp::GameObject* c = cloud.get();
        if (auto* skel = c ? c->GetComponent<hp::SkeletonAnimation>() : nullptr)
            skel->SetAnimation(0, name, loop);
    };
    if (smoke->activeSelf()) {
        play("smoke_bubble_fade_out", false);
        co_await hp::WaitSeconds{ShowTimes::SmokeFadeOut};
        if (hp::GameObject* c = cloud.get()) c->SetActive(false);
    } else {
        smoke->SetActive(true);
        play("smoke_bubble2", false);
        co_await hp::WaitSeconds{ShowTimes::SmokeAppear};
        play("smoke_bubble", true);
    }
}

hp::Task GameplayController::UpdateCannonBubble() {
    co_await hp::WaitSeconds{1.0f};
    // By index: a cannon's shot may change the board, and with it this list.
    for (size_t i = 0; i < lstCannon.size(); ++i)
        if (CannonBubbleManager* c = lstCannon[i]) c->Randomchance();
}

// ------------------------------------------------------------ lanterns and power-ups

void GameplayController::UpdateBottleStatus(int bubbleType, bool isForced) {
    // Colours popped by an element shot (effect 1 to 15) feed no lantern; a
    // rainbow shot (16) does.
    const bool elementShot = shooterEffectID >= Const::Combine_Fire &&
                             shooterEffectID <= Const::Combine4_Fire_Water_Sun_Vine;
    if ((isForced || !elementShot) && lanterns_)
        lanterns_->UpdateBottleStatus(bubbleType, isForced);
}

void GameplayController::PopLanternFill(int ID, hp::Vec3 Pos) {
    if (lanterns_) lanterns_->PopLanternFill(ID, Pos);
}

void GameplayController::PowerUp(int id) {
    if (id == POWERUP_LONG_GUIDE) {
        _arrowUpgraded = true;
        return;
    }
    if (id != POWERUP_RANDOM && id != POWERUP_QUESTION) return;
    Bubble* b = _loadedBubble ? _loadedBubble : _waitingBubble;
    if (b) b->SetBubbleColor(id == POWERUP_QUESTION ? Const::Question : Const::randomID27, 0, -1);
}

// ------------------------------------------------------------ lists

void GameplayController::AddToLstSmokeBubble(Bubble* b) {
    lstSmokeBubble.push_back(b);
}
void GameplayController::RemoveToLstSmokeBubble(Bubble* b) {
    ListRemoveFirst(lstSmokeBubble, b);
}
void GameplayController::AddToListCannon(CannonBubbleManager* b) {
    lstCannon.push_back(b);
}
void GameplayController::RemoveToListCannon(CannonBubbleManager* b) {
    ListRemoveFirst(lstCannon, b);
}
void GameplayController::AddKitToKitList(Kid* b) {
    if (!ListContains(KitList, b)) KitList.push_back(b);
}
