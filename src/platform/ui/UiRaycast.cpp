/*
 * Picks the object a canvas point hits by scanning the scene's objects and keeping the one drawn
 * last. TopmostAt puts a one-entry memo, held by the scene, in front of that scan, because several
 * widgets ask about the same point in one tick. IsWithin then lets a caller check whether the hit
 * lies in its own subtree.
 */
#include "platform/ui/UiRaycast.hpp"

#include <optional>

#include "platform/DrawOrder.hpp"
#include "platform/Engine.hpp"
#include "platform/Scene.hpp"
#include "platform/Sprite.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UiRect.hpp"

namespace hp {

bool UiRaycast::IsWithin(const GameObject* obj, const GameObject* ancestor) {
    for (; obj; obj = obj->parent())
        if (obj == ancestor) return true;
    return false;
}

GameObject* UiRaycast::TopmostAt(const Scene& scene, Vec2 point) {
    Scene::UiHit& memo = scene.uiHit();
    const uint64_t frame = scene.engine().clock.frameCount;
    // Frame, change count and point must all match; a null answer is remembered too, which is why
    // known is a separate flag.
    if (memo.known && memo.frame == frame && memo.changes == scene.changeCount() &&
        memo.point == point)
        return memo.object;
    GameObject* best = FindTopmost(scene, point);
    memo = {frame, scene.changeCount(), point, best, true};
    return best;
}

GameObject* UiRaycast::FindTopmost(const Scene& scene, Vec2 point) {
    GameObject* best = nullptr;
    std::optional<DrawOrder> bestOrder;
    for (auto& owned : scene.objects()) {
        GameObject* obj = owned.get();
        if (!obj->activeInHierarchy() || obj->isDestroyed()) continue;
        auto* rect = obj->GetComponent<UiRect>();
        if (!rect || !rect->enabled() || !rect->raycastTarget) continue;
        // What shows on the object decides where it sits in the drawing order.
        bool target = false;
        int sortingOrder = 0;
        for (auto& c : obj->components()) {
            auto* g = dynamic_cast<const Graphic*>(c.get());
            if (g && g->enabled()) {
                // The first graphic sets the order outright: a lone graphic at -5 stays at -5
                // instead of being raised to the initial 0.
                sortingOrder = target ? std::max(sortingOrder, g->sortingOrder) : g->sortingOrder;
                target = true;
            } else if (dynamic_cast<const Selectable*>(c.get()) ||
                       dynamic_cast<const ScrollView*>(c.get())) {
                // An enabled widget with no graphic is still a target, at sorting order 0.
                target = target || c->enabled();
            }
        }
        if (!target || !rect->ContainsCanvasPoint(point)) continue;
        DrawOrder order = DrawOrder::Of(*obj, sortingOrder);
        // On equal orders the object found earlier in the scene's list stays.
        if (!bestOrder || *bestOrder < order) {
            best = obj;
            bestOrder = order;
        }
    }
    return best;
}

}  // namespace hp
