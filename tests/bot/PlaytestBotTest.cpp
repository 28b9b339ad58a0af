// The bot's board model, its flight trace and its outcome scorer, on boards
// drawn by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "bot/BotBoard.hpp"
#include "bot/OutcomeScorer.hpp"
#include "leveldata/Const.hpp"
#include "platform/Maths.hpp"

namespace {

// The reference screen: six units wide, so a bubble is 0.5 across.
BoardGeometry Reference(int mapSizeY) {
    BoardGeometry g;
    g.radius = 0.5f;
    g.collideRadius = 0.36f;
    g.reduceY = -0.06f;
    g.mapSizeY = mapSizeY;
    g.lengthY = mapSizeY + 5;
    g.leftWall = -2.95f;
    g.rightWall = 2.95f;
    g.boardPosition = {g.leftWall - 0.05f + g.radius * 0.5f, 3.2f};
    return g;
}

// Rows from the top (y = mapSizeY) down; one character a column:
// b r y g colours, B R a baby in that colour, c a chain holding blue, i ice
// holding blue, e a blue element bubble, D death, S spike, C cloud, m metal,
// H a horizontal bumper, '.' or ' ' nothing.
BotBoard Draw(const std::vector<std::string>& rows) {
    BotBoard board;
    const int mapSizeY = static_cast<int>(rows.size()) - 1;
    BoardGeometry g = Reference(mapSizeY);
    board.Reset(g);
    int order = 0;
    for (int r = 0; r <= mapSizeY; ++r) {
        const int y = mapSizeY - r;
        for (int x = 0; x < static_cast<int>(rows[r].size()); ++x) {
            BotBoard::Cell c;
            switch (rows[r][x]) {
                case 'b':
                    c.id = c.color = 0;
                    break;
                case 'r':
                    c.id = c.color = 1;
                    break;
                case 'y':
                    c.id = c.color = 2;
                    break;
                case 'g':
                    c.id = c.color = 3;
                    break;
                case 'B':
                    c.id = c.color = 0;
                    c.sub = Const::Baby;
                    break;
                case 'R':
                    c.id = c.color = 1;
                    c.sub = Const::Baby;
                    break;
                case 'c':
                    c.id = Const::Chain_Hor_Center;
                    c.color = 0;
                    break;
                case 'i':
                    c.id = Const::Ice;
                    c.color = 0;
                    break;
                case 'e':
                    c.id = c.color = 0;
                    c.effect = Const::Combine_Fire;
                    break;
                case 'D':
                    c.id = Const::Death;
                    break;
                case 'S':
                    c.id = Const::Spike;
                    break;
                case 'C':
                    c.id = Const::Cloud;
                    break;
                case 'm':
                    c.id = Const::Metal;
                    break;
                case 'H':
                    c.id = Const::Bumper_Hor_Middle;
                    break;
                default:
                    continue;
            }
            c.world = board.CellWorld(x, y);
            c.order = order++;
            board.Put(x, y, c);
            board.geometry.lowestBubblePos = c.world.y;
            board.geometry.lowestBubbleY = y;
        }
    }
    return board;
}

const hp::Vec2 kLoaded{0, -3.3f};

// A shot's velocity at `degrees` (90 straight up), 0.25 a frame.
hp::Vec2 Aim(float degrees) {
    const float t = (90 - degrees) * 3.1415927f / 180;
    return {hp::Sin(t) / 4, hp::Cos(t) / 4};
}

BoardRules::FlightEnd Trace(const BotBoard& board, float degrees) {
    return TraceShot(board, kLoaded, Aim(degrees));
}

TEST(TraceShot, StraightUpStopsUnderTheTopRow) {
    BotBoard board = Draw({"bbbbbbbbbbbb"});
    const BoardRules::FlightEnd t = Trace(board, 90);
    ASSERT_TRUE(t.landed);
    // It touches at y 2.95 between columns 5 and 6 and snaps into the odd
    // row below, whose column 5 lies straight above the shooter.
    EXPECT_EQ(t.x, 5);
    EXPECT_EQ(t.y, -1);
    EXPECT_EQ(t.steps, 25);
    EXPECT_EQ(t.bounces, 0);
}

TEST(TraceShot, AHorizontalBumperSendsTheShotBackDownToBeLost) {
    BotBoard board = Draw({"bbbbbHHbbbbb"});
    const BoardRules::FlightEnd t = Trace(board, 90);
    EXPECT_EQ(t.bounces, 1);
    EXPECT_FALSE(t.landed);  // mirrored straight down, it leaves below the bottom
    // A little to one side it comes back down at the mirrored angle and is
    // lost all the same; a plain row instead keeps the shot.
    const BoardRules::FlightEnd aside = Trace(board, 88);
    EXPECT_EQ(aside.bounces, 1);
    EXPECT_FALSE(aside.landed);
    EXPECT_TRUE(Trace(Draw({"bbbbbbbbbbbb"}), 88).landed);
}

TEST(TraceShot, MirroredAimsLandInMirroredCells) {
    // The walls and an even top row are symmetric about the shooter.
    BotBoard board = Draw({"bbbbbbbbbbbb", " bbbbbbbbb", "  bbbbbbbb"});
    for (int deg = 16; deg <= 80; deg += 4) {
        const BoardRules::FlightEnd a = Trace(board, static_cast<float>(deg));
        const BoardRules::FlightEnd b = Trace(board, static_cast<float>(180 - deg));
        ASSERT_TRUE(a.landed && b.landed) << deg;
        const int width = (a.y % 2 != 0) ? 10 : 11;
        if (board.geometry.mapSizeY - a.y == 2) continue;  // the third row is not symmetric
        EXPECT_EQ(a.y, b.y) << deg;
        EXPECT_EQ(a.x, width - b.x) << deg;
    }
}

TEST(TraceShot, LandsInAFreeCellNextToTheBoard) {
    BotBoard board = Draw({"brygbrygbryg", "ygbrygbrygb", "b..r.....gy", " r r      ", "   y"});
    for (int deg = 15; deg <= 165; ++deg) {
        const BoardRules::FlightEnd t = Trace(board, static_cast<float>(deg));
        ASSERT_TRUE(t.landed) << deg;
        EXPECT_FALSE(board.Occupied(t.x, t.y)) << deg;
        const int cell = board.IndexOf(t.x, t.y);
        ASSERT_GE(cell, 0) << deg;
        bool touches = t.y == board.geometry.mapSizeY;
        for (int i : board.Neighbours(cell))
            if (i >= 0 && board.cells()[i].id >= 0) touches = true;
        EXPECT_TRUE(touches) << deg << " lands at " << t.x << "," << t.y;
    }
}

struct ScoreCase {
    const char* name;
    std::vector<std::string> rows;
    int x, y, colour;  // where the shot settles
    int popped, fallen, freed;
    bool lost = false, death = false;
};

class OutcomeScorerTable : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(OutcomeScorerTable, CountsWhatPopsAndFalls) {
    const ScoreCase& c = GetParam();
    BotBoard board = Draw(c.rows);
    OutcomeScorer scorer;
    const ShotOutcome o = scorer.Score(board, c.x, c.y, c.colour, 0);
    EXPECT_EQ(o.popped, c.popped);
    EXPECT_EQ(o.fallen, c.fallen);
    EXPECT_EQ(o.babiesFreed, c.freed);
    EXPECT_EQ(o.shotLost, c.lost);
    EXPECT_EQ(o.deathSetOff, c.death);
}

// Rows from the top; the shot's cell is given as (x, y) with y the level row.
INSTANTIATE_TEST_SUITE_P(
    Rules, OutcomeScorerTable,
    ::testing::Values(ScoreCase{"pair_stays", {"bbbr"}, 4, 0, 1, 0, 0, 0},
                      ScoreCase{"three_pop", {"rrbb"}, 4, 0, 0, 2, 0, 0},
                      ScoreCase{"hanging_falls", {"ybb", " bg", "  g"}, 0, 1, 0, 3, 2, 0},
                      ScoreCase{"cloud_holds", {"bbbb", "   C", "   r"}, 0, 1, 0, 4, 0, 0},
                      ScoreCase{"inner_colour_counts", {"yib"}, 3, 0, 0, 2, 0, 0},
                      ScoreCase{"chain_stops_group", {"ycb"}, 3, 0, 0, 0, 0, 0},
                      ScoreCase{"element_stops_group", {"yeb"}, 3, 0, 0, 0, 0, 0},
                      ScoreCase{"baby_freed_by_pop", {"rRbb"}, 1, -1, 1, 2, 0, 1},
                      ScoreCase{"baby_freed_by_fall", {"bbyy", " R"}, 0, 0, 0, 2, 1, 1},
                      ScoreCase{"death_alone_goes_off", {"yyyD"}, 3, -1, 0, 0, 0, 0, false, true},
                      ScoreCase{"death_beside_colour_stays", {"yyyD"}, 2, -1, 0, 0, 0, 0},
                      ScoreCase{"spike_takes_shot", {"mmSm"}, 2, -1, 0, 0, 0, 0, true},
                      // A fire bubble beside the landing goes off: itself and
                      // what lies two steps around it.
                      ScoreCase{"element_beside_landing_blasts", {"rr", "e"}, 1, 0, 2, 3, 0, 0},
                      ScoreCase{"blast_reaching_death_loses", {"rD....R", "e"}, 1, 0, 2, 0, 0, 0,
                                false, true},
                      // The spike takes the shot, but the shot's group is
                      // still searched the next frame, and the ice pair pops.
                      ScoreCase{"spiked_shot_still_pops_its_group", {"mmSiim"}, 2, -1, 0, 2, 0, 0,
                                true},
                      // Clouds left holding only each other pop too.
                      ScoreCase{"lone_clouds_pop", {"rr", " r", " CC"}, 2, 2, 1, 5, 0, 0},
                      // Fire beside the landing burns the shot: a burnt shot
                      // makes no colour group, so the row beyond the fire stays.
                      ScoreCase{"burnt_shot_makes_no_group", {"ebbbbbb"}, 0, -1, 0, 3, 0, 0}),
    [](const ::testing::TestParamInfo<ScoreCase>& info) { return std::string(info.param.name); });

TEST(OutcomeScorer, FreeingTheLastBabyOutscoresAnyClear) {
    BotBoard board = Draw({"RRgggggggggg", "  bbbbbbbbbb"});
    OutcomeScorer scorer;
    const ShotOutcome win = scorer.Score(board, 0, 0, 1, 0);
    const ShotOutcome clear = scorer.Score(board, 1, 0, 0, 0);
    EXPECT_EQ(win.babiesLeft, 0);
    EXPECT_EQ(clear.babiesLeft, 2);
    EXPECT_GT(clear.popped + clear.fallen, win.popped + win.fallen);
    EXPECT_GT(win.score, clear.score);
}

}  // namespace
