#pragma once
// Finds what a press on the canvas lands on: the topmost UI rect under the
// point (in drawing order) that shows something or is a widget. A press
// goes to that object or the nearest widget above it; anything else it
// lands on (a popup's backdrop) swallows it, so buttons underneath stay
// untouched.
#include "platform/Vec.hpp"

namespace hp {

class GameObject;
class Scene;

class UiRaycast final {
public:
    UiRaycast() = delete;
    // Asked again in the same frame with nothing in the scene changed, the
    // answer is the one found before.
    static GameObject* TopmostAt(const Scene& scene, Vec2 canvasPoint);
    // True when `obj` is `ancestor` or lies below it.
    static bool IsWithin(const GameObject* obj, const GameObject* ancestor);

private:
    static GameObject* FindTopmost(const Scene& scene, Vec2 canvasPoint);
};

}  // namespace hp
