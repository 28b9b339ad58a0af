/*
 * Turns anchor, offset and size into a local position, and answers whether a canvas point falls on
 * the rect. Apply works from the parent's size and remembers its inputs, so a parent has to be
 * sized before its children's layout is right. CanvasRect starts from the object's present
 * transform instead, so a tweened object is tested where it is.
 */
#include "platform/ui/UiRect.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Sprite.hpp"
#include "platform/ui/CanvasSpace.hpp"

namespace hp {

Vec2 UiRect::ParentSize() const {
    GameObject* parent = gameObject()->parent();
    if (!parent) return {};
    if (auto* r = parent->GetComponent<UiRect>()) return r->rectSize();
    if (parent->GetComponent<Canvas>()) return CanvasSpace::Size(engine().viewport);
    return {};
}

// For a parent 800 high and stretchTopAt 350 the cut is 50: the height becomes 750 and the centre
// drops 25, so the bottom edge stays at -400. Capping the cut at the parent's height keeps the
// result from going below 0.
Vec2 UiRect::StretchTrim(Vec2 parentSize) const {
    const float cut = parentSize.y / 2 - stretchTopAt;
    if (!stretchToParent || !(cut > 0)) return {};
    const float trimmed = std::min(cut, parentSize.y);
    return {trimmed, trimmed / 2};
}

Vec2 UiRect::rectSize() const {
    if (!stretchToParent) return size;
    Vec2 p = ParentSize();
    p.y -= StretchTrim(p).x;
    return p;
}

void UiRect::Apply() {
    const Vec2 parentSize = ParentSize();
    const Vec2 trim = StretchTrim(parentSize);
    const Vec2 mySize = stretchToParent ? Vec2{parentSize.x, parentSize.y - trim.x} : size;
    if (applied_ && anchor == lastAnchor_ && anchoredPosition == lastPosition_ &&
        mySize == lastSize_ && parentSize == lastParentSize_ && stretchTopAt == lastTop_)
        return;
    applied_ = true;
    lastAnchor_ = anchor;
    lastPosition_ = anchoredPosition;
    lastSize_ = mySize;
    lastParentSize_ = parentSize;
    lastTop_ = stretchTopAt;
    Vec3& local = transform().localPosition;
    local.x = (anchor.x - 0.5f) * parentSize.x + anchoredPosition.x;
    // With anchor.y 1, a parent 800 high and an offset of -40 this gives 400 - 40 = 360.
    local.y = (anchor.y - 0.5f) * parentSize.y + anchoredPosition.y - trim.y;
    if (auto* sprite = gameObject()->GetComponent<SpriteRenderer>()) sprite->size = mySize;
}

bool UiRect::CanvasRect(Rect& out) const {
    const GameObject* root = CanvasSpace::RootOf(*gameObject());
    if (!root) return false;
    Vec3 p = CanvasSpace::PositionIn(*root, *gameObject());
    Vec3 s = CanvasSpace::ScaleIn(*root, *gameObject());
    Vec2 sz = rectSize();
    // A mirrored object has a negative scale; fabs keeps the rect's size positive.
    out = Rect::FromCenter(p.xy(), {std::fabs(sz.x * s.x), std::fabs(sz.y * s.y)});
    return true;
}

bool UiRect::ContainsCanvasPoint(Vec2 point) const {
    Rect r;
    if (!CanvasRect(r) || !r.Contains(point)) return false;
    // Goes all the way up, since clipping rects can be nested; a disabled one does not clip.
    for (GameObject* o = gameObject()->parent(); o; o = o->parent()) {
        auto* clip = o->GetComponent<UiRect>();
        if (clip && clip->clipChildren && clip->enabled() &&
            (!clip->CanvasRect(r) || !r.Contains(point)))
            return false;
    }
    return true;
}

}  // namespace hp
