// Cannon bubbles: how often they fire, where the search puts the shot, and
// the fired bubble's place on the board while it still glides there.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "board/BoardCannon.hpp"
#include "board/CannonBubbleManager.hpp"
#include "board/HexGrid.hpp"
#include "common/TestScreen.hpp"
#include "platform/Animation.hpp"
#include "platform/Maths.hpp"
#include "platform/Random.hpp"

namespace {

using Cells = std::vector<TestScreen::Cell>;

// A cannon (slot 0) in (5, 2) under a full top row, with its slot's colours.
struct CannonLevel {
    TestScreen h;
    CannonBubbleManager* cannon = nullptr;
    // The second number in slot0 is the firing frequency and those from the third on are the
    // colours to fire. The extra cells are added behind the cannon, after the top row.
    CannonLevel(const Cells& extra, std::vector<int> slot0) {
        // Row 3 is odd and has 11 cells, so with the cannon the board starts with 12 bubbles when
        // there are no extra cells. The counts and list indices in the tests below rest on this.
        Cells cells = TestScreen::FullBoard(3, [](int, int y) { return y == 3 ? 2 : -1; });
        cells.push_back({5, 2, Const::Cannon78, 0, -1});
        cells.insert(cells.end(), extra.begin(), extra.end());
        MapData level = TestScreen::MakeLevel(cells);
        level.canon[0] = IntegerList(std::move(slot0));
        h.Build(level);
        h.controller->SetGameStarted(false);  // the cannon alone
        cannon = h.At(5, 2)->ShowingPart->GetComponent<CannonBubbleManager>();
    }
    size_t boardSize() const { return h.board->_bubbleList.size(); }
};

Cells Taken(std::initializer_list<std::pair<int, int>> cells) {
    Cells out;
    for (auto [x, y] : cells) out.push_back({x, y, Const::Metal, 0, -1});
    return out;
}

// The angle the cannon turns to, to point from its cell at (x, y).
float AimAt(TestScreen& h, int x, int y) {
    // The angle is measured from the cannon's own cell, counterclockwise from the right. For (4,
    // 2), straight to the left, d.y is 0 and d.x negative, which gives 180 degrees.
    const hp::Vec3 d = h.board->IndexToPosition(x, y) - h.board->IndexToPosition(5, 2);
    return hp::Atan2(d.y, d.x) * hp::kRad2Deg;
}

float SameTurn(float degrees) {
    // Brings an angle into 0 to 360 so that two ways of writing the same direction compare equal:
    // -90 becomes 270 and 450 becomes 90. The first fmod makes adding a single 360 enough for any
    // negative angle, and the second takes that 360 off again where it was not needed.
    return std::fmod(std::fmod(degrees, 360.f) + 360.f, 360.f);
}

TEST(CannonSearch, FiresIntoTheFirstFreeCellOfTheSearch) {
    struct Case {
        const char* what;
        Cells taken;
        int x, y;
    };
    // The cannon's upper neighbours (4, 3) and (5, 3) are the top row's.
    const Cells ring = Taken({{4, 2}, {6, 2}, {5, 1}, {4, 1}});
    Cells ringAndLeft = ring;
    ringAndLeft.push_back({3, 2, Const::Metal, 0, -1});
    const Case cases[] = {
        {"the left neighbour is free", {}, 4, 2},
        {"left taken: the next free in order is the right one", Taken({{4, 2}}), 6, 2},
        {"all six taken: the left neighbour's left", ring, 3, 2},
        {"then the left neighbour's lower left", ringAndLeft, 3, 1},
    };
    for (const Case& c : cases) {
        // A new level for each case, since a fired bubble occupies its cell and would change the
        // next search. The frequency of 0 makes the first call fire.
        CannonLevel l(c.taken, {0, 0, Const::Normal_Blue});
        const size_t before = l.boardSize();
        l.cannon->Randomchance();
        // Stops the test if nothing was fired, because the next line takes the last bubble of the
        // list for the new one.
        ASSERT_EQ(l.boardSize(), before + 1) << c.what;
        Bubble* fired = l.h.board->_bubbleList.back();
        EXPECT_EQ(fired->_positionX, c.x) << c.what;
        EXPECT_EQ(fired->_positionY, c.y) << c.what;
        EXPECT_EQ(l.h.At(c.x, c.y), fired) << c.what;
        // The cannon turns to point at the cell it fires into.
        EXPECT_NEAR(SameTurn(l.h.At(5, 2)->transform().eulerAngles().z),
                    SameTurn(AimAt(l.h, c.x, c.y)), 1e-3)
            << c.what;
    }
}

// The cannon's search as the game describes it: a breadth-first walk cell by
// cell from the cannon, in link order, through cells inside the grid or
// not; the first free cell appended is the one.
template <class IsFree>
std::optional<V2> WalkCellByCell(V2 from, int farthest, IsFree&& isFree, std::vector<V2>* order) {
    struct Step {
        V2 cell;
        int layer;
    };
    // The list is the queue of the walk. Nothing is taken off, the index i moves along it instead,
    // so the steps stay sorted by layer. The start is marked as seen and is never itself offered
    // to isFree.
    std::vector<Step> list{{from, 0}};
    std::vector<V2> seen{from};
    for (size_t i = 0; i < list.size(); ++i) {
        // A copy and not a reference, because the push_back below can move the list's storage.
        const Step at = list[i];
        // The steps are in layer order, so the first one at the limit means that every cell up to
        // that distance has been offered. With a limit of 0 the walk ends before it looks at any
        // neighbour. Since the walk also crosses cells outside the grid, this limit is what ends
        // it when nothing is free.
        if (at.layer >= farthest) return std::nullopt;
        for (int k = 0; k < 6; ++k) {
            const V2 n = HexGrid::Neighbour(at.cell.x, at.cell.y, k);
            if (std::find(seen.begin(), seen.end(), n) != seen.end()) continue;
            seen.push_back(n);
            list.push_back({n, at.layer + 1});
            if (order) order->push_back(n);
            // Tested when a cell is appended and not when its turn comes, so among equally near
            // cells the link order decides. The row-wise search must break ties the same way.
            if (isFree(n)) return n;
        }
    }
    return std::nullopt;
}

TEST(CannonSearch, RingsAreWalkedInTheOrderOfTheCellByCellWalk) {
    // Starts in even and odd rows, with negative coordinates among them, because the neighbours of
    // a cell depend on the parity of its row.
    for (V2 from : {V2{0, 0}, V2{5, 3}, V2{-2, -7}, V2{11, 4}}) {
        std::vector<V2> order;
        // As no cell counts as free, the walk runs to its limit and records the complete rings 1
        // to 14, with 6 cells in the first, 12 in the second and so on.
        WalkCellByCell(
            from, 14, [](V2) { return false; }, &order);
        int ring = 0, place = 0;
        for (V2 c : order) {
            const int d = BoardRules::WalkDistance(from, c);
            if (d != ring) {
                // The distance may grow by one at a time and never fall back. A wrong WalkDistance
                // breaks this before the places are compared.
                ASSERT_EQ(d, ring + 1) << "rings in order";
                ring = d;
                place = 0;
            }
            EXPECT_EQ(BoardRules::WalkRingPlace(from, c), place++)
                << "from (" << from.x << ", " << from.y << ") to (" << c.x << ", " << c.y << ")";
        }
        // Without this check, a walk that recorded too few cells would pass unnoticed.
        EXPECT_EQ(ring, 14);
    }
}

TEST(CannonSearch, TheRowWiseSearchFindsTheCellOfTheCellByCellWalk) {
    // Boards of every fill, cannons anywhere on them (ties broken alike),
    // a full board and a walk too short to reach a free cell.
    hp::Random random(11);
    // The generator has a fixed seed, so a failing trial number points to the same board on the
    // next run. Every fourth trial has no free cell at all, and every seventh gets a short limit.
    for (int trial = 0; trial < 400; ++trial) {
        const int rows = 1 + random.Range(0, 30);
        const int top = random.Range(-3, 20);
        const int percentFree = trial % 4 == 0 ? 0 : random.Range(1, 100);
        FreeCells free;
        for (int y = top; y > top - rows; --y)
            for (int x = 0; x < 12; ++x) free.Set(x, y, random.Range(0, 100) < percentFree);
        const V2 from{random.Range(0, 12), top - random.Range(0, rows)};
        // From a cell on the board, any other is at most rows - 1 rows and 11 columns away, so
        // rows + 12 steps are enough and the limit cannot hide a free cell. The short limits make
        // both searches give up early.
        const int farthest = trial % 7 == 0 ? random.Range(0, 4) : rows + 12;
        const std::optional<V2> walked = WalkCellByCell(
            from, farthest, [&free](V2 c) { return free.IsFree(c.x, c.y); }, nullptr);
        const std::optional<V2> found = BoardRules::NearestFreeCell(from, farthest, free);
        // An ASSERT, because the lines below read found whenever walked has a value.
        ASSERT_EQ(found.has_value(), walked.has_value()) << "trial " << trial;
        if (walked) {
            EXPECT_EQ(found->x, walked->x) << "trial " << trial;
            EXPECT_EQ(found->y, walked->y) << "trial " << trial;
        }
    }
}

TEST(CannonSearch, FreqSetsHowManyShotsBetweenFirings) {
    struct Case {
        int freq;
        std::vector<bool> fires;  // per shot
    };
    // 0 and 1 both fire on every shot. With 3 the cannon fires on the third shot and again on the
    // sixth, so the count starts over after a firing.
    for (const Case& c : {Case{0, {true, true, true}}, Case{1, {true, true, true}},
                          Case{3, {false, false, true, false, false, true}}}) {
        CannonLevel l({}, {2, c.freq, Const::Normal_Red});
        for (size_t i = 0; i < c.fires.size(); ++i) {
            const size_t before = l.boardSize();
            l.cannon->Randomchance();
            EXPECT_EQ(l.boardSize() > before, c.fires[i]) << "freq " << c.freq << " shot " << i + 1;
        }
    }
}

TEST(CannonShot, FiresOnlyItsColoursAndNothingWithoutColoursOrRoom) {
    CannonLevel blue({}, {0, 0, Const::Normal_Blue});
    for (int i = 0; i < 6; ++i) blue.cannon->Randomchance();
    EXPECT_EQ(blue.boardSize(), 11u + 1 + 6);
    // The board starts with 12 bubbles, so the fired ones are those from index 12 on.
    for (size_t i = 12; i < blue.boardSize(); ++i) EXPECT_EQ(blue.h.board->_bubbleList[i]->ID, 0);

    CannonLevel mixed({}, {0, 0, Const::Normal_Red, Const::Normal_Green});
    std::vector<int> seen;
    for (int i = 0; i < 12; ++i) {
        mixed.cannon->Randomchance();
        seen.push_back(mixed.h.board->_bubbleList.back()->ID);
    }
    // The colour is drawn at random, so the test asks that both colours turn up within 12 firings
    // and that together they account for all 12, not for a certain order.
    EXPECT_NE(std::count(seen.begin(), seen.end(), 1), 0);
    EXPECT_NE(std::count(seen.begin(), seen.end(), 3), 0);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), 1) + std::count(seen.begin(), seen.end(), 3),
              12);

    CannonLevel none({}, {0, 0});
    none.cannon->Randomchance();
    EXPECT_EQ(none.boardSize(), 12u) << "no colours: nothing fired";

    // A board with no free cell: the search ends and fires nothing.
    TestScreen full;
    MapData level = TestScreen::MakeLevel(TestScreen::FullBoard(
        3, [](int x, int y) { return x == 5 && y == 2 ? int(Const::Cannon78) : 1; }));
    level.canon[0] = IntegerList(std::vector<int>{0, 0, 1});
    full.Build(level);
    // The level fills rows 3 down to 0, but the board's array has further rows below them and a
    // twelfth column in the 11-cell rows. Array row 0 is y = 3 and row 5 is y = -2, hence 3 - row.
    // Any slot left empty would be a free cell for the search.
    for (int row = 0; row < full.board->lengthY; ++row)
        for (int x = 0; x < 12; ++x)
            if (!full.board->_bubblesArray[row][x])
                full.board->AddCannonBubble(full.NewBubble(1), x, 3 - row);
    const size_t filled = full.board->_bubbleList.size();
    full.At(5, 2)->ShowingPart->GetComponent<CannonBubbleManager>()->Randomchance();
    EXPECT_EQ(full.board->_bubbleList.size(), filled);
}

