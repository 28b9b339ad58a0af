/*
 * Turns what the bot wants to do into scripted touches on the screen, so that a shot or a tap
 * comes in as player input does. An aim angle is first planned as a press and a release point
 * inside the touchable area, then checked against the physics colliders, and only then queued as a
 * gesture. Taps on world points, colliders and canvas objects are converted to screen points and
 * queued on the same script. Next hands that script out as input snapshots, with the back key
 * merged in. A new gesture is refused while busy() holds.
 */
#include "bot/Finger.hpp"

#include <utility>

#include "gameplay/GameplayController.hpp"
#include "platform/Camera.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Maths.hpp"
#include "platform/Physics.hpp"
#include "platform/ui/CanvasSpace.hpp"

namespace {

// The offset is in the collider's own space, so it goes through the transform rather than being
// added to the position.
hp::Vec3 ColliderCentre(const hp::Collider2D& collider) {
    return collider.transform().TransformPoint({collider.offset.x, collider.offset.y, 0});
}

}  // namespace

// Samples the ray from the loaded bubble every `step` and keeps the longest unbroken run of
// samples inside the touchable area; of equal runs the nearer wins. `nearD` and `farD` are written
// only when a run is found.
bool AimStretch(const GameplayController& c, float degrees, float step, float& nearD, float& farD) {
    if (!c.GetLoadedPosition() || !c.TouchableArea()) return false;
    const hp::Vec3 from = c.GetLoadedPosition()->transform.position();
    const float rad = degrees * hp::kDeg2Rad;
    const hp::Vec2 dir{hp::Cos(rad), hp::Sin(rad)};
    constexpr float kReach = 16;  // farther than any play area is tall
    float bestLen = -1, runStart = -1;
    // Goes one step beyond kReach, where `inside` is forced false, so a run still open at the end
    // is closed and counted.
    for (float d = step; d <= kReach + step; d += step) {
        const bool inside = d <= kReach && c.TouchableArea()->ContainsPoint(
                                               {from.x + dir.x * d, from.y + dir.y * d});
        if (inside && runStart < 0) runStart = d;
        if (!inside && runStart >= 0) {
            const float len = d - step - runStart;
            if (len > bestLen) {
                bestLen = len;
                nearD = runStart;
                farD = d - step;
            }
            runStart = -1;
        }
    }
    return bestLen >= 0;
}

bool Finger::PlanAim(const hp::Engine& engine, const GameplayController& c, float degrees,
                     AimPlan& plan) {
    const hp::Camera* cam = engine.mainCamera;
    float nearD = 0, farD = 0;
    if (!cam || !AimStretch(c, degrees, 0.1f, nearD, farD)) return false;
    const hp::Vec3 from = c.GetLoadedPosition()->transform.position();
    const float rad = degrees * hp::kDeg2Rad;
    const hp::Vec3 dir{hp::Cos(rad), hp::Sin(rad), 0};
    // `f` is the share of the stretch: with 1.0 to 3.0 inside, the press at 0.4 falls at 1.8 and
    // the release at 0.7 at 2.4, both clear of the edges.
    auto screenAt = [&](float f) {
        return cam->WorldToScreenPoint(from + dir * (nearD + (farD - nearD) * f));
    };
    plan.press = screenAt(0.4f);
    plan.release = screenAt(0.7f);
    // The game's own reading of the release point.
    const hp::Vec3 at = cam->ScreenToWorldPoint(plan.release);
    plan.gameDegrees = hp::Atan2(at.y - from.y, at.x - from.x) * hp::kRad2Deg;
    return true;
}

bool Finger::Reaches(hp::Engine& engine, const GameplayController& c, const AimPlan& plan) {
    const hp::Camera* cam = engine.mainCamera;
    if (!cam || !c.TouchableArea()) return false;
    const uint32_t areaLayer = 1u << c.TouchableArea()->layer;
    // Both ends must hit the area itself: another collider found there on the same layer fails the
    // plan.
    for (hp::Vec2 p : {plan.press, plan.release})
        if (engine.physics.OverlapPoint(cam->ScreenToWorldPoint(p).xy(), areaLayer) !=
            c.TouchableArea())
            return false;
    return true;
}

bool Finger::Aim(const AimPlan& plan) {
    if (busy()) return false;
    using Point = hp::ScriptedInput::Point;
    input_.Press(Point::Screen(plan.press)).MoveTo(Point::Screen(plan.release), 2).Release();
    return true;
}

bool Finger::Aim(hp::Engine& engine, const GameplayController& c, float degrees) {
    AimPlan plan;
    // The order matters: PlanAim fills the plan that Reaches and Aim read, and a failure at any
    // step queues nothing.
    return !busy() && PlanAim(engine, c, degrees, plan) && Reaches(engine, c, plan) && Aim(plan);
}

void Finger::Tap(hp::Engine& engine, hp::Vec3 world) {
    if (!engine.mainCamera || busy()) return;
    input_.Tap(hp::ScriptedInput::Point::Screen(engine.mainCamera->WorldToScreenPoint(world)));
}

void Finger::Tap(hp::Engine& engine, const hp::Collider2D& collider) {
    Tap(engine, ColliderCentre(collider));
}

void Finger::TapUi(hp::Engine& engine, const hp::GameObject& obj) {
    const hp::GameObject* root = hp::CanvasSpace::RootOf(obj);
    // An object with no canvas root is skipped silently; no camera is needed here, as the viewport
    // does the conversion.
    if (!root || busy()) return;
    const hp::Vec2 canvas = hp::CanvasSpace::PositionIn(*root, obj).xy();
    input_.Tap(
        hp::ScriptedInput::Point::Screen(hp::CanvasSpace::CanvasToWindow(engine.viewport, canvas)));
}

hp::InputSnapshot Finger::Next(const hp::Engine& engine) {
    hp::InputSnapshot in = input_.Next(engine.mainCamera);
    // Reading the back key clears it, so one press shows in a single snapshot.
    in.backPressed = std::exchange(back_, false);
    return in;
}
