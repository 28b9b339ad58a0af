#pragma once
// A rectangle of the UI laid out in its parent's rectangle, or in the whole
// canvas for a child of the canvas root. `anchor` is a point of the parent
// rect (0..1 each way, 0.5 the centre), `anchoredPosition` the offset of this
// rect's centre from it in canvas units, `size` its width and height; with
// stretchToParent it takes the parent's whole size (a backdrop that covers
// any screen shape). Layout writes the object's local position, and the size
// of a SpriteRenderer on the same object, only when one of these or the
// parent's size has changed (looked at every LateUpdate, or at once with
// Apply), so a tween may move the object in between.
#include "platform/Component.hpp"
#include "platform/Rect.hpp"
#include "platform/Vec.hpp"

namespace hp {

class UiRect final : public ComponentOf<UiRect> {
public:
    Vec2 anchor{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 size{100, 100};
    bool stretchToParent = false;
    // With stretchToParent: the rect's top edge stops here (canvas units up
    // from the parent's centre) when that is below the parent's top, so a
    // bar across the top of any screen shape stays out of it.
    static constexpr float kParentTop = 1e9f;
    float stretchTopAt = kParentTop;
    // Takes (or blocks) presses where it shows something: a sprite, a text
    // or a widget on its object.
    bool raycastTarget = true;
    // Children show, and take presses, only inside this rect.
    bool clipChildren = false;

    // The laid-out size: `size`, or the parent's with stretchToParent.
    Vec2 rectSize() const;
    Vec2 ParentSize() const;
    void Apply();

    // Where the rect is now on the canvas (the object's actual place and
    // scale); false for an object under no canvas.
    bool CanvasRect(Rect& out) const;
    // Inside this rect and inside every clipping rect above it.
    bool ContainsCanvasPoint(Vec2 canvasPoint) const;

    void OnEnable() override { Apply(); }
    // Before the first update, so fields set after the rect was added are
    // in place before anything is pressed.
    void Start() override { Apply(); }
    void LateUpdate() override { Apply(); }
    void OnCloned(const CloneMap&) override { applied_ = false; }

private:
    bool applied_ = false;
    Vec2 lastAnchor_, lastPosition_, lastSize_, lastParentSize_;
    float lastTop_ = kParentTop;
    // Of a stretched rect: its height and its centre's drop below the
    // parent's, both 0 when it takes the parent's whole height.
    Vec2 StretchTrim(Vec2 parentSize) const;
};

}  // namespace hp
