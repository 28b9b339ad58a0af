#pragma once
// The component on a cannon bubble's visual. Every few shots it fires a new
// coloured bubble into the nearest free cell around itself.
#include <vector>

#include "platform/Component.hpp"

namespace hp {
class Animator;
}

class CannonBubbleManager final : public hp::ComponentOf<CannonBubbleManager> {
public:
    hp::Animator* anim = nullptr;
    int _OrgPositionX = 0;
    int _OrgPositionY = 0;
    int range = 0;
    int freq = 0;
    std::vector<int> randomrange;

    // A copied cannon plays its own animation, not its template's.
    void OnCloned(const hp::CloneMap& map) override { anim = map.Remap(anim); }

    void Randomchance();
    void CreateBubbleCannonShot(int id, int x, int y);

private:
    void SetBubbleLinks();  // the search for the target cell
    int count = 0;
};
