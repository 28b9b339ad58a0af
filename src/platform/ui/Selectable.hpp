#pragma once
// The pressable part of buttons and toggles. A press that lands on the
// widget (see UiRaycast) while it is interactable is held; letting go over
// it again is a click. While held the widget looks pressed: smaller, or with
// its sprite darker. A press is dropped, with no click, when the pointer is
// cancelled, the widget stops being interactable or goes inactive, or a
// scroll view above it starts dragging.
#include "platform/Component.hpp"
#include "platform/Vec.hpp"

namespace hp {

enum class PressedLook { Scale, Tint, None };

class Selectable : public Component {
public:
    bool interactable = true;
    PressedLook pressedLook = PressedLook::Scale;
    static constexpr float kPressedScale = 0.92f;
    static constexpr float kPressedTint = 0.75f;

    bool isPressed() const { return pressed_; }

    void Update() override;
    void OnDisable() override { EndPress(); }
    void OnCloned(const CloneMap&) override { pressed_ = false; }

protected:
    virtual void OnClicked() = 0;

private:
    bool PressLandsHere(Vec2 canvasPoint) const;
    bool DraggedAway() const;
    void StartPress();
    void EndPress();

    bool pressed_ = false;
    Vec3 restScale_;
    Color restColor_;
};

}  // namespace hp
