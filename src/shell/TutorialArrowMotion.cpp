#include "shell/TutorialArrowMotion.hpp"

#include <cmath>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Maths.hpp"

void TutorialArrowMotion::PointAt(hp::GameObject* target, hp::Vec3 offset, float rotation) {
    target_ = hp::Ref<hp::GameObject>(target);
    offset_ = offset;
    since_ = engine().clock.time;
    transform().setEulerAngles({0, 0, rotation});
    transform().setPosition(RestPosition());
}

hp::Vec3 TutorialArrowMotion::RestPosition() const {
    const hp::GameObject* t = target_.get();
    hp::Vec3 at = t ? t->transform.position() + offset_ : transform().position();
    at.z = transform().position().z;  // in front of what it points at
    return at;
}

void TutorialArrowMotion::LateUpdate() {
    if (!target_.get()) {
        gameObject()->SetActive(false);  // what it pointed at has gone
        return;
    }
    // Toward the target and back: 0 at rest, the whole nod half a period on.
    const double t =
        std::floor((engine().clock.time - since_) * kPosesPerSecond) / kPosesPerSecond;
    const float nod = kNodDistance * 0.5f *
                      static_cast<float>(1 - hp::Cos(2 * 3.14159265358979 * t / kNodPeriod));
    const float length = std::sqrt(offset_.x * offset_.x + offset_.y * offset_.y);
    hp::Vec3 at = RestPosition();
    if (length > 0) {
        at.x -= offset_.x / length * nod;
        at.y -= offset_.y / length * nod;
    }
    transform().setPosition(at);
}
