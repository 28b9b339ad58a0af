// The small records and enumerations of the level data, and GlobalData.
#include <gtest/gtest.h>

#include "leveldata/CheckPos.hpp"
#include "leveldata/Direction.hpp"
#include "leveldata/DismissMethod.hpp"
#include "leveldata/GlobalData.hpp"
#include "leveldata/IntegerList.hpp"
#include "leveldata/MapData.hpp"
#include "leveldata/TutorialAppear.hpp"
#include "leveldata/TutorialItem.hpp"
#include "leveldata/V2.hpp"

namespace {

// These numbers are checked while compiling, so a change in the value of one of the listed
// enumerators stops the build before a test can run.
static_assert(static_cast<int>(TutorialAppear::coinStoreOpen) == 8);
static_assert(static_cast<int>(TutorialAppear::laternIsFull) == 6);
static_assert(static_cast<int>(DismissMethod::eitherFiveSecondOrClick) == 2);
static_assert(static_cast<int>(DismissMethod::swapClick) == 11);
static_assert(static_cast<int>(DismissMethod::buySomething) == 13);
static_assert(static_cast<int>(Direction::right) == 3);
static_assert(static_cast<int>(GlobalData::GameMode::ENDLESS_MODE) == 1);

TEST(GlobalData, LevelStartsAt72AndIsNotChecked) {
    GlobalData global;
    EXPECT_EQ(global.GetCurrentLevel(), 72);
    EXPECT_EQ(global.gameMode, GlobalData::GameMode::PUZZLE_MODE);
    // A negative level goes in and comes back unchanged: the setter neither clamps nor refuses it,
    // so code that needs a range has to check the number itself.
    global.SetCurrentLevel(-3);
    EXPECT_EQ(global.GetCurrentLevel(), -3);
}

TEST(Records, ValuesAndDefaults) {
    V2 v(3, -4);
    EXPECT_EQ(v.x, 3);
    EXPECT_EQ(v.y, -4);
    EXPECT_EQ(V2(), V2(0, 0));

    // Given the position alone, the constructor leaves check false and angle 0; the second object
    // passes both.
    CheckPos probe(hp::Vec3(1, 2, 0));
    EXPECT_FALSE(probe.check);
    EXPECT_EQ(probe.angle, 0);
    CheckPos hit(hp::Vec3(1, 2, 0), true, 45.f);
    EXPECT_TRUE(hit.check);
    EXPECT_EQ(hit.angle, 45.f);
    EXPECT_EQ(hit.position, hp::Vec3(1, 2, 0));

    // The extra parentheses keep the commas between the braces from splitting the macro's
    // arguments, since the preprocessor groups by parentheses and not by braces.
    EXPECT_EQ(IntegerList({1, 2}).arrays, (std::vector<int>{1, 2}));

    MapData empty;
    EXPECT_EQ(empty.targets, (std::array<int, 3>{0, 0, 0}));
    EXPECT_EQ(empty.mapSizeY, 0);
    EXPECT_TRUE(empty.bubbleData.empty() && empty.normalList.empty() && empty.gift.empty());
}

TEST(Records, TutorialItemIsBuiltFromAllFields) {
    TutorialArrowItem arrow{"Anchor", "Override", Direction::left, 1.5f, -2.f};
    // The six flags alternate between true and false, so two neighbours swapped in the constructor
    // would show below. The floats are exact in binary, which lets plain equality compare them.
    TutorialItem item(TutorialAppear::onWinEvent, DismissMethod::afterClick, 2, 15, 0.5f, 1.5f,
                      true, false, true, false, true, false, "sui", "text", "art", {arrow});
    EXPECT_EQ(item.tutorialAppear, TutorialAppear::onWinEvent);
    EXPECT_EQ(item.dismissMethod, DismissMethod::afterClick);
    EXPECT_EQ(item.world, 2);
    EXPECT_EQ(item.level, 15);
    EXPECT_EQ(item.xloc, 0.5f);
    EXPECT_EQ(item.yloc, 1.5f);
    EXPECT_TRUE(item.showOnce);
    EXPECT_FALSE(item.disableGameInput);
    EXPECT_TRUE(item.fillSnake);
    EXPECT_FALSE(item.fillHorz);
    EXPECT_TRUE(item.fillBomb);
    EXPECT_FALSE(item.fillFirework);
    EXPECT_EQ(item.sui, "sui");
    EXPECT_EQ(item.text, "text");
    EXPECT_EQ(item.useArtTemplate, "art");
    // Fatal on a wrong size, because the next line reads element 0.
    ASSERT_EQ(item.tutorialArrows.size(), 1u);
    EXPECT_EQ(item.tutorialArrows[0], arrow);
}

}  // namespace
