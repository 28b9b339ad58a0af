#pragma once
// A vertical scroll view: its object's UiRect is the visible window (it clips
// its children), `content` a child with a UiRect, usually taller, that moves
// up and down inside it. A press on the view or anything in it becomes a
// drag once the pointer has moved dragThreshold canvas units; the buttons
// under it then let go of the press. Let go while moving, the content glides
// on and slows down. The content stays within its bounds while dragged or
// gliding; the position is the content's anchoredPosition.y, which code may
// also set directly. onValueChanged gets the vertical normalized position
// (1 shows the top of the content, 0 its bottom) whenever it changed.
#include <functional>

#include "platform/Component.hpp"
#include "platform/GameObject.hpp"

namespace hp {

class UiRect;

class ScrollView final : public ComponentOf<ScrollView> {
public:
    GameObject* content = nullptr;
    bool locked = false;  // no dragging; the position can still be set in code
    bool inertia = true;
    float decelerationRate = 0.135f;  // the share of its speed a glide keeps after a second
    float dragThreshold = 8;
    std::function<void(float)> onValueChanged;

    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    float velocity() const { return velocity_; }
    void StopMovement() { velocity_ = 0; }
    bool isDragging() const { return dragging_; }
    // The present press has become a drag; stays true until the next press.
    bool pressDragged() const { return pressDragged_; }

    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

private:
    UiRect* ContentRect() const;
    // The content's anchoredPosition.y from its top at the view's top (min)
    // to its bottom at the view's bottom (max).
    void Bounds(const UiRect& content, float& minY, float& maxY) const;
    void MoveContent(UiRect& content, float y);
    float ViewScale() const;

    bool tracking_ = false;
    bool dragging_ = false;
    bool pressDragged_ = false;
    float pressPointerY_ = 0, pressContentY_ = 0;
    float velocity_ = 0;
    bool seen_ = false;
    float lastY_ = 0;
};

}  // namespace hp
