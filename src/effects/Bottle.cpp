/*
 * Runs one lantern through filling, tapping, emptying and draining, mostly as chains of delayed
 * calls. The level lives in the `itemOn` renderer's fillAmount, so FillLantern and Reset animate
 * the very value that IsFull tests. A tap on a lantern that is not full leads to the buy popup; on
 * a full one it marks bubble swapping on the controller, flies a particle to the loaded bubble,
 * changes that bubble and then ends the swap. Appear has to run before the effects placed at
 * `showPosition`, because it records that position.
 */
#include "effects/Bottle.hpp"

#include <algorithm>

#include "boosters/BoosterManager.hpp"
#include "boosters/CartController.hpp"
#include "boosters/CoinManager.hpp"
#include "bubble/BubbleTemplateManager.hpp"
#include "gameplay/GameState.hpp"
#include "gameplay/GameplayController.hpp"
#include "gameplay/LessonGate.hpp"
#include "gameplay/WorldTap.hpp"
#include "level/LevelContext.hpp"
#include "leveldata/Const.hpp"
#include "platform/Animation.hpp"
#include "platform/Engine.hpp"
#include "platform/Physics.hpp"
#include "platform/Sprite.hpp"

namespace {

// A level that rounding leaves a hair short of 1 still counts as full.
constexpr float kFullFill = 0.99f;
constexpr float kFillStep = 0.05f;  // per frame while a lantern fills
constexpr float kDrainStep = 0.03333f;
constexpr float kAppearOffset = 1.0f;

void SetGlow(Bottle& b, bool on) {
    if (b.shine) b.shine->SetActive(on);
    if (b.light) b.light->SetActive(on);
}

}  // namespace

bool Bottle::IsFull() const {
    return fill() >= kFullFill;
}

float Bottle::fill() const {
    return itemOn ? itemOn->fillAmount : 0;
}

void Bottle::Awake() {
    // A collider that is already there keeps its own radius and layer.
    if (gameObject()->GetComponent<hp::Collider2D>()) return;
    auto* tap = gameObject()->AddComponent<hp::CircleCollider2D>();
    tap->radius = kTapRadius;
    tap->layer = kTapLayer;
}

// The copied pointers still name the original's parts; without remapping, filling the copy would
// change the original's picture.
void Bottle::OnCloned(const hp::CloneMap& map) {
    anim = map.Remap(anim);
    itemOn = map.Remap(itemOn);
    shine = map.Remap(shine);
    light = map.Remap(light);
}

void Bottle::Update() {
    const hp::Collider2D* hit = PressedThisTick(*this);
    // The press may have landed on something else, such as another lantern, so the hit is compared
    // with this object.
    if (hit && hit->gameObject() == gameObject()) UseBottle();
}

void Bottle::Appear() {
    // The current position is taken as the resting place, so call this while the lantern stands
    // there and not during the slide. A blue lantern resting at x = 2 starts at x = 3 and moves
    // back to 2.
    showPosition = transform().position();
    const float side = (type == Blue || type == Red) ? kAppearOffset : -kAppearOffset;
    transform().setPosition(showPosition + hp::Vec3{side, 0, 0});
    gameObject()->SetActive(true);
    engine().tweens.Move(gameObject(), showPosition, Const::Bottle_Appear_Time);
}

hp::Task Bottle::FillLantern(float fillStep, bool isForced) {
    if (!itemOn || itemOn->fillAmount >= 1.0f) co_return;
    hp::Ref<hp::SpriteRenderer> level(itemOn);
    isFilling_ = true;
    if (isForced) {
        itemOn->fillAmount = 1.0f;
    } else {
        // 0.05 a frame, 0.05 x (floor(fill / 0.05) + 1) in all; the small
        // margin keeps a step of exactly 0.1 at three frames.
        for (float i = 0; i <= fillStep + 1e-4f; i += kFillStep) {
            // A frame passes between steps, so the renderer is looked up again each time and the
            // filling stops if it has gone.
            hp::SpriteRenderer* l = level.get();
            if (!l) break;
            l->fillAmount = std::min(1.0f, l->fillAmount + kFillStep);
            co_await hp::NextFrame{};
        }
    }
    // UseBottle ignores taps while this flag is set, so it is cleared only after the last step.
    isFilling_ = false;
    if (IsFull()) SetGlow(*this, true);
}

