#pragma once
// Reusable copies of bubble objects, bubble visuals and effect animations.
// The lists only grow: nothing is made ahead of use and there is no upper
// bound. Free visuals are parked under this object; a visual of an
// identifier outside `idPooling` is made anew every time.
//
// Each request hands out the free copy that was made first, as a search of
// the list in order would. The copies say when they may have become free (a
// visual when its `isInUsed` is cleared, a bubble when it is switched off),
// so the pool keeps those as candidates, ordered by their place in the list,
// and a request costs the same however many copies are in use.
#include <array>
#include <cstddef>
#include <set>
#include <unordered_map>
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

    // Told by the copies themselves (PoolSlot, MSprite): the copy at `index`
    // may be free now.
    void BubbleSwitchedOff(size_t index);
    void VisualReleased(int list, size_t index, int id);

private:
    enum VisualList { kSprites = 0, kAnimations = 1 };
    using Candidates = std::set<size_t>;  // places in a list, first made first

    std::vector<hp::Ref<hp::GameObject>>& Visuals(int list) {
        return list == kSprites ? spritePooling : animPooling;
    }
    hp::GameObject* TakeFreeVisual(int list, int id);
    void Stamp(hp::GameObject* copy, int list, int id);

    Candidates freeBubbles_;
    std::array<std::unordered_map<int, Candidates>, 2> freeVisuals_;
};
