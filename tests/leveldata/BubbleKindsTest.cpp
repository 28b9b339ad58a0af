// The bubble kinds' rows against the game's vocabulary: every identifier a
// family of Const names has a row (else the loader refuses it and nothing
// shows it), the lookups answer unknown identifiers with nothing, and the
// rows agree with what their families mean.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <iterator>

#include "leveldata/BubbleKinds.hpp"
#include "leveldata/LevelBounds.hpp"

namespace {

using leveldata::BubbleKind;
using leveldata::KindOf;

bool InAFamily(int id) {
    return Const::isNormal(id) || Const::isSpecial(id) || Const::isLock(id) || Const::isChain(id) ||
           Const::isBumper(id) || Const::isSmoke(id) || Const::isCannon(id) || Const::isGift(id) ||
           Const::isRandomID(id);
}

TEST(BubbleKinds, EveryIdentifierOfAFamilyHasARowAndNoRowIsAStray) {
    const int named[] = {Const::Metal, Const::Spike,        Const::Ice,
                         Const::Death, Const::Plus,         Const::Question,
                         Const::Cloud, Const::LanternDrain, Const::Transparent};
    for (int id = -2; id <= 1000; ++id)
        if (InAFamily(id)) {
            EXPECT_NE(leveldata::FindKind(id), nullptr) << id;
        }
    for (int id : named) EXPECT_NE(leveldata::FindKind(id), nullptr) << id;
    for (const BubbleKind& kind : leveldata::kBubbleKinds) {
        const bool known =
            InAFamily(kind.id) || kind.id == 4 || kind.id == 9 ||
            std::find(std::begin(named), std::end(named), kind.id) != std::end(named);
        EXPECT_TRUE(known) << kind.id << " " << kind.name;
        EXPECT_EQ(&KindOf(kind.id), &kind);
    }
}

TEST(BubbleKinds, UnknownIdentifiersHaveTheRowThatDoesNothing) {
    for (int id : {-1, 14, 24, 51, 62, 84, 998, 1000, INT_MIN, INT_MAX}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(leveldata::FindKind(id), nullptr);
        EXPECT_EQ(&KindOf(id), &leveldata::kUnknownKind);
        EXPECT_FALSE(leveldata::IsLevelBubbleType(id));
    }
    const BubbleKind& none = leveldata::kUnknownKind;
    EXPECT_EQ(none.landing, leveldata::Landing::Nothing);
    EXPECT_FALSE(none.elementsTake || none.drainsLanterns || none.goesOffWithBabies);
    for (int id : {-1, 0, 63, 1000}) EXPECT_EQ(leveldata::FindFigure(id), nullptr) << id;
}

TEST(BubbleKinds, RowsAgreeWithTheirFamilies) {
    for (const BubbleKind& kind : leveldata::kBubbleKinds) {
        SCOPED_TRACE(kind.name);
        const int id = kind.id;
        // Colours match, shield a landing, and a rainbow takes them.
        if (Const::isNormal(id)) {
            EXPECT_EQ(kind.landing, leveldata::Landing::Shields);
            EXPECT_TRUE(kind.elementsTake && kind.pooled);
        }
        if (Const::isSpecial(id)) {
            EXPECT_TRUE(kind.elementsTake && kind.pooled);
        }
        EXPECT_EQ(kind.load == leveldata::KindLoad::Placeholder, Const::isRandomID(id));
        // A chain opens only with its lock: a landing or a blast never takes it.
        if (Const::isChain(id)) {
            EXPECT_EQ(kind.removal, leveldata::Removal::Unlocks);
            EXPECT_FALSE(kind.elementsTake);
        }
        if (kind.antiBooster != 0) {
            EXPECT_TRUE(leveldata::IsBoosterCode(kind.antiBooster));
        }
    }
}

}  // namespace
