// How a bubble's life ends or changes: pop, fall, victory shoot-up, return to
// the pool, points, unlinking, thaw, unlock, the freed baby, the death
// bubble and the gift.
#include <algorithm>
#include <cmath>
#include <vector>

#include "board/BubbleBoard.hpp"
#include "bubble/Bubble.hpp"
#include "bubble/BubbleTemplateManager.hpp"
#include "bubble/Effect.hpp"
#include "bubble/MSprite.hpp"
#include "bubble/PoolingManager.hpp"
#include "bubble/ShowTimes.hpp"
#include "level/GameManager.hpp"
#include "level/LevelContext.hpp"
#include "level/LevelRun.hpp"
#include "leveldata/BubbleKinds.hpp"
#include "leveldata/Const.hpp"
#include "platform/Animation.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Physics.hpp"
#include "platform/Sprite.hpp"
#include "services/AppServices.hpp"
#include "services/AudioClipManager.hpp"

namespace {
// Takes a bubble from its last moment on the board back to the pool. Kill, Drop and ShootUp are
// the three ways out: each gives its points, plays its show and ends in DeactiveBubble, which
// stops the bubble's sequences, hands its pieces back and clears the record. Whatever must outlast
// the bubble, such as a baby's flight or the defeat, therefore runs on the engine's tweens or the
// level run and holds weak references that are tested when it resumes. DisconnectBubble passes a
// pop on to neighbouring ice and gifts, while UnLock and UnLockChildren open locks along a chain.
hp::GameObject* PoolObject(const LevelContext& level) {
    return level.pool ? level.pool->gameObject() : nullptr;
}

// A piece leaving a bubble: a pooled visual goes back to the pool and is
// free again; any other piece goes to the scene root, giving back the pooled
// pieces it holds (an inner colour). Each ends switched off.
void MoveOut(hp::GameObject* piece, const LevelContext& level) {
    if (piece->isDestroyed()) return;
    if (auto* mark = piece->GetComponent<MSprite>()) {
        mark->isInUsed = false;
        if (hp::GameObject* pool = PoolObject(level)) piece->SetParent(pool, false);
    } else {
        // Works on a copy of the list, since moving a child out changes the holder's own list
        // during the loop.
        const std::vector<hp::GameObject*> held = piece->children();
        for (hp::GameObject* ch : held)
            if (ch->GetComponent<MSprite>()) MoveOut(ch, level);
        piece->SetParent(nullptr, true);
    }
    piece->SetActive(false);
}

void MoveOutChildren(hp::GameObject* holder, const LevelContext& level) {
    const std::vector<hp::GameObject*> pieces = holder->children();
    for (hp::GameObject* piece : pieces) MoveOut(piece, level);
}

// Compares the two counts, which BabyArrived updates only when a baby's flight ends, so a baby
// still in the air counts as waiting. Without a game manager the answer is no.
bool BabiesRemain(const LevelContext& level) {
    const GameManager* gm = level.gameManager;
    return gm && gm->targetPanda != gm->result;
}

// The body of a bubble about to fly; one is added when the bubble has none.
hp::Rigidbody2D* BodyOf(hp::GameObject* obj, float angularDrag) {
    // A body already there keeps its own drag; the angularDrag argument matters only for one added
    // here.
    if (auto* body = obj->GetComponent<hp::Rigidbody2D>()) return body;
    auto* body = obj->AddComponent<hp::Rigidbody2D>();
    body->angularDrag = angularDrag;
    // The body was made when the component came; remake it with the drag.
    body->SetEnabled(false);
    body->SetEnabled(true);
    return body;
}

void Explode(const LevelContext& level, hp::Vec3 pos, int animID) {
    if (Effect* fx = level.effect) fx->CreateBubbleExplosion(pos, animID);
}

// A missing template gives null, so callers test the copy before using it.
hp::GameObject* CopyAt(hp::GameObject* templ, hp::Vec3 pos) {
    if (!templ) return nullptr;
    hp::GameObject* copy = templ->scene()->Instantiate(*templ, pos, {});
    copy->SetActive(true);
    return copy;
}
}  // namespace

