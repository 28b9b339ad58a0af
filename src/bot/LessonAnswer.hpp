#pragma once
namespace hp {
class Engine;
}
class Finger;
class GameplayController;

// How a player answers a lesson that waits for something other than a
// touch: one step a call, given to the finger.
class LessonAnswer final {
public:
    // Gives the next step of the answer to the finger, or waits for the
    // moment it can be given; false when no lesson waits for an answer.
    bool Next(hp::Engine& engine, const GameplayController& c, Finger& finger);
    // A step is still to come (the buy popup it opened is to be closed).
    bool pending() const { return closeShop_; }

private:
    bool closeShop_ = false;
};
