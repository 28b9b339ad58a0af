/*
 * Answers which arrows a level's lessons show, from tables built at compile time. A level's own
 * row wins; failing that, a level that gifts a booster gets one arrow at that booster's button,
 * and other levels get an empty span.
 */
#include "tutorial/TutorialArrowTable.hpp"

#include <array>

#include "boosters/BoosterKinds.hpp"

namespace {

using Kind = TutorialArrowTarget::Kind;
using Side = TutorialArrowTarget::Side;

// TutorialController passes these numbers to the bottle controller's ByColour, so they must match
// its colours.
constexpr int kBlue = 0, kRed = 1, kYellow = 2, kGreen = 3;

constexpr TutorialArrowTarget Cell(int x, int y) {
    return {Kind::BoardCell, Side::Below, x, y, 0};
}
constexpr TutorialArrowTarget Lantern(int colour, Side side) {
    return {Kind::Lantern, side, 0, 0, colour};
}
constexpr TutorialArrowTarget Booster(int type) {
    return {Kind::Booster, Side::Above, 0, 0, type};
}
constexpr TutorialArrowTarget Shots() {
    return {Kind::RemainText, Side::LeftOf, 0, 0, 0};
}
// Above the waiting bubble, pointing down at the bubble a tap swaps in.
constexpr TutorialArrowTarget Waiting() {
    return {Kind::WaitingBubble, Side::Above, 0, 0, 0};
}

struct LevelArrows {
    int level;
    std::array<TutorialArrowTarget, 3> arrows;
    // Must equal the arrows listed: unused slots hold a default target, board cell (0, 0). Level
    // 10 fills two of three, so 2 keeps the third out.
    int count;
};

constexpr std::array<LevelArrows, 14> kTable = {{
    {1, {Cell(5, 1)}, 1},
    {2, {Shots()}, 1},
    {3, {Waiting()}, 1},
    {4, {Cell(2, 1)}, 1},  // the lowest metal bubble
    {5, {Lantern(kRed, Side::LeftOf)}, 1},
    {6, {Cell(6, 3)}, 1},
    {7, {Lantern(kRed, Side::LeftOf)}, 1},
    {8, {Lantern(kGreen, Side::RightOf)}, 1},
    {9, {Cell(8, 3)}, 1},
    {10, {Lantern(kRed, Side::LeftOf), Lantern(kGreen, Side::RightOf)}, 2},
    {15, {Lantern(kBlue, Side::LeftOf)}, 1},
    {16, {Cell(8, 2)}, 1},
    {17,
     {Lantern(kRed, Side::LeftOf), Lantern(kGreen, Side::RightOf), Lantern(kBlue, Side::LeftOf)},
     3},
    {18, {Lantern(kYellow, Side::RightOf)}, 1},
}};

// A booster's lesson, on the level that introduces it, points at its button.
constexpr std::array<TutorialArrowTarget, kBoosterTypes> kBoosterArrows = [] {
    std::array<TutorialArrowTarget, kBoosterTypes> arrows{};
    // Slot and booster type must agree, since the lookup indexes by type.
    for (int type = 0; type < kBoosterTypes; ++type)
        arrows[static_cast<size_t>(type)] = Booster(type);
    return arrows;
}();

}  // namespace

std::span<const TutorialArrowTarget> TutorialArrowsOfLevel(int level) {
    // Iterates by reference because the returned span points into the row; a copy would leave it
    // dangling.
    for (const LevelArrows& row : kTable)
        if (row.level == level) return {row.arrows.data(), static_cast<size_t>(row.count)};
    // A negative type means no gift, so it must not reach the index.
    if (const int booster = BoosterKinds::GiftOfLevel(level); booster >= 0)
        return {&kBoosterArrows[static_cast<size_t>(booster)], 1};
    return {};
}
