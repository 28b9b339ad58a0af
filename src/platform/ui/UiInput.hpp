#pragma once
// The pointer as the UI widgets see it in a tick: the primary pointer (the
// mouse, or the first finger, which SDL and scripted fingers also report as
// the mouse) in canvas units.
#include "platform/Camera.hpp"
#include "platform/Vec.hpp"

namespace hp {

class Engine;

struct UiPointer {
    Vec2 position;      // canvas units
    bool down = false;  // went down this tick
    bool held = false;
    bool up = false;  // went up this tick
};

class UiInput final {
public:
    UiInput() = delete;
    static Vec2 WindowToCanvas(const Viewport& viewport, Vec2 window);
    static UiPointer Pointer(const Engine& engine);
};

}  // namespace hp