// Waits out the bubble's turn, gives points, then settles special kinds, elements and figures in
// that order. Most bubbles end with the common pop at the bottom; a death bubble and an element
// bubble leave early, each after recycling itself.
hp::Task Bubble::Kill(int) {
    // Set before the wait, so the bubble already reads as taken while it still stands on the
    // board.
    markedToKill = true;
    isMoving = false;
    co_await hp::WaitSeconds{dieDelayCount};
    LevelContext& level = LevelContext::Of(*this);
    {
        // Points and the event go out before anything below changes the record: UnLock replaces
        // ID, and DeactiveBubble sets the position back to -1. A lock is therefore reported as a
        // lock, not as its inner colour.
        const int points = CalculatePoint(false, 0);
        if (LevelRun* run = level.run) run->GiveBubblePoint(points);
        level.events.kill.Emit(
            {_positionX, _positionY, ID, subID, points, m_transform->position()});
    }

    if (Const::isLock(ID)) {
        // UnLock puts the inner colour in ID, so the tests further down treat the bubble as that
        // colour. It also has to run before UnLockChildren, so that a partner chained back to this
        // bubble finds it already open.
        UnLock(0);
        UnLockChildren(0);
    } else if (leveldata::KindOf(ID).goesOffWithBabies && BabiesRemain(level)) {
        if (const char* sound = leveldata::KindOf(ID).answerSound) level.Sound(sound);
        // With babies still waiting this replaces the usual pop. Once all have arrived the test
        // above fails and the bubble bursts like any other.
        ActiveDeath();
        DeactiveBubble();
        co_return;
    } else if (Const::isSmoke(ID)) {
        hp::GameObject* cloud = ShowingPart ? ShowingPart->child(0) : nullptr;
        auto* smoke = cloud ? cloud->GetComponent<hp::SkeletonAnimation>() : nullptr;
        if (smoke && cloud->activeSelf()) {
            smoke->SetAnimation(0, "smoke_bubble_fade_out", false);
            // The cloud may be destroyed during the fade, so it is held by a reference and looked
            // up again after the wait.
            hp::Ref<hp::GameObject> fading(cloud);
            co_await hp::WaitSeconds{ShowTimes::SmokeFadeOut};
            if (hp::GameObject* c = fading.get()) c->SetActive(false);
        }
    }

    // A forced kill skips the element show and falls through to the plain pop below, even when
    // effectID is set.
    if (effectID >= 1 && !isForceKill) {
        // An element bubble holding a baby frees it as any bubble does: the
        // level's win waits for the last baby to arrive.
        if (subID == Const::Baby) CreateKid(0.01f);
        // Hides the picture but leaves the bubble object active, because switching the object off
        // would end this very sequence before its show.
        HideAllPart();
        // Awaited before recycling: the show belongs to this bubble, and DeactiveBubble would cut
        // it short.
        co_await ActiceEffectBubble();
        DeactiveBubble();
        co_return;
    }

    // Taken once for the figure's answer, the cloud break and the burst, all of which happen
    // before the bubble goes back.
    const hp::Vec3 position = m_transform->position();
    LevelRun* gc = level.run;
    switch (subID) {
        case Const::Badboon:
            if (AccessoryPart) AccessoryPart->SetActive(false);
            if (gc) gc->ReduceShootTrigger(AccessoryPart);
            break;
        case Const::Plus:
            if (AccessoryPart) AccessoryPart->SetActive(false);
            if (gc) gc->AddShootTrigger(position);
            break;
        case Const::Baby:
            // Must come before DeactiveBubble: CreateKid takes the figure off the bubble, so
            // recycling does not sweep it up with the other pieces.
            CreateKid(0.01f);
            break;
        case Const::LanternFill:
            if (AccessoryPart) AccessoryPart->SetActive(false);
            if (gc) gc->PopLanternFill(ID, position);
            break;
        default:
            break;
    }
    if (leveldata::KindOf(ID).drainsLanterns && gc) level.events.lanternDrain.Emit();
    if (ID == Const::Cloud)
        if (Effect* fx = level.effect) fx->CreateCloutBreak(position);

    level.Sound("Pop");
    Explode(level, position, GetAnimID());
    DeactiveBubble();
}

