#pragma once
// A lesson's arrow in the world: it stands beside what it points at (and
// follows it, should it move), turned toward it, and nods toward it and
// back, gently, for as long as it shows.
#include "platform/Component.hpp"
#include "platform/Handle.hpp"
#include "platform/Vec.hpp"

namespace hp {
class GameObject;
}

class TutorialArrowMotion final : public hp::ComponentOf<TutorialArrowMotion> {
public:
    static constexpr float kNodDistance = 0.14f;  // world units toward the target
    static constexpr float kNodPeriod = 0.9f;     // seconds
    // Poses of the nod a second: as smooth to the eye, and a window that
    // draws only what changed redraws the arrow half as often.
    static constexpr double kPosesPerSecond = 30;

    // Points at `target` from `offset` away from its centre; 0 points up and
    // the rotation turns it counter-clockwise (degrees).
    void PointAt(hp::GameObject* target, hp::Vec3 offset, float rotation);
    hp::GameObject* target() const { return target_.get(); }
    // Where the arrow stands at rest (its tip), beside the target.
    hp::Vec3 RestPosition() const;

    void LateUpdate() override;

private:
    hp::Ref<hp::GameObject> target_;
    hp::Vec3 offset_;
    double since_ = 0;
};
