/*
 * Moves the content from three sources: a drag, a glide, or a normalized position set in code.
 * Update runs the press, drag and glide steps against bounds worked out afresh each tick, then
 * compares the position with the one it last saw. Moves made by SetVerticalNormalizedPosition or
 * by outside code are therefore reported through onValueChanged in an Update, not on the spot.
 */
#include "platform/ui/ScrollView.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Engine.hpp"
#include "platform/Maths.hpp"
#include "platform/ui/CanvasSpace.hpp"
#include "platform/ui/UiInput.hpp"
#include "platform/ui/UiRaycast.hpp"
#include "platform/ui/UiRect.hpp"

namespace hp {

UiRect* ScrollView::ContentRect() const {
    return content ? content->GetComponent<UiRect>() : nullptr;
}

void ScrollView::Bounds(const UiRect& c, float& minY, float& maxY) const {
    auto* view = gameObject()->GetComponent<UiRect>();
    const float viewH = view ? view->rectSize().y : 0;
    const float contentH = c.rectSize().y;
    // Centre of the content in the view's space is (anchor - 0.5) * viewH + y.
    const float anchorOffset = (c.anchor.y - 0.5f) * viewH;
    const float topAligned = viewH / 2 - contentH / 2;
    minY = topAligned - anchorOffset;
    maxY = std::max(topAligned, contentH / 2 - viewH / 2) - anchorOffset;
}

// Pointer distances are in canvas units, anchoredPosition in the view's own: at scale 0.5 a
// pointer move of 30 moves the content 60. A scale of 0 becomes 1 because Update divides by the
// result.
float ScrollView::ViewScale() const {
    const GameObject* root = CanvasSpace::RootOf(*gameObject());
    float s = root ? CanvasSpace::ScaleIn(*root, *gameObject()).y : 1;
    return s != 0 ? std::fabs(s) : 1;
}

void ScrollView::MoveContent(UiRect& c, float y) {
    c.anchoredPosition.y = y;
    c.Apply();  // at once, so presses later in this tick hit where things are
}

float ScrollView::verticalNormalizedPosition() const {
    UiRect* c = ContentRect();
    if (!c) return 1;
    float minY, maxY;
    Bounds(*c, minY, maxY);
    if (maxY - minY <= 0) return 1;
    return Clamp01((maxY - c->anchoredPosition.y) / (maxY - minY));
}

void ScrollView::SetVerticalNormalizedPosition(float value) {
    UiRect* c = ContentRect();
    if (!c) return;
    float minY, maxY;
    Bounds(*c, minY, maxY);
    MoveContent(*c, maxY - Clamp01(value) * (maxY - minY));
}

void ScrollView::Start() {
    if (auto* view = gameObject()->GetComponent<UiRect>()) view->clipChildren = true;
}

void ScrollView::OnDisable() {
    tracking_ = dragging_ = false;
    velocity_ = 0;
}

void ScrollView::OnCloned(const CloneMap& map) {
    content = map.Remap(content);
    // With seen_ false the clone's first Update only records its position and reports no change.
    tracking_ = dragging_ = pressDragged_ = seen_ = false;
    velocity_ = 0;
}

void ScrollView::Update() {
    UiRect* c = ContentRect();
    if (!c) return;
    const UiPointer p = UiInput::Pointer(engine());
    const float dt = engine().clock.deltaTime;
    float minY, maxY;
    Bounds(*c, minY, maxY);
    const float scale = ViewScale();

    if (p.down) {
        pressDragged_ = false;
        if (!locked &&
            UiRaycast::IsWithin(UiRaycast::TopmostAt(scene(), p.position), gameObject())) {
            tracking_ = true;
            dragging_ = false;
            velocity_ = 0;
            pressPointerY_ = p.position.y;
            pressContentY_ = c->anchoredPosition.y;
        }
    } else if (tracking_) {
        if (locked || (!p.held && !p.up)) {
            tracking_ = dragging_ = false;
            velocity_ = 0;
        } else {
            if (!dragging_ && std::fabs(p.position.y - pressPointerY_) >= dragThreshold) {
                // The drag starts here, so the content does not jump by the threshold.
                dragging_ = pressDragged_ = true;
                pressPointerY_ = p.position.y;
                pressContentY_ = c->anchoredPosition.y;
            }
            if (dragging_) {
                const float before = c->anchoredPosition.y;
                const float y = std::clamp(pressContentY_ + (p.position.y - pressPointerY_) / scale,
                                           minY, maxY);
                MoveContent(*c, y);
                // Smooths the speed a glide will start with: at 1/60 s the newest tick weighs 1/6,
                // from 0.1 s on it counts alone.
                if (dt > 0) velocity_ = Lerp(velocity_, (y - before) / dt, std::min(1.f, dt * 10));
            }
            if (p.up) {
                tracking_ = dragging_ = false;
                if (!inertia) velocity_ = 0;
            }
        }
    } else if (locked) {
        velocity_ = 0;
    } else if (velocity_ != 0) {
        float y = c->anchoredPosition.y + velocity_ * dt;
        // Raising the rate to dt makes the slowdown independent of tick length: 0.135 gives about
        // 0.967 a tick at 60 ticks a second.
        velocity_ *= Pow(decelerationRate, dt);
        if (std::fabs(velocity_) < 1) velocity_ = 0;
        if (y <= minY || y >= maxY) velocity_ = 0;
        MoveContent(*c, std::clamp(y, minY, maxY));
    }

    const float y = c->anchoredPosition.y;
    if (seen_ && y != lastY_) {
        lastY_ = y;
        if (auto handler = onValueChanged) handler(verticalNormalizedPosition());
    }
    seen_ = true;
    // y was read before the handler ran, so a move the handler makes is reported by the next
    // Update.
    lastY_ = y;
}

}  // namespace hp