// The fall of a bubble cut loose from the board. Unlike Kill it starts at once, scores by the drop
// rule and plays no element show; a lock is not opened either.
hp::Task Bubble::Drop(int) {
    markedToKill = true;
    isMoving = false;
    if (subID == Const::Baby) {
        CreateKid(0);
    } else if (Const::isBumper(ID)) {
        if (ShowingPart) {
            // The bar falls with the bubble and must no longer be met.
            while (auto* c = ShowingPart->GetComponent<hp::CircleCollider2D>())
                ShowingPart->RemoveComponent(c);
            while (auto* c = ShowingPart->GetComponent<hp::BoxCollider2D>())
                ShowingPart->RemoveComponent(c);
        }
    } else if (Const::isSmoke(ID)) {
        hp::GameObject* cloud = ShowingPart ? ShowingPart->child(0) : nullptr;
        // Switched off at once, without the fade that Kill plays.
        if (cloud && cloud->activeSelf()) cloud->SetActive(false);
    }
    LevelContext& level = LevelContext::Of(*this);
    {
        // Scored and announced at the start of the fall, while the position is still that of the
        // cell the bubble left.
        const int points = CalculatePoint(true, 0);
        if (LevelRun* run = level.run) run->GiveBubblePoint(points);
        level.events.drop.Emit(
            {_positionX, _positionY, ID, subID, points, m_transform->position()});
    }

    rigid = BodyOf(gameObject(), 0.12f);
    rigid->SetKinematic(false);
    hp::Random& random = engine().random;
    // Both numbers come from the engine's shared random stream, x before y. Adding, dropping or
    // reordering a draw changes what later users of that stream receive.
    const float fx = random.Range(-60.f, 60.f);
    const float fy = random.Range(60.f, 70.f);
    rigid->AddForce({fx, fy});
    const hp::Vec3 pushedAt = m_transform->position();
    // The drop to height -1.5 sets how long the fall is shown, 0.2 seconds for each unit: a bubble
    // at height 3.5 has 5 units to go and bursts after 1 second. The push sideways is not counted.
    const float d = hp::Vec3::Distance(pushedAt, {pushedAt.x, -1.5f, pushedAt.z});
    co_await hp::WaitSeconds{0.2f * d};

    // Stops the body before the bubble returns to the pool, so a recycled bubble does not keep
    // falling.
    if (auto* body = gameObject()->GetComponent<hp::Rigidbody2D>()) body->SetKinematic(true);
    if (AccessoryPart) AccessoryPart->SetActive(false);
    level.Sound(AudioClipManager::DropSound(ID));
    if ((Const::isBumper(ID) || Const::isCannon(ID)) && ShowingPart) {
        std::vector<hp::SpriteRenderer*> sprites;
        ShowingPart->GetComponentsInChildren(sprites);
        for (auto* sr : sprites) sr->SetEnabled(false);
    }
    Explode(level, m_transform->position(), GetAnimID());
    DeactiveBubble();
}

// The victory flight of a leftover bubble. The caller decides the points, CalculatePoint is not
// used, and neither the kill nor the drop event is sent.
hp::Task Bubble::ShootUp(int point) {
    isMoving = true;
    if (LevelRun* run = LevelContext::Of(*this).run) run->GiveBubblePoint(point);
    gameObject()->SetParent(nullptr, true);
    rigid = BodyOf(gameObject(), 0.15f);
    rigid->SetKinematic(false);
    // Only puzzle mode pushes the bubble upwards, and only then are random numbers drawn; in other
    // modes the body is released without a push.
    if (AppServices::Of(engine()).globalData.gameMode == GlobalData::GameMode::PUZZLE_MODE) {
        hp::Random& random = engine().random;
        const float fx = random.Range(-20.f, 120.f);
        const float fy = random.Range(300.f, 500.f);
        rigid->AddForce({fx, fy});
    }
    // A fixed second, whatever the height, unlike the fall in Drop.
    co_await hp::WaitSeconds{1.f};
    if (auto* body = gameObject()->GetComponent<hp::Rigidbody2D>()) body->SetKinematic(true);
    LevelContext& level = LevelContext::Of(*this);
    level.Sound("Burst");
    Explode(level, m_transform->position(), GetAnimID());
    DeactiveBubble();
}

