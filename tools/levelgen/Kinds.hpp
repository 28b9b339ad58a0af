#pragma once
// The special kinds of bubble the levels teach, with the level that first
// shows each one.
#include <array>
#include <vector>

#include "Board.hpp"

namespace levelgen {

enum class Kind {
    Metal,
    Spike,
    Ice,
    Death,
    LockRow,    // locks and chains along a row
    LockSlant,  // locks and chains along a slanted line
    Bumper,
    Cloud,
    Smoke,
    Question,
    Plus,
    Badboon,
    LanternFill,
    LanternDrain,
    Gift,
    Cannon,
    Random,   // placeholders that become a colour when the level is built
    Element,  // fire, water, leaf and sun bubbles lying on the board
};
constexpr int kKindCount = 18;

struct KindInfo final {
    Kind kind;
    const char* name;
    int introLevel;
};

const std::array<KindInfo, kKindCount>& AllKinds();
const KindInfo& InfoOf(Kind kind);

// Whether a piece is of the kind.
bool ShowsKind(const Piece& p, Kind kind);

// The kinds a finished board shows, each once, in the order of AllKinds().
std::vector<Kind> KindsOnBoard(const Board& board);

}  // namespace levelgen
