/*
 * Answers what a piece is from the game's own tables and id tests, so the generator keeps no list
 * of kinds itself.
 */
#include "Pieces.hpp"

#include "board/BoardGroups.hpp"
#include "leveldata/BubbleKinds.hpp"
#include "leveldata/Const.hpp"

namespace levelgen {

int MatchColour(const Piece& p) {
    // Tested before the inner colour, because a chain has one too and would otherwise return it.
    if (p.type == kNoType || Const::isChain(p.type)) return -1;
    if (Const::isNormal(p.inner)) return p.inner;
    if (Const::isNormal(p.type)) return p.type;
    return -1;
}

bool IsPlainColour(const Piece& p) {
    return Const::isNormal(p.type) && p.sub == 0 && p.inner == -1;
}

bool MustFall(int type) {
    return leveldata::KindOf(type).removal == leveldata::Removal::Falls;
}

// A placeholder counts as the colour it becomes.
bool IsColourNeighbour(const Piece& p) {
    const leveldata::BubbleKind& kind = leveldata::KindOf(p.type);
    return kind.landing == leveldata::Landing::Shields ||
           kind.load == leveldata::KindLoad::Placeholder;
}

bool IsLockOrChain(int type) {
    return Const::isLock(type) || Const::isChain(type);
}

bool ArePartners(int a, int b, Axis axis) {
    // The cast passes the axis as a bare number, so Axis must keep the numbering AreChainPartners
    // uses.
    return BoardRules::AreChainPartners(static_cast<int>(axis), a, b);
}

}  // namespace levelgen
