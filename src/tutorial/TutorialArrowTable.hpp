#pragma once
// Where the lessons of a level point, by level number: the arrow beside a
// bubble of the board, the shots-left text, the waiting bubble, a lantern or
// a booster button.
// The lesson's own arrow entries in the tutorial list are not read for
// this; a level missing here shows no arrow.
#include <span>

struct TutorialArrowTarget final {
    enum class Kind { BoardCell, RemainText, WaitingBubble, Lantern, Booster };
    // The arrow sits on this side of its target and points at it.
    enum class Side { Below, LeftOf, RightOf, Above };

    Kind kind = Kind::BoardCell;
    Side side = Side::Below;
    int x = 0, y = 0;  // the board cell (column, level row)
    int which = 0;     // the lantern's colour (0 blue, 1 red, 2 yellow, 3 green) or the booster
};

// The arrows of a level, the first the arrow and the rest its copies;
// empty for a level with none.
std::span<const TutorialArrowTarget> TutorialArrowsOfLevel(int level);