// The common end of a bubble's life. Callers make it their last step, because switching the object
// off ends their own sequence too. Without a pool the bubble goes to the scene root instead.
void Bubble::DeactiveBubble() {
    const LevelContext& level = LevelContext::Of(*this);
    hp::GameObject* self = gameObject();
    self->SetParent(PoolObject(level), true);
    self->SetActive(false);  // ends every sequence this bubble owns
    // For a shooter the overlay is the holder made by AttachFire2, which hangs under the main
    // visual. It has to be emptied and detached before that visual goes back to the pool, or the
    // next bubble to use the visual would show these elements.
    if (effectID > 0 && !Const::isSpecial(ID) && AccessoryPart) {
        // A shooter's element overlays.
        MoveOutChildren(AccessoryPart, level);
        AccessoryPart->SetParent(nullptr, true);
        AccessoryPart->SetActive(false);
    }
    MoveOutChildren(self, level);
    // Last, because the steps above still need effectID, ID and the overlay.
    Reset();
}

// A baby is worth 510 either way, a normal colour 30 popped or 60 dropped, and any other kind 80
// or 100. The bonus then grows with the run's own counts: a normal bubble dropped at a count of 3
// gives 60 + 300 = 360, and one popped at a count of 3 gives 30 + 60 - 20 = 70.
int Bubble::CalculatePoint(bool isUnlink, int) const {
    int base = isUnlink ? 100 : 80;
    if (subID == Const::Baby)
        base = 510;
    else if (Const::isNormal(ID))
        base = isUnlink ? 60 : 30;
    const LevelRun* gc = LevelContext::Of(*this).run;
    if (isUnlink) return base + 100 * (gc ? gc->ShootDropedCount() : 0);
    const int s = gc ? gc->ShootScoredCount() : 0;
    return s <= 7 ? base + 20 * s - 20 : base + 60;
}

// Links are kept on both sides, so this takes the bubble out of each neighbour's list. Its own
// list stays as it is until Reset, which also keeps this loop valid. Only a kill goes on to thaw
// ice and open gifts.
void Bubble::DisconnectBubble(bool isKilled) {
    for (Bubble* n : linkedBubbles) {
        if (!n) continue;
        std::erase(n->linkedBubbles, this);
        if (!isKilled) continue;
        // KillID is only ever -1 (fresh or recycled): both count, so a thaw
        // does not depend on whether the ice's object was used before.
        const bool killReady = n->KillID == 0 || n->KillID == -1;
        // Ice takes this bubble's colour, delayed by the same count Kill waits, so the thaw falls
        // together with the pop. Element bubbles and those in the special list do not thaw their
        // neighbours.
        if (!isInSpecialList && effectID == 0 && n->ID == Const::Ice && killReady &&
            !n->isInSpecialList)
            n->Defrost(color, dieDelayCount);
        // Owned by the level run: it runs on even when this bubble is recycled.
        if (LevelRun* run = LevelContext::Of(*this).run; run && Const::isGift(n->ID))
            run->StartSequence(GetGift(n));
    }
}

// Nothing changes until the delay is over: the bubble still counts as ice till then. When two
// neighbours thaw the same ice after 0.1 and 0.2 seconds, the first gives its colour and the
// second finds another visual in place and does nothing, so the points are given once.
void Bubble::Defrost(int newID, float delay) {
    if (ID != Const::Ice || !ShowingPart) return;
    hp::Ref<Bubble> self(this);
    hp::Ref<hp::GameObject> ice(ShowingPart);
    engine().tweens.DelayedCall(delay, [self, ice, newID] {
        Bubble* b = self.get();
        hp::GameObject* iceVisual = ice.get();
        // Nothing when the bubble was recycled meanwhile.
        if (!b || !iceVisual || b->ShowingPart != iceVisual) return;
        b->ID = b->color = newID;
        const LevelContext& level = LevelContext::Of(*b);
        if (Effect* fx = level.effect) fx->CreateIceBreak(b->m_transform->position());
        iceVisual->SetActive(false);
        iceVisual->SetParent(nullptr, true);
        // When no visual comes back the bubble still changes colour and scores; it just has
        // nothing to show.
        b->ShowingPart = level.pool ? level.pool->GetBubbleSpriteByID(newID) : nullptr;
        b->s_transform = nullptr;
        if (b->ShowingPart) {
            b->ShowingPart->SetParent(b->gameObject(), false);
            b->ShowingPart->transform.localPosition = {};
            b->s_transform = &b->ShowingPart->transform;
        }
        if (LevelRun* run = level.run) run->GiveBubblePoint(50);
    });
}

