/*
 * Sorts the pieces of a board into the special kinds that are taught. One table holds a row per
 * kind and drives both the lookup by kind and the scan of a board. ShowsKind alone decides what
 * counts as a kind, so its switch and the table must cover the same values.
 */
#include "Kinds.hpp"

#include "leveldata/Const.hpp"

namespace levelgen {

// The rows must stand in the order of the Kind enum, since InfoOf uses the enum value as the
// index: Ice has the value 2 and must be the third row. The table is static, so the returned
// reference stays valid.
const std::array<KindInfo, kKindCount>& AllKinds() {
    // Each kind is first met on its own, where it is easy to see what it does;
    // the tutorial list has a lesson for each of these levels.
    static const std::array<KindInfo, kKindCount> kinds = {{
        {Kind::Metal, "metal", 4},
        {Kind::Spike, "spike", 11},
        {Kind::Ice, "ice", 6},
        {Kind::Death, "death", 28},
        {Kind::LockRow, "locks in a row", 9},
        {Kind::LockSlant, "slanted locks", 41},
        {Kind::Bumper, "bumper", 23},
        {Kind::Cloud, "cloud", 16},
        {Kind::Smoke, "smoke", 26},
        {Kind::Question, "question", 19},
        {Kind::Plus, "plus figure", 24},
        {Kind::Badboon, "badboon figure", 31},
        {Kind::LanternFill, "lantern-fill figure", 27},
        {Kind::LanternDrain, "lantern drain", 33},
        {Kind::Gift, "gift", 25},
        {Kind::Cannon, "cannon", 35},
        {Kind::Random, "random placeholder", 29},
        {Kind::Element, "element bubble", 21},
    }};
    return kinds;
}

const KindInfo& InfoOf(Kind kind) {
    return AllKinds()[static_cast<int>(kind)];
}

// Some kinds are told by the piece's type and others by its sub, independently, so one piece can
// count for two kinds, such as Ice by type and Plus by sub.
bool ShowsKind(const Piece& p, Kind kind) {
    switch (kind) {
        case Kind::Metal:
            return p.type == Const::Metal;
        case Kind::Spike:
            return p.type == Const::Spike;
        case Kind::Ice:
            return p.type == Const::Ice;
        case Kind::Death:
            return p.type == Const::Death;
        case Kind::LockRow:
            return Const::isHorChainLock(p.type);
        case Kind::LockSlant:
            return Const::isLeftChainLock(p.type) || Const::isRightChainLock(p.type);
        case Kind::Bumper:
            return Const::isBumper(p.type);
        case Kind::Cloud:
            return p.type == Const::Cloud;
        case Kind::Smoke:
            return Const::isSmoke(p.type);
        case Kind::Question:
            return p.type == Const::Question;
        case Kind::Plus:
            return p.sub == Const::Plus;
        case Kind::Badboon:
            return p.sub == Const::Badboon;
        case Kind::LanternFill:
            return p.sub == Const::LanternFill;
        case Kind::LanternDrain:
            return p.type == Const::LanternDrain;
        case Kind::Gift:
            return Const::isGift(p.type);
        case Kind::Cannon:
            return Const::isCannon(p.type);
        case Kind::Random:
            return Const::isRandomID(p.type);
        case Kind::Element:
            return Const::isSpecial(p.type);
    }
    return false;
}

std::vector<Kind> KindsOnBoard(const Board& board) {
    std::vector<Kind> kinds;
    const std::vector<Cell> cells = board.Occupied();
    for (const KindInfo& info : AllKinds())
        for (Cell c : cells)
            if (ShowsKind(board.At(c), info.kind)) {
                kinds.push_back(info.kind);
                // One match is enough: this leaves only the loop over the cells, and keeps a kind
                // from being listed twice.
                break;
            }
    return kinds;
}

}  // namespace levelgen
