/*
 * Builds an object's sort key from its canvas root, if it has one, its world z, sorting order,
 * creation index and part.
 */
#include "platform/DrawOrder.hpp"

#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/Sprite.hpp"
#include "platform/ui/CanvasSpace.hpp"

namespace hp {

DrawOrder DrawOrder::Of(const GameObject& obj, int sortingOrder, uint32_t part) {
    return Of(obj, CanvasSpace::RootOf(obj), obj.transform.position().z, sortingOrder, part);
}

DrawOrder DrawOrder::Of(const GameObject& obj, const GameObject* root, float z, int sortingOrder,
                        uint32_t part) {
    DrawOrder o;
    // Without a root the canvas fields stay 0, which puts the object among the world graphics; a
    // root must carry a Canvas.
    if (root) {
        o.layer = 1;
        o.canvasOrder = root->GetComponent<Canvas>()->sortingOrder;
        o.canvasCreation = root->creationIndex();
    }
    o.sortingOrder = sortingOrder;
    o.nearness = std::isfinite(z) ? -z : 0;  // a NaN would break the sort
    o.creation = obj.creationIndex();
    o.part = part;
    return o;
}

}  // namespace hp