// The type changes at once, and only the break effect and the tidying of the picture wait for the
// delay. A second call finds neither a lock nor a chain and returns. color needs no change, as
// SetBubbleColor already set it to the inner value.
void Bubble::UnLock(float delay) {
    if (!Const::isLock(ID) && !Const::isChain(ID)) return;
    ID = dataValue;
    hp::GameObject* colourPiece = AccessoryPart;
    if (ShowingPart) {
        ShowingPart->transform.setEulerAngles({});
        // The inner colour hangs under the lock's visual, so it must be moved to the bubble before
        // that visual is destroyed, or it would go with it.
        if (colourPiece) colourPiece->SetParent(gameObject(), true);
        scene().Destroy(ShowingPart);
        ShowingPart = colourPiece;
        s_transform = colourPiece ? &colourPiece->transform : nullptr;
    }
    // The break plays where the lock was, even if the bubble has gone by then.
    const hp::Vec3 where = m_transform->position();
    hp::Ref<Bubble> self(this);
    hp::Ref<hp::GameObject> piece(colourPiece);
    engine().tweens.DelayedCall(delay, [self, piece, where] {
        Bubble* b = self.get();
        if (!b) return;
        Explode(LevelContext::Of(*b), where, 6);
        // Skips the tidying when the bubble has been recycled or given another picture since.
        // Until this runs, ShowingPart and AccessoryPart name the same piece.
        if (!b->ShowingPart || b->ShowingPart != piece.get()) return;
        b->s_transform = &b->ShowingPart->transform;
        b->s_transform->localPosition = {};
        b->s_transform->setEulerAngles({});
        b->s_transform->localScale = {1, 1, 1};
        b->AccessoryPart = nullptr;
    });
}

// Opens the chained locks one after another, 0.02 seconds apart, going down into each partner's
// own chain. With partners B and C, and D chained to B, B and D open at 0 and C at 0.02. Partners
// already open are skipped, which is what ends the recursion when two bubbles list each other.
void Bubble::UnLockChildren(int n) {
    for (size_t i = 0; i < ChainList.size(); ++i, ++n) {
        Bubble* partner = ChainList[i];
        if (!partner || (!Const::isLock(partner->ID) && !Const::isChain(partner->ID))) continue;
        partner->UnLock(static_cast<float>(n) * 0.02f);
        partner->UnLockChildren(n);
    }
}

namespace {
// The freed baby has arrived: the count shown moves on, and the level knows
// when the last one is home.
void BabyArrived(LevelRun* gc) {
    if (!gc) return;
    // The count has to move on before the comparison, or the last baby would not complete the
    // level.
    gc->UpdateTarget();
    GameManager* gm = LevelContext::Of(*gc).gameManager;
    if (gm && gm->targetPanda == gm->result) gm->isCompleted = true;
}
}  // namespace

