#pragma once
// What the tutorial presenter asks of the screen around the level: the
// lesson's panel (its text, the teacher or the lesson's art) and the arrows
// that point at what the lesson is about. The presenter owns this
// interface and decides what shows and when; the game screen's builder
// implements it, so the rules never know the screens. A bare level (tests,
// tools) has none.
#include <vector>

#include "platform/Vec.hpp"

namespace hp {
class GameObject;
}
struct TutorialItem;

// Where one arrow points: at `target`, which it follows while it moves,
// from `offset` away from the target's centre (world units), turned
// `rotation` degrees about the view axis (0 points up, 90 left, 180 down,
// 270 right).
struct TutorialArrowPlace final {
    hp::GameObject* target = nullptr;
    hp::Vec3 offset;
    float rotation = 0;
};

class TutorialScreen {
public:
    virtual ~TutorialScreen() = default;

    // The lessons now on show, in the order they came (one at a time: a new
    // lesson takes the place of the one before); the panel appears with the first.
    virtual void ShowLessons(const std::vector<TutorialItem>& lessons) = 0;
    // The arrows on show from now on, in place of any before: the first is
    // the arrow, the others its copies. The panel keeps clear of them and of
    // what they point at.
    virtual void ShowArrows(const std::vector<TutorialArrowPlace>& places) = 0;
    // The arrow and its copies go.
    virtual void HideArrows() = 0;
    // The panel, with its art, leaves.
    virtual void HideLessons() = 0;
};
