#pragma once
// What the level's controller asks of the lessons and tells them: the
// lesson list of the level, the moments lessons may show, whether a lesson
// holds the aim or the swap back, and the press and the swap a lesson may
// wait for. The gameplay floor owns this; the lessons implement it and
// register with the controller while they live (GameplayController::Attach).
#include <vector>

#include "leveldata/TutorialAppear.hpp"
#include "leveldata/TutorialItem.hpp"

class LessonGate {
public:
    virtual ~LessonGate() = default;

    // The tutorial list, handed over at the level start.
    virtual void SetList(const std::vector<TutorialItem>& items) = 0;
    // Shows the lessons of level number `level` for the moment `value`.
    virtual void ShowTutorial(int level, TutorialAppear value) = 0;
    // The aim waits: the lesson wants a swap, a lantern or a purchase.
    virtual bool BlocksAim() const = 0;
    // The swap waits: the lesson wants a lantern or a purchase.
    virtual bool BlocksSwap() const = 0;
    // A press on the level (or on a screen button) acknowledges a lesson
    // that waits for one.
    virtual void Clicked() = 0;
    // A swap has ended: a lesson that waits for one is answered.
    virtual void Swapped() = 0;
};
