#pragma once
// What the level's controller and the level's features (the lanterns, the
// booster bar, the shop) ask of the lessons and tell them: the lesson list
// of the level, the moments lessons may show, whether a lesson holds the
// aim, the swap or a booster back, and the press, the swap, the used
// lantern and the opened buy popup a lesson may wait for. The gameplay floor
// owns this; the lessons implement it and register with the controller while
// they live (GameplayController::Attach); the features find them there
// (GameplayController::Lessons).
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
    // A rainbow or dragon-egg tap waits: the lesson wants a swap, a lantern
    // or a purchase.
    virtual bool BlocksBooster() const = 0;
    // A press on the level (or on a screen button) acknowledges a lesson
    // that waits for one.
    virtual void Clicked() = 0;
    // A swap has ended: a lesson that waits for one is answered.
    virtual void Swapped() = 0;
    // A filled lantern has been used (its element is on the loaded bubble).
    virtual void LanternUsed() = 0;
    // The shop's buy popup opened: a lesson that waits for a purchase is answered.
    virtual void BuyPopupOpened() = 0;
};
