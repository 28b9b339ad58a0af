// The element processes: what each one takes and when each catch pops,
// element bubbles set off in turn, the gift draw and bad bubbles.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>

#include "common/TestScreen.hpp"
#include "leveldata/LogCapture.hpp"

namespace {

using ::testing::ElementsAre;
using CellSet = std::set<std::pair<int, int>>;

// Returns the cells as a set, so a comparison ignores the order in which bubbles were queued and
// hides one queued twice. The shot can be left out through except, because the tests check its
// place in the queue separately. The list must hold no null pointers.
CellSet CellsOf(const std::vector<Bubble*>& list, const Bubble* except = nullptr) {
    CellSet cells;
    for (const Bubble* b : list)
        if (b != except) cells.insert({b->_positionX, b->_positionY});
    return cells;
}

// Compares pointers, so the answer is about this very bubble and not about some bubble of the same
// cell or colour.
bool Queued(const TestScreen& h, const Bubble* b) {
    const auto& q = h.board->_nextProcessList;
    return std::find(q.begin(), q.end(), b) != q.end();
}

// A full board of red bubbles with the shot's cell left free.
std::vector<TestScreen::Cell> RedBoardWithHole(int mapSizeY, int hx, int hy) {
    return TestScreen::FullBoard(mapSizeY,
                                   [=](int x, int y) { return x == hx && y == hy ? -1 : 1; });
}

// Two cells are made fireproof, one in each ring, so the queue should hold 6 + 12 - 2 = 16 bubbles
// besides the shot. The first half looks at the queue right after landing, the second at the kill
// and drop lists one tick later.
TEST(FireProcess, TakesTwoRingsInWavesAndLeavesMetalAndChains) {
    TestScreen h;
    MapData level = TestScreen::MakeLevel(RedBoardWithHole(9, 5, 5));
    for (IntegerList& e : level.bubbleData) {
        if (e.arrays[0] == 6 && e.arrays[1] == 4) e.arrays[2] = Const::Metal;
        if (e.arrays[0] == 5 && e.arrays[1] == 7) e.arrays = {5, 7, Const::Chain_Hor_Center, 0, 1};
    }
    h.Build(level);
    Bubble* shot = h.Land(Const::Normal_Blue, 5, 5, Const::Combine_Fire);

    // Row 5 is odd and sits half a cell to the right of the even rows, so its neighbours above and
    // below have the same x and x + 1. From an even row they are x - 1 and x. The second ring
    // follows by applying the same rule twice.
    const CellSet ring1{{4, 5}, {6, 5}, {5, 6}, {6, 6}, {5, 4}, {6, 4}};
    const CellSet ring2{{3, 5}, {7, 5}, {4, 6}, {7, 6}, {4, 7}, {5, 7},
                        {6, 7}, {4, 4}, {7, 4}, {4, 3}, {5, 3}, {6, 3}};
    CellSet expected;
    for (const CellSet* ring : {&ring1, &ring2})
        for (auto c : *ring)
            if (c != std::pair{6, 4} && c != std::pair{5, 7}) expected.insert(c);
    EXPECT_EQ(h.board->_nextProcessList.front(), shot);
    EXPECT_EQ(CellsOf(h.board->_nextProcessList, shot), expected);
    // The delay depends on the ring and not on the direction: 0.2 s for the first ring, 0.4 s for
    // the second. The shot is skipped because it is the source of the waves.
    for (Bubble* b : h.board->_nextProcessList) {
        if (b == shot) continue;
        const bool inner = ring1.count({b->_positionX, b->_positionY}) > 0;
        EXPECT_FLOAT_EQ(b->dieDelayCount, inner ? 0.2f : 0.4f)
            << b->_positionX << "," << b->_positionY;
        EXPECT_EQ(b->effectID, -1) << "burnt";
        EXPECT_TRUE(b->isInSpecialList);
    }
    // The falls wait for the last wave, 0.4 s, plus a fixed 0.85 s, so nothing drops while the
    // outer ring is still burning.
    EXPECT_FLOAT_EQ(h.level().DROP_DELAY_TIME, 0.4f + 0.85f);

    // Both pointers are read before the tick, because the metal leaves the board in it and could
    // not be looked up by its cell afterwards.
    Bubble* metal = h.At(6, 4);
    Bubble* chain = h.At(5, 7);
    h.Tick();
    auto& kills = h.controller->GetKillList();
    EXPECT_EQ(kills.size(), expected.size() + 1);
    EXPECT_EQ(std::find(kills.begin(), kills.end(), metal), kills.end()) << "metal does not burn";
    EXPECT_EQ(h.At(5, 7), chain) << "the chain does not burn and still hangs from the rows above";
    // All six neighbours of (6, 4) are gone: the shot at (5, 5), then (6, 5) and (5, 4) from the
    // first ring and (7, 4), (5, 3) and (6, 3) from the second. The chain at (5, 7) still touches
    // row 8, which did not burn.
    EXPECT_THAT(h.controller->GetDropList(), ElementsAre(metal)) << "the metal hangs from nothing now";
}

TEST(FireProcess, FireWithSunHoldsTheFallsForTwoSeconds) {
    TestScreen h;
    h.Build(TestScreen::MakeLevel(RedBoardWithHole(9, 5, 5)));
    h.Land(Const::Normal_Blue, 5, 5, Const::Combine2_Fire_Sun);
    EXPECT_FLOAT_EQ(h.level().DROP_DELAY_TIME, 2);
    // With nothing fireproof on this board the count is the shot, 6 and 12, which makes 19. The
    // fall delay here is a flat 2 s and not the last wave plus 0.85 s.
    EXPECT_EQ(h.board->_nextProcessList.size(), 19u);
}

TEST(WaterProcess, TakesItsRowWithDelaysGrowingAlongIt) {
    TestScreen h;
    // Row 5 mixes the special cases, and the other rows have one colour each, y % 3. Row 6 is
    // therefore colour 0, the shot's own blue, so a match by colour would spread along it and show
    // up in the check of (0, 6) below.
    MapData level = TestScreen::MakeLevel(TestScreen::FullBoard(7, [](int x, int y) {
        if (y == 5 && x == 3) return -1;                 // the shot's cell
        if (y == 5 && x == 8) return int(Const::Metal);  // stays
        if (y == 5 && x == 1) return int(Const::WaterBall);
        if (y == 5 && x == 10) return int(Const::FireBall);
        return y % 3;
    }));
    h.Build(level);
    Bubble* fire = h.At(10, 5);
    Bubble* shot = h.Land(Const::Normal_Blue, 3, 5, Const::Combine_Water);

    for (int x = 0; x <= 10; ++x) {
        Bubble* b = h.At(x, 5);
        if (x == 3 || x == 8) continue;
        ASSERT_TRUE(Queued(h, b)) << x;
        // The fire bubble must be in the queue like the rest of the row, but its delay is checked
        // on its own below, since the rings around it are counted from it.
        if (b == fire) continue;
        // The delay is 0.2 s for each cell of distance from x = 3, to both sides: 0.4 s at x = 1
        // and 1.2 s at x = 9. Cell 9 lies behind the metal at 8, so metal stays in place without
        // stopping the water.
        EXPECT_NEAR(b->dieDelayCount, 0.2f * std::abs(x - 3), 1e-5) << x;
    }
    EXPECT_FALSE(Queued(h, h.At(8, 5)));
    EXPECT_TRUE(Queued(h, shot));
    // The fire bubble in the row went off: its own rings burn, above and below.
    EXPECT_NEAR(fire->dieDelayCount, 1.4f, 1e-5);
    for (auto [x, y] :
         std::vector<std::pair<int, int>>{{10, 6}, {11, 6}, {10, 4}, {11, 4}, {9, 7}, {9, 3}})
        EXPECT_TRUE(Queued(h, h.At(x, y))) << x << "," << y;
    // Delays add up along the chain of effects. The fire bubble is seven cells from the shot, 7 x
    // 0.2 = 1.4 s, its first ring follows at 1.6 s and its second at 1.8 s.
    EXPECT_NEAR(h.At(11, 6)->dieDelayCount, 1.4f + 0.2f, 1e-5);
    EXPECT_NEAR(h.At(9, 7)->dieDelayCount, 1.4f + 0.4f, 1e-5);
    // Nothing else: the water bubble in the row started no water of its own.
    EXPECT_FALSE(Queued(h, h.At(0, 6)));
    EXPECT_FALSE(Queued(h, h.At(0, 4)));
    // The fall delay follows the latest pop of the whole chain, the fire's second ring at 1.8 s,
    // and not the end of the water row: 1.8 + 0.85 = 2.65 s.
    EXPECT_NEAR(h.level().DROP_DELAY_TIME, 1.4f + 0.4f + 0.85f, 1e-5);
}

TEST(VineProcess, GrowsUpItsColumnOneStepAtATime) {
    TestScreen h;
    h.Build(TestScreen::MakeLevel(RedBoardWithHole(10, 3, 2)));
    Bubble* shot = h.Land(Const::Normal_Blue, 3, 2, Const::Combine_Vine);
    CellSet expected;
    // The vine takes six cells above the shot, y = 3 to 8, and stops there although the board goes
    // up to row 10. The x stays 3 in odd and even rows alike, so on screen the path zigzags.
    for (int y = 3; y <= 8; ++y) expected.insert({3, y});
    EXPECT_EQ(CellsOf(h.board->_nextProcessList, shot), expected);
    EXPECT_EQ(h.board->_nextProcessList.front(), shot);
    EXPECT_NEAR(h.At(3, 8)->dieDelayCount, 1.2f, 1e-5);
    EXPECT_NEAR(h.At(3, 3)->dieDelayCount, 0.2f, 1e-5);
    // Equal to the last step's delay, 6 x 0.2 s, with no extra wait added as the fire has.
    EXPECT_NEAR(h.level().DROP_DELAY_TIME, 1.2f, 1e-5);
}

TEST(SunProcess, TakesOnlyTheDirectNeighbours) {
    TestScreen h;
    h.Build(TestScreen::MakeLevel(RedBoardWithHole(9, 5, 5)));
    // Set before the shot lands, because landing is what fills the queue. It takes (6, 5) out of
    // the six neighbours and leaves five expected.
    h.At(6, 5)->effectID = Const::RainbowEffect;  // an effect beyond sun: left alone
    Bubble* shot = h.Land(Const::Normal_Blue, 5, 5, Const::Combine_Sun);
    const CellSet expected{{4, 5}, {5, 6}, {6, 6}, {5, 4}, {6, 4}};
    EXPECT_EQ(CellsOf(h.board->_nextProcessList, shot), expected);
    for (Bubble* b : h.board->_nextProcessList) {
        if (b == shot) continue;
        EXPECT_FLOAT_EQ(b->dieDelayCount, 0.15f);
    }
    EXPECT_FLOAT_EQ(h.level().DROP_DELAY_TIME, 1.0f);
}

TEST(DragonEgg, SweepsNineRowsAcrossTheBoardAndDropsWhatHangsBelow) {
    TestScreen h;
    h.Build(TestScreen::MakeLevel(RedBoardWithHole(14, 5, 10)));
    Bubble* egg = h.Land(Const::Normal_Blue, 5, 10, Const::Combine4_Fire_Water_Sun_Vine);
    CellSet expected;
    // The sweep reaches four rows to either side of row 10. Even rows have 12 cells and odd rows
    // 11, so it covers 5 x 12 + 4 x 11 = 104 cells, the egg's own included.
    for (int y = 6; y <= 14; ++y)
        for (int x = 0; x <= ((y & 1) ? 10 : 11); ++x)
            if (!(x == 5 && y == 10)) expected.insert({x, y});
    EXPECT_EQ(CellsOf(h.board->_nextProcessList, egg), expected);
    // Only the distance in x counts, on top of a base of 1.2 s. (0, 8) is five columns away and
    // gets 2.2 s, (11, 12) is six away and gets 2.4 s, and (5, 14), in the egg's column, gets the
    // bare 1.2 s.
    EXPECT_NEAR(h.At(0, 8)->dieDelayCount, 5 * 0.2f + 1.2f, 1e-5);
    EXPECT_NEAR(h.At(11, 12)->dieDelayCount, 6 * 0.2f + 1.2f, 1e-5);
    EXPECT_NEAR(h.At(5, 14)->dieDelayCount, 1.2f, 1e-5);

    h.Tick();
    EXPECT_EQ(h.controller->GetKillList().size(), expected.size() + 1);
    // Rows 0 to 5 hold 3 x 12 + 3 x 11 = 69 bubbles. With the 104 killed that is the whole board
    // of 173, so the bubble list ends up empty.
    EXPECT_EQ(h.controller->GetDropList().size(), 6u * 12 - 3) << "rows 0..5 hung from row 6";
    EXPECT_TRUE(h.board->_bubbleList.empty());
}

TEST(GiftDraw, EntriesSwitchedOnAreDrawn) {
    struct Case {
        const char* section;
        int id, sub, effect;
        float scale;  // 0: unchanged
    };
    // Entries are separated by commas and their fields by bars, and the third field switches an
    // entry on. Each section has just one entry that can be drawn, which keeps the random draw
    // predictable. The first number does not always become the ID: 51 ends up as the subID of a
    // bubble with ID 0.
    const Case cases[] = {
        {"5|-1|1", Const::FireBall, 0, 1, 1},
        {"8|-1|1", Const::SunBall, 0, 8, 1},
        {"51|0|1", 0, 51, 0, 0},
        {"5|-1|0,3|-1|1", 3, 0, 0, 0},
        {"x|-1|1,5|q|1, 2 | -1 | 1", 2, 0, 0, 0},  // broken entries are passed over
    };
    for (const Case& c : cases) {
        TestScreen h;
        h.Build(TestScreen::MakeLevel({{4, 3, Const::Gift65, 0, -1}, {5, 3, 1, 0, -1}}));
        Bubble* gift = h.At(4, 3);
        h.board->GetRandomGiftBubble(gift, c.section);
        EXPECT_EQ(gift->ID, c.id) << c.section;
        EXPECT_EQ(gift->subID, c.sub) << c.section;
        EXPECT_EQ(gift->effectID, c.effect) << c.section;
        EXPECT_EQ(gift->dataValue, -1);
        const float scale = c.scale > 0 ? c.scale : h.level().BUBBLE_SCALE;
        EXPECT_FLOAT_EQ(gift->transform().localScale.x, scale) << c.section;
    }
}

TEST(GiftDraw, TheGiftTypePicksItsSectionAndAnEmptySectionGivesALevelColour) {
    TestScreen h;
    MapData level = TestScreen::MakeLevel({{4, 3, Const::Gift66, 0, -1},
                                             {5, 3, Const::Gift68, 0, -1},
                                             {6, 3, 2, 0, -1},
                                             {7, 3, 1, 0, -1}});
    // Colons separate the sections, one per gift type. Gift66 reads the second, and Gift68 has its
    // one entry switched off, so it must fall back to a colour.
    level.gift = "0|-1|1:3|-1|1:1|-1|1:5|-1|0";
    h.Build(level);
    // Created after the level is built, so the lines belong to the three resets below. The exact
    // match at the end also shows that the drawn gift and the plain bubble log nothing.
    LogCapture log;
    h.board->ResetGiftBubble(h.At(4, 3));
    EXPECT_EQ(h.At(4, 3)->ID, 3) << "66 draws from the second section";
    h.board->ResetGiftBubble(h.At(5, 3));
    EXPECT_EQ(h.At(5, 3)->ID, 2) << "nothing switched on: the level's first colour";
    h.board->ResetGiftBubble(h.At(6, 3));
    EXPECT_EQ(h.At(6, 3)->ID, 2) << "not a gift: unchanged";
    EXPECT_THAT(
        log.lines,
        ElementsAre("BubbleBoard: level 1: gift 68 has no entry switched on; using colour 2"));
}

TEST(BadBubbles, TurnTransparentByTypeOrFigure) {
    struct Case {
        int typeID, ID;
        std::vector<std::pair<int, int>> turned;
    };
    // With typeID 1 the second number is compared with the subID, so the question bubble at (2, 3)
    // turns as well. With 0 it is compared with the ID. A typeID of 2 matches nothing, even for a
    // figure that is on the board.
    const Case cases[] = {
        {1, Const::Badboon, {{0, 3}, {2, 3}}},
        {0, Const::Death, {{1, 3}}},
        {0, Const::LanternDrain, {{3, 3}}},
        {2, Const::Badboon, {}},
    };
    for (const Case& c : cases) {
        TestScreen h;
        h.Build(TestScreen::MakeLevel({{0, 3, 1, Const::Badboon, -1},
                                         {1, 3, Const::Death, 0, -1},
                                         {2, 3, Const::Question, Const::Badboon, 2},
                                         {3, 3, Const::LanternDrain, 0, -1},
                                         {4, 3, 2, 0, -1}}));
        h.board->ResetBadBubbles(c.typeID, c.ID);
        for (int x = 0; x <= 4; ++x) {
            Bubble* b = h.At(x, 3);
            const bool turned =
                std::find(c.turned.begin(), c.turned.end(), std::pair{x, 3}) != c.turned.end();
            // Compares in both directions: a listed bubble must have become 999, and an unlisted
            // one must not have.
            EXPECT_EQ(b->ID == 999, turned) << c.typeID << "/" << c.ID << " at " << x;
            if (turned) {
                EXPECT_TRUE(b->subID == 0 && b->dataValue == -1 && b->color == 999);
            }
        }
        // The question bubble is turned in this case alone, so here it must also have left the
        // controller's list of questions.
        if (c.typeID == 1) {
            EXPECT_TRUE(h.controller->GetLstQuestion().empty()) << "no longer a question";
        }
    }
}

}  // namespace
