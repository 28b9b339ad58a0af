#pragma once
// Reusable copies of bubble objects, bubble visuals and effect animations.
// The lists only grow: nothing is made ahead of use and there is no upper
// bound. Free visuals are parked under this object; a visual of an
// identifier outside `idPooling` is made anew every time.
#include <array>
#include <vector>

#include "platform/Component.hpp"
#include "platform/Handle.hpp"

namespace hp {
class GameObject;
class Transform;
}  // namespace hp

class PoolingManager final : public hp::ComponentOf<PoolingManager> {
public:
    // The normal colours and the four element bubbles.
    static constexpr std::array<int, 10> idPooling{0, 1, 2, 3, 5, 6, 7, 8, 69, 70};
    static bool IsPooledID(int id);

    // The screen's pools: LevelContext::pool.
    void Awake() override;
    void OnDestroy() override;

    hp::Transform* p_transform = nullptr;
    // References, so an entry whose object went away is simply skipped.
    std::vector<hp::Ref<hp::GameObject>> bubblePooling;
    std::vector<hp::Ref<hp::GameObject>> spritePooling;
    std::vector<hp::Ref<hp::GameObject>> animPooling;

    // Each returns an active object, or nullptr when there is no template.
    hp::GameObject* GetABubble();
    hp::GameObject* GetBubbleSpriteByID(int id);
    hp::GameObject* GetAnimationByID(int id);
};
