#pragma once
// The units of screen-space objects. Everything under a Canvas is laid out
// on a 480x800 reference canvas (origin at the centre, y up) that is fitted
// whole into the play area: a play area of another shape shows more canvas
// around the reference, never less. Positions are relative to the canvas
// root object.
#include "platform/Camera.hpp"
#include "platform/Vec.hpp"

namespace hp {

class GameObject;
class Canvas;

class CanvasSpace final {
public:
    CanvasSpace() = delete;

    // Window pixels per canvas unit.
    static float Scale(const Viewport& vp);
    // The whole play area in canvas units.
    static Vec2 Size(const Viewport& vp);
    static Vec2 WindowToCanvas(const Viewport& vp, Vec2 window);
    static Vec2 CanvasToWindow(const Viewport& vp, Vec2 canvas);

    // The nearest object at or above `obj` with an enabled Canvas, or nullptr
    // for a world object.
    static const GameObject* RootOf(const GameObject& obj);
    static const Canvas* CanvasOf(const GameObject& obj);
    // An object's position, scale and z rotation relative to its canvas root.
    static Vec3 PositionIn(const GameObject& root, const GameObject& obj);
    static Vec3 ScaleIn(const GameObject& root, const GameObject& obj);
    static float RotationIn(const GameObject& root, const GameObject& obj);
};

}  // namespace hp
