#pragma once
// What the generator must know of the game's bubble kinds to place them
// fairly: which colour a piece matches as, which pieces can only ever fall,
// and which lock and chain pieces open together.
#include "Board.hpp"

namespace levelgen {

// The colour a piece matches as on the board: its inner colour when it has
// one (ice, locks, smoke), else its type when that is a normal colour; -1 when
// it matches nothing. A chain carries a colour but never matches while locked.
int MatchColour(const Piece& p);

// A normal colour bubble with no figure and no inner colour: what the
// specials and the babies are put on.
bool IsPlainColour(const Piece& p);

// Kinds that no match ever pops: metal, spikes, bumpers, gifts, cannons and
// death bubbles (which must not be popped). They leave by falling, so none may
// sit in the top row, where nothing could ever drop it.
bool MustFall(int type);

bool IsLockOrChain(int type);

// A neighbour that keeps a landing shot safe from a spike or a death bubble:
// a normal colour or a question bubble (random placeholders become colours).
bool IsColourNeighbour(const Piece& p);

// Whether the board links two lock or chain pieces lying side by side on
// `axis` as partners (unlocking one opens the other): the board's partner
// table, which is the same whichever of the two is built first.
bool ArePartners(int a, int b, Axis axis);

}  // namespace levelgen