bool Bottle::CheckValid(int) const {
    GameplayController* gc = LevelContext::Of(*this).controller;
    return gc && gc->State() != USINGBOOSTER && !isUsing;
}

void Bottle::UseBottle() {
    LevelContext& level = LevelContext::Of(*this);
    GameplayController* gc = level.controller;
    if (!gc || gc->GameEnded() || gc->State() == USINGBOOSTER || gc->IsShooting() || isFilling_ ||
        isUsing)
        return;
    level.Sound("LanternTap");
    if (!IsFull()) {
        // Short of full, the tap offers the purchase that fills this lantern's colour and changes
        // nothing on the lantern itself.
        const int item = BoosterKinds::FillOf(static_cast<int>(type));
        const BoosterKind& info = BoosterKinds::Of(item);
        if (level.cart)
            level.cart->ShowBuyBoosterPopup(item, CoinManager::CostOf(item), info.icon, info.desc);
        return;
    }
    if (!CheckValid(type)) return;
    UseBottleInside(specialID);
    if (level.booster) level.booster->UpdateColor(specialID);
    gc->SetState(USINGLANTERN);
    // Further taps return early while this is set; BottleController::ResetBottles clears it.
    isUsing = true;
}

// Timeline from the tap: at 0.3 s the glow goes out, the level starts to fall and the particle
// leaves, arriving at 0.9 s; at 1.1 s the loaded bubble changes; at 2.15 s the effects are hidden
// and swapping ends.
void Bottle::UseBottleInside(int ID) {
    LevelContext* level = &LevelContext::Of(*this);
    GameplayController* gc = level->controller;
    if (!gc) return;
    gc->SetBubbleSwapping(true);
    GetFirstEffect(type, showPosition);
    // The callbacks run later, when the lantern or the controller may be gone, so they hold
    // handles and look both up again at each stage.
    hp::Ref<Bottle> self(this);
    hp::Ref<GameplayController> ctrl(gc);
    engine().tweens.DelayedCall(0.3f, [self, ctrl, ID] {
        Bottle* b = self.get();
        if (!b) return;
        SetGlow(*b, false);
        hp::GameObject* p = b->GetParticle(b->type, b->showPosition);
        GameplayController* gc = ctrl.get();
        if (p && gc && gc->GetLoadedPosition())
            b->engine().tweens.Move(p, gc->GetLoadedPosition()->transform.position(), 0.6f);
        b->StartSequence(b->Reset(b->itemOn));
        b->engine().tweens.DelayedCall(0.8f, [self, ctrl, ID] {
            // This comes before the lantern check, so the bubble still changes if the lantern has
            // gone by now.
            if (GameplayController* gc = ctrl.get()) gc->UpdateLoadedBubble(ID);
            Bottle* b = self.get();
            if (!b) return;
            b->engine().tweens.DelayedCall(1.05f, [self, ctrl] {
                Bottle* b = self.get();
                if (!b) return;
                if (b->firstEffect) b->firstEffect->SetActive(false);
                if (b->particle) b->particle->SetActive(false);
                GameplayController* gc = ctrl.get();
                if (!gc) return;
                gc->SetBubbleSwapping(false);
                if (LessonGate* lesson = gc->Lessons()) lesson->LanternUsed();
            });
        });
    });
}

