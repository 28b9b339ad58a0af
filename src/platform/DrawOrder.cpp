#include "platform/DrawOrder.hpp"

#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/Sprite.hpp"
#include "platform/ui/CanvasSpace.hpp"

namespace hp {

DrawOrder DrawOrder::Of(const GameObject& obj, int sortingOrder, uint32_t part) {
    DrawOrder o;
    if (const GameObject* root = CanvasSpace::RootOf(obj)) {
        o.layer = 1;
        o.canvasOrder = root->GetComponent<Canvas>()->sortingOrder;
        o.canvasCreation = root->creationIndex();
    }
    o.sortingOrder = sortingOrder;
    float z = obj.transform.position().z;
    o.nearness = std::isfinite(z) ? -z : 0;  // a NaN would break the sort
    o.creation = obj.creationIndex();
    o.part = part;
    return o;
}

}  // namespace hp
