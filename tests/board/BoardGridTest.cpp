// The grid: storage rows and growth, cell positions, neighbours, chain
// partners, the free-cell test, and the build of a level's starting board.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "board/CannonBubbleManager.hpp"
#include "common/TestScreen.hpp"
#include "level/LevelRun.hpp"
#include "leveldata/LogCapture.hpp"
#include "leveldata/V2.hpp"
#include "platform/Animation.hpp"

namespace {

using ::testing::ElementsAre;
using ::testing::UnorderedElementsAreArray;

// Reduces bubbles to their grid cells, so that the tests compare coordinates instead of addresses.
// List order is kept, and each pointer is read without a null check.
std::vector<V2> CellsOf(const std::vector<Bubble*>& bubbles) {
    std::vector<V2> cells;
    for (const Bubble* b : bubbles) cells.emplace_back(b->_positionX, b->_positionY);
    return cells;
}

// Storage row is mapSizeY - y. With mapSizeY 10, (3, 10) lies in row 0 and (0, -4) in row 14, so
// the 15 rows reach four below y = 0.
TEST(BoardStorage, RowsFollowTheLevelHeightAndGrowByTwo) {
    TestScreen h;
    h.Build(TestScreen::MakeLevel({{3, 10, 0, 0, -1}, {0, 0, 1, 0, -1}}));
    BubbleBoard& board = *h.board;
    EXPECT_EQ(board.lengthY, 15);
    EXPECT_EQ(board._bubblesArray.size(), 15u);
    EXPECT_EQ(board._bubblesArray[0][3], h.At(3, 10));
    EXPECT_NE(h.At(3, 10), nullptr);
    // (0, -4) is the last storage row; one row lower does not exist yet.
    EXPECT_TRUE(board.IsValidPosition(0, -4));
    EXPECT_FALSE(board.IsValidPosition(0, -5));

    // Row 10 + 5 = 15 is one past the end, so the landing has to add rows. They are added at the
    // far end, which keeps the index of each older row.
    Bubble* low = h.Land(Const::Normal_Blue, 0, -5);
    EXPECT_EQ(board.lengthY, 17);
    EXPECT_EQ(board._bubblesArray[15][0], low);
    EXPECT_EQ(board._bubblesArray[0][3], h.At(3, 10)) << "old rows keep their bubbles";

    // Far below the storage the array grows as often as it takes.
    Bubble* cannonShot = h.NewBubble(Const::Normal_Red);
    // y = -9 needs storage row 19, so at least 20 rows. One step from 17 gives 19, still too few,
    // and the second gives 21.
    board.AddCannonBubble(cannonShot, 0, -9);
    EXPECT_EQ(board.lengthY, 21);
    EXPECT_EQ(board._bubblesArray[19][0], cannonShot);
}

TEST(BoardGeometry, CellPositionsAndBoardPlacement) {
    TestScreen h;  // R = 0.4, row pitch 0.34
    h.Build(TestScreen::MakeLevel({{2, 7, 0, 0, -1}, {2, 6, 0, 0, -1}}));
    struct Case {
        int x, y;
        float lx, ly;
    };
    // Odd rows are shifted by half a bubble: (2, 6) gives 2 * 0.4 = 0.8 and (2, 7) gives 2.5 * 0.4
    // = 1.0. Height counts down from the top row, here 7, so (11, 1) lies 6 * 0.34 = 2.04 below
    // it.
    for (const Case& c : {Case{2, 7, 1.0f, 0}, Case{2, 6, 0.8f, -0.34f}, Case{0, 0, 0, -2.38f},
                          Case{11, 1, 4.6f, -2.04f}}) {
        const hp::Vec3 p = h.board->IndexToPosition(c.x, c.y);
        EXPECT_NEAR(p.x, c.lx, 1e-5) << c.x << "," << c.y;
        EXPECT_NEAR(p.y, c.ly, 1e-5) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(p.z, -1);
    }
    // A created bubble sits on its cell at depth -0.5, at bubble scale.
    const hp::Transform& t = h.At(2, 6)->transform();
    EXPECT_NEAR(t.localPosition.x, 0.8f, 1e-5);
    EXPECT_NEAR(t.localPosition.y, -0.34f, 1e-5);
    EXPECT_FLOAT_EQ(t.localPosition.z, -0.5f);
    EXPECT_FLOAT_EQ(t.localScale.x, h.level().BUBBLE_SCALE);

    // A short board hangs from the top limit; column 0 is half a bubble in
    // from the left wall's line.
    const hp::Vec3 boardPos = h.board->transform().position();
    EXPECT_FLOAT_EQ(boardPos.y, 3.2f);
    EXPECT_NEAR(boardPos.x, h.level().LeftWall - 0.05f + 0.2f, 1e-6);
    EXPECT_NEAR(h.camera->transform().position().y, 3.2f + 3.2f + 1.5f, 1e-5);
}

// With mapSizeY 12 the board is placed 13 row pitches up, at 4.42. The same sum for mapSizeY 7
// would give 8 * 0.34 = 2.72, below the limit, which is why the short board stays at 3.2.
TEST(BoardGeometry, ATallBoardStartsAboveTheTopLimit) {
    TestScreen h;
    h.Build(TestScreen::MakeLevel({{0, 12, 0, 0, -1}}));
    EXPECT_NEAR(h.board->transform().position().y, 0.34f * 13, 1e-5);
}

// The parity of y decides the diagonals: an even row touches columns x - 1 and x of the rows above
// and below, an odd row x and x + 1. At the left wall (0, 4) therefore has three neighbours and
// (0, 5) has five.
TEST(BoardLinks, NeighboursOfEvenAndOddRows) {
    TestScreen h;
    h.Build(TestScreen::MakeLevel(TestScreen::FullBoard(6, [](int, int) { return 0; })));
    EXPECT_THAT(CellsOf(h.At(0, 4)->linkedBubbles),
                UnorderedElementsAreArray({V2{1, 4}, V2{0, 5}, V2{0, 3}}));
    EXPECT_THAT(CellsOf(h.At(0, 5)->linkedBubbles),
                UnorderedElementsAreArray({V2{1, 5}, V2{0, 6}, V2{1, 6}, V2{1, 4}, V2{0, 4}}));
    EXPECT_THAT(
        CellsOf(h.At(5, 3)->linkedBubbles),
        UnorderedElementsAreArray({V2{4, 3}, V2{6, 3}, V2{5, 4}, V2{6, 4}, V2{5, 2}, V2{6, 2}}));
    // The top row has nothing above it.
    EXPECT_THAT(CellsOf(h.At(3, 6)->linkedBubbles),
                UnorderedElementsAreArray({V2{2, 6}, V2{4, 6}, V2{2, 5}, V2{3, 5}}));
}

// Bubbles are created in list order. The third and fourth case hold the same two bubbles in
// swapped order, so the outcome must not depend on which one is built first.
TEST(BoardLinks, ChainPartnersByTypeAndAxis) {
    struct Case {
        const char* what;
        TestScreen::Cell first, second;
        bool partners;
    };
    const Case cases[] = {
        {"chain 35 after a lock 47 on its left", {3, 5, 47, 0, 0}, {4, 5, 35, 0, 0}, true},
        {"chain 35 after a lock 47 on its right", {5, 5, 47, 0, 0}, {4, 5, 35, 0, 0}, true},
        {"chain 36 after a lock 45 on its axis", {3, 5, 45, 0, 0}, {4, 4, 36, 0, 0}, false},
        {"lock 45 after a chain 36 on its axis", {4, 4, 36, 0, 0}, {3, 5, 45, 0, 0}, false},
        {"chain 16 on the other axis of a lock 19", {3, 5, 19, 0, 0}, {4, 6, 16, 0, 0}, false},
        {"lock 39 after chain 17 on the axis", {3, 5, 17, 0, 0}, {4, 4, 39, 0, 0}, true},
    };
    for (const Case& c : cases) {
        TestScreen h;
        h.Build(TestScreen::MakeLevel({c.first, c.second}));
        Bubble* a = h.At(c.first[0], c.first[1]);
        Bubble* b = h.At(c.second[0], c.second[1]);
        ASSERT_TRUE(a && b) << c.what;
        // Links depend on place alone and are expected even where the types do not pair. ChainList
        // is the narrower list and is filled on both sides or on neither.
        EXPECT_THAT(a->linkedBubbles, ElementsAre(b)) << c.what;
        if (c.partners) {
            EXPECT_THAT(b->ChainList, ElementsAre(a)) << c.what;
            EXPECT_THAT(a->ChainList, ElementsAre(b)) << c.what;
        } else {
            EXPECT_TRUE(a->ChainList.empty() && b->ChainList.empty()) << c.what;
        }
    }
}

// Whether a row has 12 or 11 columns goes by mapSizeY - y, not by y. So (11, 9) is valid with
// mapSizeY 9, where it is storage row 0, and invalid with mapSizeY 10, where it is row 1.
TEST(BoardCells, IsValidPositionUsesTheStorageRowParity) {
    struct Case {
        int mapSizeY, x, y;
        bool valid;
    };
    const Case cases[] = {
        {10, 11, 10, true},                     // storage row 0
        {10, 11, 9, false},                     // storage row 1: short
        {10, 10, 9, true},   {9, 11, 9, true},  // odd y, but storage row 0
        {9, 11, 8, false},   {10, 12, 10, false},
        {10, -1, 10, false}, {10, 0, 11, false},  // above the top row
        {10, 0, -4, true},   {10, 0, -5, false},  // past the last storage row
        {10, 5, 10, false},                       // taken
    };
    for (const Case& c : cases) {
        TestScreen h;
        h.Build(TestScreen::MakeLevel({{5, c.mapSizeY, 0, 0, -1}}));
        EXPECT_EQ(h.board->IsValidPosition(c.x, c.y), c.valid)
            << "mapSizeY " << c.mapSizeY << " cell " << c.x << "," << c.y;
    }
}

// The accepted range is columns 0 to 11 and rows 1 to mapSizeY, here 3. A null answer can mean an
// empty cell or one outside the range: (0, 0) holds a bubble and still gives null.
TEST(BoardCells, GetBubbleAtAnswersOnlyInsideItsRange) {
    TestScreen h;
    h.Build(TestScreen::MakeLevel({{0, 3, 0, 0, -1}, {0, 0, 1, 0, -1}, {11, 2, 2, 0, -1}}));
    EXPECT_EQ(h.board->GetBubbleAt(0, 3), h.At(0, 3));
    EXPECT_EQ(h.board->GetBubbleAt(11, 2), h.At(11, 2));
    EXPECT_EQ(h.board->GetBubbleAt(1, 3), nullptr);
    EXPECT_EQ(h.board->GetBubbleAt(0, 0), nullptr) << "rows below 1 are not asked for";
    EXPECT_EQ(h.board->GetBubbleAt(12, 3), nullptr);
    EXPECT_EQ(h.board->GetBubbleAt(0, 4), nullptr);
}

// Level numbers count from 1, so 1 takes index 0 and 3 takes index 2. Zero and negative numbers
// take index 1, and playedLevel then reports 2, the level built, not the number asked for.
TEST(BoardBuild, LevelNumberPicksTheListEntry) {
    struct Case {
        int current;
        size_t index;
    };
    for (const Case& c : {Case{0, 1}, Case{-3, 1}, Case{1, 0}, Case{3, 2}}) {
        TestScreen h;
        for (int i = 0; i < 3; ++i)
            h.levels->mapDataList.push_back(TestScreen::MakeLevel({{i, 2, 0, 0, -1}}));
        h.BuildLevel(c.current);
        EXPECT_EQ(h.board->playedLevel(), static_cast<int>(c.index) + 1) << "level " << c.current;
        // The board plays a copy of the entry, whose colours it completes.
        ASSERT_NE(h.board->GetMapData(), nullptr);
        EXPECT_EQ(h.board->GetMapData()->mapSizeY, h.levels->mapDataList[c.index].mapSizeY);
        EXPECT_NE(h.board->GetMapData(), &h.levels->mapDataList[c.index]);
    }
}

TEST(BoardBuild, AMissingLevelBuildsNothing) {
    TestScreen h;
    LogCapture log;
    h.BuildLevel(5);  // the list is empty
    // A level that cannot be found leaves loading undone, unlike a level without bubbles, which
    // counts as loaded.
    EXPECT_FALSE(h.board->isDoneLoading());
    EXPECT_EQ(h.board->GetMapData(), nullptr);
    EXPECT_THAT(log.lines, ElementsAre("BubbleBoard: level 5 is not loaded"));
}

TEST(BoardBuild, HazardsAndSpecialListsAreSetUp) {
    TestScreen h;
    MapData level = TestScreen::MakeLevel({{0, 3, 1, 0, -1},
                                             {1, 3, Const::Question, 0, 69},
                                             {2, 3, Const::Cloud, 0, -1},
                                             {3, 3, Const::Smoke76, 0, -1},
                                             {4, 3, Const::Smoke73, 0, -1},
                                             {5, 3, Const::FireBall, 0, -1},
                                             {6, 3, Const::SunBall, 0, -1}});
    // With one colour in the list the hidden colour can only come out as 1, so the check does not
    // depend on the random draw. The 69 in the question bubble's entry must not survive.
    level.normalList = {1};
    h.Build(level);
    Bubble* question = h.At(1, 3);
    EXPECT_EQ(question->dataValue, 1) << "the hidden colour is the level's, not the file's";
    EXPECT_THAT(h.controller->GetLstQuestion(), ElementsAre(question));
    EXPECT_THAT(h.board->_CloudBubbles, ElementsAre(h.At(2, 3)));
    // Both smoke types share one list, in build order. They differ in their puff: type 76 starts
    // with it showing at scale 0.65, type 73 with it hidden.
    EXPECT_THAT(h.controller->GetLstSmokeBubble(), ElementsAre(h.At(3, 3), h.At(4, 3)));
    hp::GameObject* puff76 = h.At(3, 3)->ShowingPart->child(0);
    hp::GameObject* puff73 = h.At(4, 3)->ShowingPart->child(0);
    EXPECT_TRUE(puff76->activeSelf());
    EXPECT_FLOAT_EQ(puff76->transform.localScale.x, 0.65f);
    EXPECT_FALSE(puff73->activeSelf());
    EXPECT_EQ(h.At(5, 3)->effectID, 1);
    EXPECT_EQ(h.At(6, 3)->effectID, 8);
    EXPECT_EQ(h.At(0, 3)->effectID, 0);
}

TEST(BoardBuild, CannonsTakeTheirSlotFromTheLevelFile) {
    TestScreen h;
    ASSERT_TRUE(h.LoadFolder("basic"));
    h.BuildLevel(2);
    Bubble* slot5 = h.At(2, 2);
    Bubble* slot0 = h.At(9, 2);
    ASSERT_EQ(slot5->ID, 83);
    auto* c5 = slot5->ShowingPart->GetComponent<CannonBubbleManager>();
    auto* c0 = slot0->ShowingPart->GetComponent<CannonBubbleManager>();
    ASSERT_TRUE(c5 && c0);
    // The cannon remembers the cell it was built in, beside the settings from its slot. Two
    // cannons with different settings show that each reads its own slot.
    EXPECT_EQ(c5->_OrgPositionX, 2);
    EXPECT_EQ(c5->_OrgPositionY, 2);
    EXPECT_EQ(c5->range, 5);
    EXPECT_EQ(c5->freq, 4);
    EXPECT_THAT(c5->randomrange, ElementsAre(Const::Normal_Blue, Const::Normal_Green));
    EXPECT_EQ(c0->freq, 2);
    EXPECT_THAT(c0->randomrange, ElementsAre(Const::Normal_Red));
    EXPECT_FLOAT_EQ(slot5->transform().eulerAngles().z, 180);
    EXPECT_THAT(h.controller->GetLstCannon(), ElementsAre(c5, c0));
    EXPECT_NE(c5->anim, nullptr);
    // If anim pointed at the object this cannon was copied from, the animation would play there
    // instead of here.
    EXPECT_EQ(c5->anim->gameObject(), c5->gameObject()) << "a copy animates itself";
}

// A cannon whose slot is not in the list stays on the board as a bubble, but its set-up is
// skipped: it is neither registered with the controller nor turned.
TEST(BoardBuild, ACannonWithoutItsSlotIsLeftAlone) {
    TestScreen h;
    MapData level = TestScreen::MakeLevel({{2, 3, 0, 0, -1}, {2, 2, 81, 0, -1}});
    level.canon.resize(3);  // slots 0..2 only
    h.Build(level);
    EXPECT_TRUE(h.controller->GetLstCannon().empty());
    EXPECT_FLOAT_EQ(h.At(2, 2)->transform().eulerAngles().z, 0);
}

// Each placeholder draws from its own row of colours, so either colour of that row is accepted.
// The lock keeps its type 19 and draws its inner colour instead.
TEST(BoardBuild, RandomPlaceholdersDrawFromTheirRow) {
    TestScreen h;
    ASSERT_TRUE(h.LoadFolder("basic"));
    // Capturing starts after the folder is loaded, so that the exact match below covers the build
    // alone.
    LogCapture log;
    h.BuildLevel(3);
    const MapData& data = *h.board->GetMapData();
    const int fromRow0 = h.At(0, 2)->ID;
    EXPECT_TRUE(fromRow0 == Const::Normal_Red || fromRow0 == Const::Normal_Blue) << fromRow0;
    Bubble* lock = h.At(1, 2);
    EXPECT_EQ(lock->ID, 19);
    EXPECT_TRUE(lock->dataValue == Const::Normal_Blue || lock->dataValue == Const::Normal_Yellow);
    // Rows 2 and 3 are empty: the level's first colour stands in, told once.
    EXPECT_EQ(h.At(2, 2)->ID, Const::Normal_Green);
    EXPECT_EQ(h.At(3, 2)->ID, Const::Normal_Green);
    EXPECT_THAT(log.lines, ElementsAre("BubbleBoard: level 3: random placeholder 50 has no colour "
                                       "to draw; using colour 3"));
    // Drawn colours join the level's colours.
    EXPECT_EQ(data.normalList.front(), Const::Normal_Green);
    EXPECT_NE(std::find(data.normalList.begin(), data.normalList.end(), fromRow0),
              data.normalList.end());
    EXPECT_NE(std::find(data.normalList.begin(), data.normalList.end(), lock->dataValue),
              data.normalList.end());
}

// Without a first colour to fall back to, blue serves for the hidden colour as well as for the
// placeholders. Three bubbles need it, yet two lines are logged.
TEST(BoardBuild, ALevelWithoutColoursFallsBackToBlue) {
    TestScreen h;
    LogCapture log;
    h.Build(TestScreen::MakeLevel({{1, 1, Const::Question, 0, -1},
                                     {0, 1, Const::randomID27, 0, -1},
                                     {2, 1, Const::randomID28, 0, -1}}));
    EXPECT_EQ(h.At(1, 1)->dataValue, Const::Normal_Blue);
    EXPECT_EQ(h.At(0, 1)->ID, Const::Normal_Blue);
    EXPECT_EQ(h.At(2, 1)->ID, Const::Normal_Blue);
    EXPECT_EQ(log.lines.size(), 2u) << "one line per level and case";
}

// The five rows are the spare ones a board gets beyond mapSizeY, as 10 gave 15 above. With no
// bubble to measure, lowestBubblePos is the board's own height.
TEST(BoardBuild, AnEmptyLevelIsBuiltAtOnce) {
    TestScreen h;
    ASSERT_TRUE(h.LoadFolder("basic"));
    h.BuildLevel(4);
    EXPECT_TRUE(h.board->isDoneLoading());
    EXPECT_TRUE(h.board->_bubbleList.empty());
    EXPECT_EQ(h.board->lengthY, 5);
    EXPECT_FLOAT_EQ(h.board->lowestBubblePos, h.board->transform().position().y);
}

// With mapSizeY 2 this is storage row 1, where IsValidPosition ends at column 10, but a level
// entry may still fill column 11. The half-bubble shift puts it at 11.5 * 0.4 = 4.6.
TEST(BoardBuild, ColumnElevenOfAnOddRowIsBuiltAgainstTheRightWall) {
    TestScreen h;  // R = 0.4
    h.Build(TestScreen::MakeLevel(
        {{11, 2, 0, 0, -1}, {11, 1, 1, 0, -1}, {10, 1, 2, 0, -1}, {11, 0, 3, 0, -1}}));
    Bubble* edge = h.At(11, 1);
    ASSERT_NE(edge, nullptr);
    EXPECT_EQ(edge->ID, 1);
    EXPECT_NEAR(edge->transform().localPosition.x, 0.4f * 11.5f, 1e-5);
    // Its neighbours inside the walls: left, upper left and lower left.
    EXPECT_THAT(CellsOf(edge->linkedBubbles),
                UnorderedElementsAreArray({V2{10, 1}, V2{11, 2}, V2{11, 0}}));
}

// Column 12 is off the grid, and the second entry for (0, 2) finds the cell taken, so the first
// one keeps it. Each skipped entry logs a line, and the remaining entries are still built.
TEST(BoardBuild, EntriesOffTheGridOrOnATakenCellAreSkipped) {
    TestScreen h;
    LogCapture log;
    h.Build(TestScreen::MakeLevel(
        {{0, 2, 0, 0, -1}, {12, 2, 1, 0, -1}, {0, 2, 2, 0, -1}, {1, 2, 3, 0, -1}}));
    EXPECT_TRUE(h.board->isDoneLoading());
    EXPECT_EQ(h.board->_bubbleList.size(), 2u);
    EXPECT_EQ(h.At(0, 2)->ID, 0);
    EXPECT_EQ(log.lines.size(), 2u);
}

}  // namespace

namespace {
// The board and the level run are the level's while they live, and only then:
// the effects, the cannons and the bubbles find them there.
TEST(BoardInTheLevel, TheBoardAndTheRunAreTheLevelsUntilTheyGo) {
    TestScreen h;
    LevelContext& level = LevelContext::Of(h.scene);
    EXPECT_EQ(level.board, h.board);
    EXPECT_EQ(level.run, static_cast<LevelRun*>(h.controller));

    // The pointers are read after FlushDestroyed, once both objects are gone. The context is
    // reached through the scene and not through either object, so the reference can still be used.
    h.scene.Destroy(h.board->gameObject());
    h.scene.Destroy(h.controller->gameObject());
    h.scene.FlushDestroyed();
    EXPECT_EQ(level.board, nullptr);
    EXPECT_EQ(level.run, nullptr);
}
}  // namespace