void Bottle::PopLanternFill(int ID, hp::Vec3 Pos) {
    GetFirstEffect(ID, Pos);
    hp::Ref<Bottle> self(this);
    hp::Ref<GameplayController> ctrl(LevelContext::Of(*this).controller);
    engine().tweens.DelayedCall(0.3f, [self, ctrl, ID, Pos] {
        Bottle* b = self.get();
        if (!b) return;
        hp::GameObject* p = b->GetParticle(ID, Pos);
        const hp::Vec3 to = b->transform().position();
        // The flight time grows with distance: 5 units take 0.3 s. The fill below waits for the
        // same time, so the level rises as the particle lands.
        const float flight = 0.06f * hp::Vec3::Distance(Pos, to);
        if (p) b->engine().tweens.Move(p, to, flight);
        b->engine().tweens.DelayedCall(flight, [self, ctrl, ID] {
            // The figure's colour fills at once; a lantern not in the level
            // (inactive) takes nothing.
            if (GameplayController* gc = ctrl.get()) gc->UpdateBottleStatus(ID, true);
            Bottle* b = self.get();
            if (!b) return;
            if (b->firstEffect) b->firstEffect->SetActive(false);
            b->engine().tweens.DelayedCall(1.0f, [self] {
                if (Bottle* b = self.get(); b && b->particle) b->particle->SetActive(false);
            });
        });
    });
}

void Bottle::DrainLantern() {
    GetLanternDrainExpolosion(showPosition);
    if (anim) anim->Play(deactive);
    StartSequence(Reset(itemOn));
    // The glow goes out at once, while the level takes about a second to run down.
    SetGlow(*this, false);
    hp::Ref<Bottle> self(this);
    engine().tweens.DelayedCall(1.5f, [self] {
        if (Bottle* b = self.get(); b && b->DrainExplosion) b->DrainExplosion->SetActive(false);
    });
}

// Lowers the level by 0.03333 every 0.03333 s, so a full lantern needs about 30 steps, or roughly
// one second. It ends early if the renderer goes away.
hp::Task Bottle::Reset(hp::SpriteRenderer* water) {
    hp::Ref<hp::SpriteRenderer> ref(water);
    while (hp::SpriteRenderer* w = ref.get()) {
        if (w->fillAmount <= 0) break;
        w->fillAmount = std::max(0.f, w->fillAmount - kDrainStep);
        co_await hp::WaitSeconds{kDrainStep};
    }
}

namespace {

// Each lantern owns one copy of each effect and shows it again and again.
hp::GameObject* ShowCached(hp::Scene& scene, hp::GameObject*& cache, const hp::GameObject* templ,
                           hp::Vec3 pos) {
    // The template matters only for the first showing; after that the same copy is moved and
    // switched on again. With neither a copy nor a template the result is null, which callers must
    // expect.
    if (!cache) {
        if (!templ) return nullptr;
        cache = scene.Instantiate(*templ);
    }
    cache->transform.setPosition(pos);
    cache->SetActive(true);
    return cache;
}

const hp::GameObject* Pick(const std::vector<hp::GameObject*>& list, int i) {
    // A colour with no entry in the list gives null instead of reading past its end.
    return i >= 0 && static_cast<size_t>(i) < list.size() ? list[i] : nullptr;
}

}  // namespace

hp::GameObject* Bottle::GetFirstEffect(int ID, hp::Vec3 Pos) {
    const BubbleTemplateManager* t = LevelContext::Of(*this).templates;
    return ShowCached(scene(), firstEffect, t ? Pick(t->firstEffectBottle, ID) : nullptr, Pos);
}

hp::GameObject* Bottle::GetParticle(int ID, hp::Vec3 Pos, hp::GameObject*) {
    const BubbleTemplateManager* t = LevelContext::Of(*this).templates;
    return ShowCached(scene(), particle, t ? Pick(t->particles, ID) : nullptr, Pos);
}

hp::GameObject* Bottle::GetLanternDrainExpolosion(hp::Vec3 Pos) {
    const BubbleTemplateManager* t = LevelContext::Of(*this).templates;
    return ShowCached(scene(), DrainExplosion, t ? t->LanternDrainExplosion : nullptr, Pos);
}
