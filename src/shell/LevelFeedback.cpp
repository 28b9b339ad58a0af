/*
 * Turns the level's kill, drop and babyFlight events into short-lived objects: point labels in the
 * world and baby pictures on a canvas of their own. Awake makes that canvas and subscribes; an
 * event then starts tweens together with a delayed call that runs when they end, destroys the
 * object and takes it off its list. Handlers and delayed calls hold hp::Ref handles and test them,
 * because the component or the object may be gone by the time they run.
 */
#include "shell/LevelFeedback.hpp"

#include <algorithm>
#include <string>

#include "gameplay/GameSceneLayout.hpp"
#include "level/GameEvents.hpp"
#include "level/LevelContext.hpp"
#include "platform/Camera.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/Sprite.hpp"
#include "platform/Tween.hpp"
#include "platform/ui/CanvasSpace.hpp"
#include "platform/ui/UiRect.hpp"
#include "services/UiKit.hpp"

namespace {
constexpr int kPointsOrder = 60;  // over the bubbles and their effects
constexpr float kBabyStart = 56;  // canvas units: a bubble and a bit
constexpr float kBabySwell = 1.3f;
constexpr float kBumpScale = 1.35f;
constexpr float kBumpSeconds = 0.12f;
}  // namespace

// The canvas is made first, so it exists even in a scene with no LevelContext, where nothing is
// listened to.
void LevelFeedback::Awake() {
    flyingCanvas = UiKit::Canvas(scene(), "FlyingBabies", kFlyingOrder);
    LevelContext* level = LevelContext::Find(scene());
    if (!level) return;
    hp::Ref<LevelFeedback> self(this);
    auto points = [self](const GameEvents::Pop& p) {
        // Pops worth nothing get no label.
        if (LevelFeedback* f = self.get(); f && p.points > 0) f->ShowPoints(p.points, p.at);
    };
    listening_.push_back(level->events.kill.Connect(points));
    listening_.push_back(level->events.drop.Connect(points));
    listening_.push_back(level->events.babyFlight.Connect([self](const GameEvents::BabyFlight& b) {
        if (LevelFeedback* f = self.get()) f->FlyBaby(b.figure, b.from, b.wait, b.seconds);
    }));
}

// The copy constructor takes the pointers over as they are, so they still name the original's
// objects until they are remapped here.
void LevelFeedback::OnCloned(const hp::CloneMap& map) {
    babyCounter = map.Remap(babyCounter);
    flyingCanvas = map.Remap(flyingCanvas);
}

void LevelFeedback::Forget(std::vector<hp::GameObject*>& list, hp::GameObject* obj) {
    list.erase(std::remove(list.begin(), list.end(), obj), list.end());
}

void LevelFeedback::ShowPoints(int points, hp::Vec3 at) {
    hp::Scene& s = scene();
    hp::GameObject* label = s.CreateObject("Points");
    label->transform.setPosition({at.x, at.y, at.z - 2});
    auto* text = label->AddComponent<hp::TextRenderer>();
    // The score's own lettering: the HUD's bold white with its dark edge.
    text->text = std::to_string(points);
    text->fontSize = kPointsSize;
    text->bold = true;
    text->outline = hp::Color::Rgba8(29, 35, 48);
    text->sortingOrder = kPointsOrder;
    labels_.push_back(label);
    hp::Tweens& tweens = engine().tweens;
    tweens.Move(label, {at.x, at.y + kPointsRise, at.z - 2}, kPointsSeconds, hp::Ease::OutCirc);
    // The fade fills the last 40% of the rise: with 0.9 s it starts at 0.54 s, lasts 0.36 s and
    // ends just as the label is destroyed.
    tweens.Fade(text, 0, kPointsSeconds * 0.4f).SetDelay(kPointsSeconds * 0.6f);
    hp::Ref<LevelFeedback> self(this);
    hp::Ref<hp::GameObject> ref(label);
    tweens.DelayedCall(kPointsSeconds, [self, ref] {
        hp::GameObject* l = ref.get();
        if (LevelFeedback* f = self.get(); f && l) f->Forget(f->labels_, l);
        // Destroyed even when the component is already gone; only the list entry depends on it.
        if (l) l->scene()->Destroy(l);
    });
}

