#pragma once
// A rescued baby dragon. Freed babies walk to the next free seat next to
// their mother ("roi xuong" while on the way, "tiep dat" on landing, then
// "ngoiyen", seated) and sit under the scene's "KitList" object. Seats come
// from GameManager::kitPos in table order.
#include "platform/Component.hpp"
#include "platform/Task.hpp"
#include "platform/Vec.hpp"

namespace hp {
class GameObject;
class SkeletonAnimation;
class Transform;
}  // namespace hp

class Kid final : public hp::ComponentOf<Kid> {
public:
    static constexpr float kSecondsPerUnit = 0.25f;
    static constexpr float kLandingTime = 0.84f;

    hp::SkeletonAnimation* Children = nullptr;
    hp::Transform* _transform = nullptr;
    hp::GameObject* kitList = nullptr;

    // The first time the baby is active in the scene (a template never is):
    // it finds "KitList" and steps 0.2 down.
    void OnEnable() override;
    void OnCloned(const hp::CloneMap& map) override;

    void Move();
    void SetParent();
    hp::Task ActiveNormalState();

    hp::Vec3 Destination() const { return destination; }

private:
    hp::Vec3 destination;
    bool created_ = false;
};
