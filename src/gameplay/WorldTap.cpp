/*
 * Turns this tick's press into the world collider under it, giving up early when there is no
 * press, no camera or a canvas piece on top.
 */
#include "gameplay/WorldTap.hpp"

#include "platform/Camera.hpp"
#include "platform/Component.hpp"
#include "platform/Engine.hpp"
#include "platform/Physics.hpp"
#include "platform/ui/UiInput.hpp"
#include "platform/ui/UiRaycast.hpp"

namespace {

// Where a press went down this tick, in window pixels.
bool PressPoint(const hp::InputSnapshot& in, hp::Vec2& at) {
    // The mouse wins over touches; among touches, the first that has just begun counts.
    if (in.mouseDown) {
        at = in.mousePosition;
        return true;
    }
    for (const hp::Touch& t : in.touches)
        if (t.phase == hp::TouchPhase::Began) {
            at = t.position;
            return true;
        }
    return false;
}

}  // namespace

const hp::Collider2D* PressedThisTick(const hp::Component& from) {
    hp::Engine& engine = from.engine();
    hp::Vec2 press;
    if (!PressPoint(engine.input, press)) return nullptr;
    const hp::Camera* camera = engine.mainCamera;
    if (!camera) return nullptr;
    // The same window point is converted twice: to canvas units for this test, to world units for
    // the physics query.
    const hp::Vec2 canvas = hp::UiInput::WindowToCanvas(engine.viewport, press);
    if (hp::UiRaycast::TopmostAt(from.scene(), canvas)) return nullptr;
    const hp::Vec3 world = camera->ScreenToWorldPoint(press);
    // The mask is 1 << 2 = 4, so colliders on layers 0 and 1 are ignored.
    return engine.physics.OverlapPoint(world.xy(), 1u << kWorldTapLayer);
}