// Goes from world to window pixels to canvas units. Without a camera the result is the canvas
// origin.
hp::Vec3 LevelFeedback::CanvasOf(hp::Vec3 world) const {
    const hp::Camera* cam = GameSceneCamera(scene());
    if (!cam) return {};
    const hp::Vec2 px = cam->WorldToScreenPoint(world);
    const hp::Vec2 c = hp::CanvasSpace::WindowToCanvas(engine().viewport, px);
    return {c.x, c.y, 0};
}

void LevelFeedback::FlyBaby(hp::GameObject* figure, hp::Vec3 from, float wait, float seconds) {
    if (!flyingCanvas) return;
    // The picture of the baby that leaves its bubble, else the counter's.
    std::string picture = "shell/baby_icon";
    if (figure) {
        std::vector<hp::SpriteRenderer*> sprites;
        figure->GetComponentsInChildren(sprites);
        for (hp::SpriteRenderer* sr : sprites) {
            // The default name doubles as the "nothing found yet" mark, so the first child with a
            // sprite gives the picture.
            if (picture == "shell/baby_icon" && !sr->sprite.empty()) picture = sr->sprite;
            sr->SetEnabled(false);  // the world figure flies on unseen, under the HUD
        }
    }
    const GameSceneLayout L;
    // The resting scale is read once. Read again while an earlier baby's bump is running, it would
    // be a swollen value, and the counter would settle too large.
    if (babyCounter && !restKnown_) {  // before any bump
        counterRest_ = babyCounter->transform.localScale;
        restKnown_ = true;
    }
    hp::GameObject* baby =
        UiKit::Image(flyingCanvas, "FlyingBaby", picture, {}, {kBabyStart, kBabyStart}, 1);
    baby->GetComponent<hp::UiRect>()->raycastTarget = false;
    baby->transform.localPosition = CanvasOf(from);
    babies_.push_back(baby);
    hp::Tweens& tweens = engine().tweens;
    // It swells as it leaves its bubble, then flies to the counter's size.
    tweens.Scale(baby, {kBabySwell, kBabySwell, 1}, wait, hp::Ease::OutBack);
    const hp::Vec3 to{L.hudBabyIconPosition.x, L.hudBabyIconPosition.y, 0};
    tweens.MoveLocal(baby, to, seconds, hp::Ease::Linear).SetDelay(wait);
    // The scale is relative to the 56 units the picture is made with, so it lands at the HUD
    // icon's width; a 28 unit icon would give 0.5.
    const float end = L.hudBabyIconSize.x / kBabyStart;
    tweens.Scale(baby, {end, end, 1}, seconds).SetDelay(wait);
    hp::Ref<LevelFeedback> self(this);
    hp::Ref<hp::GameObject> ref(baby);
    tweens.DelayedCall(wait + seconds, [self, ref] {
        LevelFeedback* f = self.get();
        hp::GameObject* b = ref.get();
        if (f && b) f->Forget(f->babies_, b);
        if (b) b->scene()->Destroy(b);
        // Without a counter the baby still flies and is cleaned up; only the bump is left out.
        if (!f || !f->babyCounter) return;
        // The counter takes it in.
        hp::Engine& e = f->engine();
        hp::GameObject* counter = f->babyCounter;
        // Copied by value, since the return to rest is started later, when the component may no
        // longer exist.
        const hp::Vec3 rest = f->counterRest_;
        e.tweens.Scale(counter, rest * kBumpScale, kBumpSeconds, hp::Ease::OutCirc)
            .OnComplete([&e, c = hp::Ref<hp::GameObject>(counter), rest] {
                if (hp::GameObject* o = c.get()) e.tweens.Scale(o, rest, kBumpSeconds);
            });
    });
}