TEST(CannonShot, TheFiredBubbleJoinsTheBoardAtOnceAndGlidesToItsCell) {
    CannonLevel l({{3, 2, 0, 0, -1}}, {0, 0, Const::Normal_Blue});
    const hp::Vec3 muzzle = l.cannon->transform().position();
    l.cannon->Randomchance();
    Bubble* fired = l.h.At(4, 2);
    ASSERT_NE(fired, nullptr);
    EXPECT_EQ(fired->gameObject()->parent(), l.h.board->gameObject());
    EXPECT_FLOAT_EQ(fired->transform().localScale.x, l.h.level().BUBBLE_SCALE);
    // Linked at once: its neighbours know it.
    Bubble* left = l.h.At(3, 2);
    EXPECT_NE(std::find(left->linkedBubbles.begin(), left->linkedBubbles.end(), fired),
              left->linkedBubbles.end());
    // It leaves from the cannon and aims the cannon at its cell.
    const hp::Vec3 target = l.h.board->IndexToPosition(4, 2);
    const hp::Vec3 atStart = fired->transform().position();
    // Depth is left out of the distance, since only the place on the screen matters here.
    EXPECT_LT(hp::Vec3::Distance({atStart.x, atStart.y, 0}, {muzzle.x, muzzle.y, 0}), 0.1f);
    EXPECT_EQ(l.cannon->anim->state(), "CannonShot");

    // Matchable while it still glides: a blue shot below pops the three.
    Bubble* shot = l.h.Land(Const::Normal_Blue, 4, 1);
    EXPECT_GT(hp::Vec3::Distance(fired->transform().localPosition, target), 0.05f)
        << "still on its way";
    // The level was set up with the game stopped. It has to run for the tick to decide what pops.
    l.h.controller->SetGameStarted(true);
    l.h.Tick();
    auto& kills = l.h.controller->GetKillList();
    EXPECT_THAT(kills, ::testing::UnorderedElementsAre(shot, fired, left));
}

TEST(CannonShot, TheGlideEndsOnTheCellWithinAFifthOfASecond) {
    CannonLevel l({}, {0, 0, Const::Normal_Blue});
    l.cannon->Randomchance();
    Bubble* fired = l.h.At(4, 2);
    const hp::Vec3 target = l.h.board->IndexToPosition(4, 2);
    l.h.TickSeconds(0.1);
    EXPECT_GT(hp::Vec3::Distance(fired->transform().localPosition, target), 0.01f);
    // 0.1 + 0.12 = 0.22 s, just past the fifth of a second. The comparison after it is exact, so
    // the glide has to end on the cell's very position and not merely near it.
    l.h.TickSeconds(0.12);
    EXPECT_EQ(fired->transform().localPosition, target);
}

}  // namespace
