// The level generator's greedy player: what it spends to free the babies of
// small boards drawn by hand, and what straight aims can touch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/LevelGenBoards.hpp"
#include "leveldata/Const.hpp"
#include "levelgen/Aim.hpp"
#include "levelgen/Effort.hpp"

namespace {

using levelgen::Board;
using levelgen::Cell;
using levelgen::Piece;
using levelgen::Reach;
using levelgentest::Draw;

struct EffortCase {
    const char* name;
    std::vector<std::string> rows;
    int cost;
};

class GreedyEffortTable : public ::testing::TestWithParam<EffortCase> {};

TEST_P(GreedyEffortTable, SpendsWhatTheBoardAsks) {
    const Board board = Draw(GetParam().rows);
    EXPECT_EQ(levelgen::GreedyEffort(board, Reach::Flood).cost, GetParam().cost);
    // On open boards straight aims reach what the space below reaches.
    EXPECT_EQ(levelgen::GreedyEffort(board, Reach::Aimed).cost, GetParam().cost);
}

// Odd rows hold eleven cells, even rows twelve.
INSTANTIATE_TEST_SUITE_P(
    Boards, GreedyEffortTable,
    ::testing::Values(
        // One pop of the neck drops the baby hanging under it.
        EffortCase{"drops_at_one_pop", {"rrrrrrrrrrrr", ".....yy", ".....bB"}, 1},
        // A lone baby with no group to join costs two shots.
        EffortCase{"lone_bubble_costs_two", {"rgrgrgrgrgrg", ".....B", ""}, 2},
        // The babies sit behind two layers that must go first.
        EffortCase{"digs_through_layers",
                   {"gggggggggggg", "rrrrBBrrrrr", "yyyyyyyyyyyy", "bbbbbbbbbbb", ""},
                   3},
        // The fire bubble under the babies takes them with its blast.
        EffortCase{"fire_blast_frees", {"rrrrrrrrrrrr", "yyyyyBByyyy", ".....fff"}, 1},
        // Ice holding blue joins the blue group, as on the board: one shot.
        EffortCase{"ice_joins_its_colour", {"rrrrrrrrrrrr", ".....iB"}, 1}),
    [](const ::testing::TestParamInfo<EffortCase>& info) { return std::string(info.param.name); });

TEST(GreedyEffort, NeverSetsOffADeathBubble) {
    // Either fire bubble would take the death bubble with it: the player pops
    // the yellows beside the baby, then the baby itself (two shots alone).
    const Board board = Draw({"rgrgrgrgrgrg", "yyyyyBXyyyy", ".....ff"});
    EXPECT_EQ(levelgen::GreedyEffort(board, Reach::Flood).cost, 3);
}

TEST(TouchableCells, AimsTouchTheUnderSideAndNotWhatMetalCovers) {
    // A metal floor under the middle: the colours over it are out of reach
    // of every straight aim, those at the ends are not.
    const Board board = Draw({"rrrrrrrrrrrr", "yy.bbbbbb.y", "gg########gg"});
    const levelgen::CellSet touch = levelgen::TouchableCells(board);
    EXPECT_TRUE(touch.Has(Cell{0, 0}));
    EXPECT_TRUE(touch.Has(Cell{5, 0}));  // metal is touched, it just does not pop
    EXPECT_FALSE(touch.Has(Cell{5, 1}));
    EXPECT_FALSE(touch.Has(Cell{4, 1}));
}

}  // namespace