void Bubble::CreateKid(float delay) {
    hp::GameObject* figure = AccessoryPart;
    // The bubble gives up the figure first, so its own clean-up can no longer reach it.
    AccessoryPart = nullptr;
    if (ShowingPart) ShowingPart->SetActive(false);
    hp::Ref<LevelRun> ctrl(LevelContext::Of(*this).run);
    if (!figure) {
        // No figure to fly: the level must still learn the baby is free.
        BabyArrived(ctrl.get());
        return;
    }
    figure->SetParent(nullptr, true);
    std::vector<hp::SpriteRenderer*> sprites;
    figure->GetComponentsInChildren(sprites);
    for (auto* sr : sprites) sr->sortingOrder = 12;

    hp::Engine* eng = &engine();
    hp::Ref<hp::GameObject> fig(figure);
    constexpr float kShrink = 0.25f, kFlight = 0.6f;
    // The screen may show its flight over the HUD to the counter.
    {
        const LevelRun* gc = ctrl.get();
        const hp::GameObject* cfp = gc ? gc->CollectingPoint() : nullptr;
        const hp::Vec3 from = figure->transform.position();
        // The start and length sent here must match the tweens below: the flight begins once the
        // shrink and the delay are over, 0.26 seconds from now for a delay of 0.01.
        LevelContext::Of(*this).events.babyFlight.Emit(
            {figure, from, cfp ? cfp->transform.position() : from, kShrink + delay, kFlight});
    }
    eng->tweens.Scale(figure, {0.25f, 0.25f, 0.25f}, kShrink).OnComplete([eng, fig, ctrl, delay] {
        eng->tweens.DelayedCall(delay, [eng, fig, ctrl] {
            hp::GameObject* f = fig.get();
            if (!f) return;
            LevelRun* gc = ctrl.get();
            // Looked up through the figure's scene, since the bubble is not captured.
            LevelContext& level = LevelContext::Of(*f->scene());
            level.Sound("UnLockEnd");
            hp::GameObject* cfp = gc ? gc->CollectingPoint() : nullptr;
            // Read again at take-off instead of reusing the position sent with the event. Without
            // a collecting point the figure stays in place, but the flight still runs its time and
            // the arrival still counts.
            const hp::Vec3 target = cfp ? cfp->transform.position() : f->transform.position();
            eng->tweens.Scale(f, {0.18f, 0.18f, 0.18f}, kFlight);
            eng->tweens.Move(f, target, kFlight).OnComplete([fig, ctrl, target] {
                hp::GameObject* arrived = fig.get();
                if (!arrived) return;
                hp::Scene& s = *arrived->scene();
                // The figure stays for 0.6 seconds after arriving and the sparkle for 0.8, while
                // the count moves on at once.
                s.Destroy(arrived, 0.6f);
                const BubbleTemplateManager* templates = LevelContext::Of(s).templates;
                if (hp::GameObject* sparkle =
                        CopyAt(templates ? templates->Particle : nullptr, target))
                    s.Destroy(sparkle, 0.8f);
                BabyArrived(ctrl.get());
            });
        });
    });
}

// Goes on only when EndTheGame agrees; otherwise there is no blast, sound or defeat. Kill recycles
// the bubble right after this call, so the delayed part relies on the level run alone.
void Bubble::ActiveDeath() {
    LevelContext& level = LevelContext::Of(*this);
    LevelRun* gc = level.run;
    if (!gc || !gc->EndTheGame()) return;
    hp::GameObject* blast = CopyAt(level.templates ? level.templates->deathExplosion : nullptr,
                                   m_transform->position());
    level.Sound("DeathHit");
    hp::Ref<LevelRun> ctrl(gc);
    hp::Ref<hp::GameObject> blastRef(blast);
    // The defeat is announced 2.2 seconds after the hit, leaving time for the blast, which is then
    // frozen. A missing blast does not hold the announcement back.
    engine().tweens.DelayedCall(2.2f, [ctrl, blastRef] {
        LevelRun* c = ctrl.get();
        if (!c) return;
        c->SetWaitToFinishTime(0);
        if (hp::GameObject* b = blastRef.get())
            if (auto* ps = b->GetComponent<hp::ParticleSystem>()) ps->Pause();
        c->AnnounceDefeated();
    });
}

// Runs on the popped bubble but belongs to the level run, see DisconnectBubble. This bubble may be
// recycled during the wait, so its level is read only before it, and afterwards just the two
// references are used.
hp::Task Bubble::GetGift(Bubble* b) {
    if (!b) co_return;
    hp::Ref<Bubble> gift(b);
    hp::Ref<LevelRun> ctrl(LevelContext::Of(*this).run);
    hp::GameObject* obj = b->gameObject();
    const hp::Vec3 pos = obj->transform.position();
    // The gift is out of sight for 0.3 seconds behind the burst, then shown again and renewed by
    // the board. It is switched back on even when the level run has gone.
    obj->SetActive(false);
    const BubbleTemplateManager* templates = LevelContext::Of(*this).templates;
    if (hp::GameObject* burst =
            CopyAt(templates ? templates->giftExplosion : nullptr, pos + hp::Vec3{0, 0, -1}))
        burst->scene()->Destroy(burst, 1.f);
    co_await hp::WaitSeconds{0.3f};
    Bubble* renewed = gift.get();
    if (!renewed) co_return;
    renewed->gameObject()->SetActive(true);
    if (ctrl.get())
        if (BubbleBoard* board = LevelContext::Of(*renewed).board) board->ResetGiftBubble(renewed);
}

// Switching off the main visual is enough, because the overlay hangs under it and disappears with
// it.
void Bubble::HideAllPart() {
    if (ShowingPart) ShowingPart->SetActive(false);
}
