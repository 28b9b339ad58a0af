/*
 * Runs timed changes of position, scale and alpha, and delayed calls. The starting methods build a
 * Tween through Add and return it by reference, so its settings can still be chained before it is
 * stepped. Update passes the frame time to Step, which waits out the delay, reads the start value,
 * writes the eased value and finally calls the completion. Ending and cancelling share one flag,
 * and flagged tweens are erased only after the stepping loop.
 */
#include "platform/Tween.hpp"

#include <algorithm>
#include <cstdint>
// tweeny's header needs <cstdint> first.
#include <tweeny/easing.h>

#include "platform/GameObject.hpp"
#include "platform/Graphic.hpp"

namespace hp {

float ApplyEase(Ease ease, float t) {
    // Only the input is clamped. The back easings overshoot their ends, so the result may leave
    // 0..1.
    t = Clamp01(t);
    // tweeny's easings map (position, start, end) to a value; run them on 0..1.
    switch (ease) {
        case Ease::Linear: return tweeny::easing::linear.run(t, 0.f, 1.f);
        case Ease::OutBack: return tweeny::easing::backOut.run(t, 0.f, 1.f);
        case Ease::InBack: return tweeny::easing::backIn.run(t, 0.f, 1.f);
        case Ease::OutCirc: return tweeny::easing::circularOut.run(t, 0.f, 1.f);
        case Ease::InCirc: return tweeny::easing::circularIn.run(t, 0.f, 1.f);
    }
    return t;
}

Tween& Tweens::Add(Tween::Kind kind, GameObject* obj, float duration, Ease ease) {
    auto t = std::make_unique<Tween>();
    t->kind = kind;
    t->id_ = nextId_++;
    t->target = Ref<GameObject>(obj);
    // Tells a tween made without an object, such as a delayed call, from one whose object has
    // since gone; the Ref alone reads null in both cases.
    t->hasTarget = obj != nullptr;
    t->duration = duration;
    t->ease = ease;
    t->scene = currentScene;
    // The Tween lives on the heap, so this reference survives growth of the vectors, but not the
    // erase in Update once the tween has ended.
    Tween& ref = *t;
    (updating_ ? added_ : active_).push_back(std::move(t));
    return ref;
}

Tween& Tweens::Move(GameObject* obj, Vec3 to, float duration, Ease ease) {
    Tween& t = Add(Tween::Kind::Move, obj, duration, ease);
    t.to = to;
    return t;
}
Tween& Tweens::MoveLocal(GameObject* obj, Vec3 to, float duration, Ease ease) {
    Tween& t = Add(Tween::Kind::MoveLocal, obj, duration, ease);
    t.to = to;
    return t;
}
Tween& Tweens::Scale(GameObject* obj, Vec3 to, float duration, Ease ease) {
    Tween& t = Add(Tween::Kind::Scale, obj, duration, ease);
    t.to = to;
    return t;
}
Tween& Tweens::Fade(Graphic* g, float toAlpha, float duration, Ease ease) {
    Tween& t = Add(Tween::Kind::Fade, g ? g->gameObject() : nullptr, duration, ease);
    t.graphic = Ref<Graphic>(g);
    t.toAlpha = toAlpha;
    return t;
}
Tween& Tweens::DelayedCall(float seconds, std::function<void()> fn) {
    Tween& t = Add(Tween::Kind::Call, nullptr, 0, Ease::Linear);
    t.delay = seconds;
    t.onComplete = std::move(fn);
    return t;
}

// Marks instead of erasing, because a completion callback may call this while Update walks
// active_. A marked tween gets no completion call.
void Tweens::CancelAll(GameObject* obj) {
    if (!obj) return;
    for (auto* list : {&active_, &added_})
        for (auto& t : *list)
            if (t->hasTarget && t->target.get() == obj) t->cancelled = true;
}
void Tweens::Cancel(unsigned long long id) {
    for (auto* list : {&active_, &added_})
        for (auto& t : *list)
            if (t->id_ == id) t->cancelled = true;
}
void Tweens::CancelEverything() {
    for (auto* list : {&active_, &added_})
        for (auto& t : *list) t->cancelled = true;
}
void Tweens::DropScene(Scene* scene) {
    for (auto* list : {&active_, &added_})
        for (auto& t : *list)
            if (t->scene == scene) {
                // A tween of an object that lives on keeps going.
                GameObject* o = t->hasTarget ? t->target.get() : nullptr;
                // Delayed calls and tweens whose target is gone end with the scene; a target now
                // in another scene keeps its tween.
                if (!o || o->scene() == scene) t->cancelled = true;
            }
}
bool Tweens::IsTweening(GameObject* obj) const {
    for (auto* list : {&active_, &added_})
        for (auto& t : *list)
            if (!t->cancelled && t->hasTarget && t->target.get() == obj) return true;
    return false;
}

bool Tweens::Step(Tween& t, float dt) {
    if (t.cancelled) return true;
    GameObject* obj = nullptr;
    if (t.hasTarget) {
        obj = t.target.get();
        if (!obj) return true;  // target gone: end quietly
    }
    if (t.delay > 0) {
        t.delay -= dt;
        // The small tolerance keeps a rounding remainder from costing one more frame.
        if (t.delay > 1e-6f) return false;
        // Time past the delay counts toward the tween: a delay of 0.1 with a dt of 0.25 leaves
        // 0.15 to run.
        dt = -t.delay;
        t.delay = 0;
    }
    if (t.kind == Tween::Kind::Call) {
        if (t.onComplete) t.onComplete();
        return true;
    }
    if (!t.started) {
        // The start value is read after the delay, so changes made to the target while waiting are
        // respected.
        t.started = true;
        switch (t.kind) {
            case Tween::Kind::Move: t.from = obj->transform.position(); break;
            case Tween::Kind::MoveLocal: t.from = obj->transform.localPosition; break;
            case Tween::Kind::Scale: t.from = obj->transform.localScale; break;
            case Tween::Kind::Fade:
                if (Graphic* g = t.graphic.get()) t.fromAlpha = g->color.a;
                break;
            default: break;
        }
    }
    t.elapsed += dt;
    // A duration of zero or less finishes in this step and avoids the division. Otherwise 0.5
    // seconds into a duration of 2 gives 0.25.
    float u = t.duration <= 0 ? 1.f : std::min(1.f, t.elapsed / t.duration);
    float e = ApplyEase(t.ease, u);
    switch (t.kind) {
        // The world position is converted through the parents at each step, so the path holds in
        // world space even if a parent moves.
        case Tween::Kind::Move: obj->transform.setPosition(Vec3::LerpUnclamped(t.from, t.to, e)); break;
        case Tween::Kind::MoveLocal: obj->transform.localPosition = Vec3::LerpUnclamped(t.from, t.to, e); break;
        case Tween::Kind::Scale: obj->transform.localScale = Vec3::LerpUnclamped(t.from, t.to, e); break;
        case Tween::Kind::Fade: {
            Graphic* g = t.graphic.get();
            if (!g) return true;
            g->color.a = t.fromAlpha + (t.toAlpha - t.fromAlpha) * e;
            break;
        }
        default: break;
    }
    if (u < 1.f) return false;
    // Runs after the final value is written but before Update marks the tween, so IsTweening still
    // counts it inside the callback.
    if (t.onComplete) t.onComplete();
    return true;
}

void Tweens::Update(float dt) {
    updating_ = true;
    // While updating_ is set, Add diverts new tweens to added_, so a callback can start one
    // without changing the list being walked.
    for (size_t i = 0; i < active_.size(); ++i) {
        Tween& t = *active_[i];
        if (Step(t, dt)) t.cancelled = true;
    }
    updating_ = false;
    active_.erase(std::remove_if(active_.begin(), active_.end(), [](auto& t) { return t->cancelled; }),
                  active_.end());
    // Tweens started by callbacks join here and take their first step in the next Update.
    for (auto& t : added_) active_.push_back(std::move(t));
    added_.clear();
}

}  // namespace hp
