// The bot's board model, its flight trace and its outcome scorer, on boards
// drawn by hand.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bot/PlaytestBot.hpp"
#include "leveldata/Const.hpp"

namespace {

// The reference screen: six units wide, so a bubble is 0.5 across.
BotBoard::Geometry Reference(int mapSizeY) {
    BotBoard::Geometry g;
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
    BotBoard::Geometry g = Reference(mapSizeY);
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

TEST(BotBoard, SnapsEveryCellToItselfAndClampsAsTheBoardDoes) {
    BotBoard board = Draw({"", "", "", ""});
    for (int y = -6; y <= 3; ++y)
        for (int x = 0; x <= (y % 2 != 0 ? 10 : 11); ++x) {
            int sx = -1, sy = -1;
            board.Snap(board.CellWorld(x, y), sx, sy);
            EXPECT_EQ(sx, x) << "cell " << x << "," << y;
            EXPECT_EQ(sy, y) << "cell " << x << "," << y;
        }
    struct Case {
        hp::Vec2 world;
        int x, y;
    } cases[] = {
        {board.CellWorld(4, 3) + hp::Vec2{0, 2.0f}, 4, 3},     // above the top row: the top row
        {board.CellWorld(10, 1) + hp::Vec2{0.45f, 0}, 10, 1},  // an odd row never uses column 11
        {board.CellWorld(0, 1) - hp::Vec2{0.4f, 0}, 0, 1},     // column -1 becomes 0
    };
    for (const Case& c : cases) {
        int sx = -1, sy = -1;
        board.Snap(c.world, sx, sy);
        EXPECT_EQ(sx, c.x);
        EXPECT_EQ(sy, c.y);
    }
}

TEST(BotBoard, ContactIsTheSquareTestAndTakesTheLatestBubble) {
    BotBoard board = Draw({"bbbbbbbbbbbb", "", "b"});
    const hp::Vec2 between = (board.CellWorld(5, 2) + board.CellWorld(6, 2)) / 2;
    int x = -1, y = -1;
    ASSERT_TRUE(board.Contact(between - hp::Vec2{0, 0.35f}, x, y));
    EXPECT_EQ(x, 6);  // both are touched; the later in the list wins
    EXPECT_EQ(y, 2);
    // A square, not a circle: the corner counts.
    ASSERT_TRUE(board.Contact(board.CellWorld(2, 2) + hp::Vec2{-0.35f, -0.35f}, x, y));
    EXPECT_EQ(x, 2);
    EXPECT_FALSE(board.Contact(board.CellWorld(2, 2) + hp::Vec2{0, -0.37f}, x, y));
    // Nothing is met below the lowest bubble, however close.
    BotBoard one = Draw({"bbbbbbbbbbbb"});
    EXPECT_FALSE(one.Contact(one.CellWorld(2, 0) + hp::Vec2{0, -0.31f}, x, y));
    EXPECT_TRUE(one.Contact(one.CellWorld(2, 0) + hp::Vec2{0, -0.29f}, x, y));
}

TEST(TraceShot, StraightUpStopsUnderTheTopRow) {
    BotBoard board = Draw({"bbbbbbbbbbbb"});
    const ShotTrace t = TraceShot(board, kLoaded, 90, 4);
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
    const ShotTrace t = TraceShot(board, kLoaded, 90, 4);
    EXPECT_EQ(t.bounces, 1);
    EXPECT_FALSE(t.landed);  // mirrored straight down, it leaves below the bottom
    // A little to one side it comes back down at the mirrored angle and is
    // lost all the same; a plain row instead keeps the shot.
    const ShotTrace aside = TraceShot(board, kLoaded, 88, 4);
    EXPECT_EQ(aside.bounces, 1);
    EXPECT_FALSE(aside.landed);
    EXPECT_TRUE(TraceShot(Draw({"bbbbbbbbbbbb"}), kLoaded, 88, 4).landed);
}

TEST(TraceShot, MirroredAimsLandInMirroredCells) {
    // The walls and an even top row are symmetric about the shooter.
    BotBoard board = Draw({"bbbbbbbbbbbb", " bbbbbbbbb", "  bbbbbbbb"});
    for (int deg = 16; deg <= 80; deg += 4) {
        const ShotTrace a = TraceShot(board, kLoaded, static_cast<float>(deg), 4);
        const ShotTrace b = TraceShot(board, kLoaded, static_cast<float>(180 - deg), 4);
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
        const ShotTrace t = TraceShot(board, kLoaded, static_cast<float>(deg), 4);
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
                                false, true}),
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
