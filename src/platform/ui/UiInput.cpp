/*
 * Builds the widgets' view of the pointer afresh on each call from the engine's input snapshot,
 * converting its position through CanvasSpace.
 */
#include "platform/ui/UiInput.hpp"

#include "platform/Engine.hpp"
#include "platform/ui/CanvasSpace.hpp"

namespace hp {

Vec2 UiInput::WindowToCanvas(const Viewport& viewport, Vec2 window) {
    return CanvasSpace::WindowToCanvas(viewport, window);
}

UiPointer UiInput::Pointer(const Engine& engine) {
    const InputSnapshot& in = engine.input;
    return {WindowToCanvas(engine.viewport, in.mousePosition), in.mouseDown, in.mouseHeld,
            in.mouseUp};
}

}  // namespace hp
