#pragma once
// Moves the bubble object it sits on: the short arc tweens that carry a
// bubble between shooter slots (world or local space), an eased pull towards
// a point, the board's vertical creep, and a pull-in that shrinks and
// destroys the object. Each operation either is a timed sequence (to be
// awaited or started by the caller) or starts one on this component.
#include "platform/Component.hpp"
#include "platform/Task.hpp"
#include "platform/Vec.hpp"

namespace hp {
class GameObject;
class Transform;
}  // namespace hp

class MovingQueue final : public hp::ComponentOf<MovingQueue> {
public:
    void Awake() override;

    // Starts tweenTo; the given nextAction is not passed on, and other
    // running sequences go on.
    void moveTo(hp::Vec3 destination, float duration, hp::Vec3 manipulate = {},
                hp::Task nextAction = {}, float delayTime = 0);
    // World-space arc: straight from the start to the destination, bent
    // sideways by `manipulate` scaled by pingpong(elapsed, duration / 2).
    // nextAction is not used.
    hp::Task tweenTo(hp::Vec3 destination, float duration, hp::Vec3 manipulate, hp::Task nextAction,
                     float delayTime);
    // Eases any object towards dest (x and y compared, within epsilon).
    hp::Task MoveObject(hp::GameObject* obj, hp::Vec3 dest, float t, float epsilon = 0.01f);
    void moveBubbleBoard(hp::Vec3 destination, float jump);
    // Vertical creep of `jump` per frame until within 0.05 of destination.
    hp::Task tweenBubbleBoard(hp::Vec3 destination, float jump);
    void moveToLocal(hp::Vec3 destination, float duration, hp::Vec3 manipulate = {},
                     hp::Task nextAction = {});
    // The arc in local space, no delay; then starts nextAction, if any.
    hp::Task tweenToLocal(hp::Vec3 destination, float duration, hp::Vec3 manipulate,
                          hp::Task nextAction);
    void SuckInto(hp::Vec3 destination, float duration, hp::Vec3 manipulate = {},
                  hp::Task nextAction = {});
    // Pull-in ending with the object destroyed 0.5 s after it arrives.
    hp::Task SuckInto1(hp::Vec3 destination, float duration, hp::Vec3 manipulate,
                       hp::Task nextAction);
    // Scales towards `scale`; ends only once the x scale is below 0.1.
    hp::Task ScaleTo(hp::Vec3 scale, float duration);

private:
    hp::Transform* _transform = nullptr;
};
