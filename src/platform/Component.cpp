/*
 * Reaches the scene and engine through the owning object, reports enable changes to the scene and
 * hands timed sequences to the engine's scheduler.
 */
#include "platform/Component.hpp"

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"

namespace hp {

// The owner, wasActive_, started_ and sequenceCount keep their defaults, so a copy begins
// unattached, unstarted and owning no sequences.
Component::Component(const Component& o)
    : Trackable(o),
      enabled_(o.enabled_),
      hasUpdate_(o.hasUpdate_),
      hasLateUpdate_(o.hasLateUpdate_),
      hasFixedUpdate_(o.hasFixedUpdate_),
      hasStart_(o.hasStart_) {}

// These three need an attached component: gameObject_ is null before that.
Transform& Component::transform() const { return gameObject_->transform; }
Scene& Component::scene() const { return *gameObject_->scene(); }
Engine& Component::engine() const { return gameObject_->scene()->engine(); }

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !gameObject_->isDestroyed();
}

void Component::SetEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // enabled_ is already updated, so the scene is told the new state; an unattached component
    // only keeps the flag.
    if (gameObject_) gameObject_->scene()->OnComponentActive(this, isActiveAndEnabled());
}

SequenceHandle Component::StartSequence(Task task) {
    // A sequence needs a live owner: an object that is inactive would end it
    // at once anyway.
    if (!gameObject_ || !gameObject_->activeInHierarchy() || gameObject_->isDestroyed()) return {};
    return engine().scheduler.Start(this, std::move(task));
}

void Component::StopSequence(const SequenceHandle& h) { engine().scheduler.Stop(h); }

void Component::StopAllSequences() {
    if (sequenceCount > 0) engine().scheduler.StopAll(this);
}

}  // namespace hp
