#pragma once
#include "platform/Input.hpp"
#include "platform/ScriptedInput.hpp"
#include "platform/Vec.hpp"

namespace hp {
class Collider2D;
class GameObject;
class Engine;
}  // namespace hp
class GameplayController;

// The player's finger as the runner and the bot move it: aims and taps
// planned at window points and handed to the engine's scripted input as a
// mouse, one snapshot per tick, the way the window's own events go.
class Finger final {
public:
    // Where a finger presses and lets go (window points) to aim at a
    // direction, and the angle the game will read from the release point.
    struct AimPlan {
        hp::Vec2 press, release;
        float gameDegrees = 90;
    };
    // The plan for an aim from the loaded slot at `degrees`, every point
    // inside the aiming area; false when no point of that aim lies in it.
    static bool PlanAim(const hp::Engine& engine, const GameplayController& c, float degrees,
                        AimPlan& plan);
    // Whether the game's point query finds the aiming area at the plan's
    // points: another area lying over it (the swap area) would take them.
    static bool Reaches(hp::Engine& engine, const GameplayController& c, const AimPlan& plan);

    bool busy() const { return !input_.done(); }
    // Press, drags, release as planned; false (nothing queued) while busy.
    bool Aim(const AimPlan& plan);
    // Plans and aims at once.
    bool Aim(hp::Engine& engine, const GameplayController& c, float degrees);
    // Press and release at a world point, one tick apart.
    void Tap(hp::Engine& engine, hp::Vec3 world);
    // Press and release at the centre of a screen-space object.
    void TapUi(hp::Engine& engine, const hp::GameObject& obj);
    // The back key in the next tick.
    void Back() { back_ = true; }
    // A tap on the centre of a collider (the swap area, a lantern).
    void Tap(hp::Engine& engine, const hp::Collider2D& collider);
    hp::InputSnapshot Next(const hp::Engine& engine);

private:
    hp::ScriptedInput input_{hp::ScriptedInput::Source::Mouse};
    bool back_ = false;
};

// The distances along an aim from the loaded slot that lie in the aiming
// area: [near, far] of the longest stretch, sampled every `step` world
// units. False when none does.
bool AimStretch(const GameplayController& c, float degrees, float step, float& nearD, float& farD);
