/*
 * Follows one press from landing to release and calls OnClicked when it ends on the same widget.
 * Update reads the pointer each tick, StartPress applies the pressed look after saving the resting
 * one, and EndPress undoes it. The saved look is meaningful only while pressed_ is set, which is
 * why both methods return early when the state already matches.
 */
#include "platform/ui/Selectable.hpp"

#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Sprite.hpp"
#include "platform/ui/ScrollView.hpp"
#include "platform/ui/UiInput.hpp"
#include "platform/ui/UiRaycast.hpp"

namespace hp {

bool Selectable::PressLandsHere(Vec2 point) const {
    // The nearest enabled Selectable at or above the hit object owns the press. One that is not
    // interactable still ends the search, so the press does not pass to a widget further up.
    for (GameObject* o = UiRaycast::TopmostAt(scene(), point); o; o = o->parent())
        if (auto* s = o->GetComponent<Selectable>(); s && s->enabled()) return s == this;
    return false;
}

bool Selectable::DraggedAway() const {
    for (GameObject* o = gameObject()->parent(); o; o = o->parent())
        if (auto* sv = o->GetComponent<ScrollView>(); sv && sv->pressDragged()) return true;
    return false;
}

void Selectable::Update() {
    const UiPointer p = UiInput::Pointer(engine());
    if (p.down) {
        if (interactable && PressLandsHere(p.position)) StartPress();
        return;
    }
    if (!pressed_) return;
    // Checked before the release, so a drag already seen in the release tick suppresses the click.
    if (!interactable || DraggedAway()) {
        EndPress();
    } else if (p.up) {
        // Asked before EndPress restores the scale, so the release is tested against the widget at
        // its pressed size.
        const bool click = PressLandsHere(p.position);
        EndPress();
        // Last, so the handler finds the press over and the look already put back.
        if (click) OnClicked();
    } else if (!p.held) {
        EndPress();  // cancelled: no release came
    }
}

void Selectable::StartPress() {
    if (pressed_) return;
    pressed_ = true;
    switch (pressedLook) {
        case PressedLook::Scale:
            restScale_ = transform().localScale;
            transform().localScale = restScale_ * kPressedScale;
            break;
        case PressedLook::Tint:
            if (auto* s = gameObject()->GetComponent<SpriteRenderer>()) {
                restColor_ = s->color;
                s->color = {restColor_.r * kPressedTint, restColor_.g * kPressedTint,
                            restColor_.b * kPressedTint, restColor_.a};
            }
            break;
        case PressedLook::None:
            break;
    }
}

void Selectable::EndPress() {
    if (!pressed_) return;
    pressed_ = false;
    // Put the look back only if nothing else (a tween) has changed it since.
    switch (pressedLook) {
        case PressedLook::Scale:
            if (transform().localScale == restScale_ * kPressedScale)
                transform().localScale = restScale_;
            break;
        case PressedLook::Tint:
            if (auto* s = gameObject()->GetComponent<SpriteRenderer>()) {
                // Alpha is taken from the sprite as it is now: a fade during the press neither
                // blocks the restore nor gets overwritten by it.
                Color pressed{restColor_.r * kPressedTint, restColor_.g * kPressedTint,
                              restColor_.b * kPressedTint, s->color.a};
                if (s->color == pressed)
                    s->color = {restColor_.r, restColor_.g, restColor_.b, s->color.a};
            }
            break;
        case PressedLook::None:
            break;
    }
}

}  // namespace hp
