#pragma once
// Tweens and delayed calls. They belong to no owner and run to their end, as
// the game expects, but reach their target through a Ref: a destroyed target
// ends its tweens quietly (no completion call). Easing curves come from
// tweeny's easing functions applied to our own normalised time.
#include <functional>
#include <memory>
#include <vector>

#include "platform/Handle.hpp"
#include "platform/Vec.hpp"

namespace hp {

class GameObject;
class Graphic;
class Scene;

enum class Ease { Linear, OutBack, InBack, OutCirc, InCirc };
float ApplyEase(Ease ease, float t);

class Tween final {
public:
    enum class Kind { Move, MoveLocal, Scale, Fade, Call };

    Tween& SetDelay(float seconds) { delay = seconds; return *this; }
    Tween& SetEase(Ease e) { ease = e; return *this; }
    Tween& OnComplete(std::function<void()> fn) { onComplete = std::move(fn); return *this; }
    unsigned long long id() const { return id_; }

    Kind kind = Kind::Call;
    Ref<GameObject> target;
    Ref<Graphic> graphic;
    Vec3 from, to;
    float fromAlpha = 0, toAlpha = 0;
    float duration = 0, delay = 0, elapsed = 0;
    Ease ease = Ease::Linear;
    bool started = false, hasTarget = false, cancelled = false;
    std::function<void()> onComplete;
    Scene* scene = nullptr;  // the scene it was started in

private:
    friend class Tweens;
    unsigned long long id_ = 0;
};

class Tweens final {
public:
    // Moves to a world position (local: in the parent's space).
    Tween& Move(GameObject* obj, Vec3 to, float duration, Ease ease = Ease::Linear);
    Tween& MoveLocal(GameObject* obj, Vec3 to, float duration, Ease ease = Ease::Linear);
    Tween& Scale(GameObject* obj, Vec3 to, float duration, Ease ease = Ease::Linear);
    // Fades the colour alpha of a sprite or text.
    Tween& Fade(Graphic* g, float toAlpha, float duration, Ease ease = Ease::Linear);
    // Calls fn after `seconds` of game time.
    Tween& DelayedCall(float seconds, std::function<void()> fn);

    void CancelAll(GameObject* obj);
    void Cancel(unsigned long long id);
    void CancelEverything();
    // Drops the tweens started in a scene that is going away.
    void DropScene(Scene* scene);
    bool IsTweening(GameObject* obj) const;

    void Update(float dt);
    size_t count() const { return active_.size() + added_.size(); }
    Scene* currentScene = nullptr;

private:
    Tween& Add(Tween::Kind kind, GameObject* obj, float duration, Ease ease);
    bool Step(Tween& t, float dt);  // true when finished

    std::vector<std::unique_ptr<Tween>> active_;
    std::vector<std::unique_ptr<Tween>> added_;  // started during Update
    unsigned long long nextId_ = 1;
    bool updating_ = false;
};

}  // namespace hp
