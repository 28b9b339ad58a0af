// The level generator's measure of a board's length for a person: the bot's
// person profile plays the board out on the board's rules. A board that
// falls open in a shot or two is won at once every time, a baby sealed off
// is never freed, the count stops at the losses asked for, and cannons
// firing between shots make a board longer.
#include <gtest/gtest.h>

#include <array>

#include "content/LevelGenBoards.hpp"
#include "leveldata/Const.hpp"
#include "levelgen/PersonPlayout.hpp"

namespace {

using levelgen::PersonLength;
using levelgen::PlayAsPerson;
using levelgentest::Draw;

constexpr int kBlue = Const::Normal_Blue, kRed = Const::Normal_Red;
const std::array<levelgen::CannonSlot, levelgen::kCannonSlots> kNoCannons{};

TEST(PersonPlayout, AnOpenBoardIsWonInAFewShotsEveryTime) {
    // Two colours over a baby that falls once the blues under the reds go.
    const levelgen::Board board =
        Draw({"rrrrrrrrrrrr", "rrrrrrrrrrr", "bbbbbBbbbbbb", "", "", "", ""});
    const PersonLength p = PlayAsPerson(board, kNoCannons, kBlue, kBlue, 7, 9, 40, 9);
    EXPECT_EQ(p.playouts, 9);
    EXPECT_EQ(p.wins, 9);
    EXPECT_EQ(p.babiesLeft, 0);
    EXPECT_GE(p.medianShots, 1);
    EXPECT_LE(p.medianShots, 4);
}

TEST(PersonPlayout, ABabySealedInMetalIsNeverFreedAndTheCountStopsAtTheLosses) {
    // The baby sits in the top row between metal, with metal under it: no
    // shot reaches it, and what hangs from the top row never falls.
    const levelgen::Board board =
        Draw({"rr###B###rrr", "rr#######rr", "", "", "", "", ""});
    const PersonLength all = PlayAsPerson(board, kNoCannons, kRed, kRed, 7, 5, 30, 5);
    EXPECT_EQ(all.playouts, 5);
    EXPECT_EQ(all.wins, 0);
    EXPECT_EQ(all.medianShots, 61);  // a loss counts as more than twice the limit
    EXPECT_EQ(all.babiesLeft, 5);
    const PersonLength early = PlayAsPerson(board, kNoCannons, kRed, kRed, 7, 9, 30, 2);
    EXPECT_EQ(early.playouts, 2);
    EXPECT_EQ(early.wins, 0);
}

TEST(PersonPlayout, TheSameSeedPlaysTheSameAndAWinPastTheLimitIsNone) {
    // Four colours in stripes over three babies: some work, not the same
    // for every stream of shooter colours.
    const levelgen::Board board = Draw({"rbrbrbrbrbrb", "yygyygyygyy", "bbrrbbrrbbrr",
                                        "gyBgyBgyBgy", "", "", ""});
    const PersonLength a = PlayAsPerson(board, kNoCannons, kRed, kBlue, 11, 9, 60, 9);
    const PersonLength b = PlayAsPerson(board, kNoCannons, kRed, kBlue, 11, 9, 60, 9);
    EXPECT_EQ(a.playouts, b.playouts);
    EXPECT_EQ(a.wins, b.wins);
    EXPECT_EQ(a.medianShots, b.medianShots);
    ASSERT_GT(a.wins, 0);
    // With a limit shorter than every win, no playout counts as a win, but
    // the shots they took still tell how long they were.
    const PersonLength tight = PlayAsPerson(board, kNoCannons, kRed, kBlue, 11, 9, 2, 9);
    EXPECT_EQ(tight.wins, 0);
    EXPECT_GT(tight.medianShots, 2);
}

TEST(PersonPlayout, CannonsFiringBetweenShotsMakeABoardLonger) {
    // The striped board with a cannon at each end of the third row: fired
    // after every shot, each adds a yellow or green bubble beside it. A
    // cannon set to fire never (no colours) changes nothing.
    const levelgen::Board board = Draw({"rbrbrbrbrbrb", "yygyygyygyy", "obrrbbrrbbro",
                                        "gyBgyBgyBgy", "", "", ""});
    auto firing = kNoCannons;
    firing[0] = {2, 1, {Const::Normal_Yellow, Const::Normal_Green}};
    auto silent = kNoCannons;
    silent[0] = {2, 1, {}};
    const PersonLength quiet = PlayAsPerson(board, kNoCannons, kRed, kBlue, 11, 9, 60, 9);
    const PersonLength loud = PlayAsPerson(board, firing, kRed, kBlue, 11, 9, 60, 9);
    const PersonLength none = PlayAsPerson(board, silent, kRed, kBlue, 11, 9, 60, 9);
    ASSERT_GT(quiet.wins, 0);
    EXPECT_GT(loud.medianShots, quiet.medianShots);
    EXPECT_EQ(none.medianShots, quiet.medianShots);
    EXPECT_EQ(none.wins, quiet.wins);
}

}  // namespace

namespace {

// The first lesson's check: whether the level's first shot, straight up,
// frees every baby.
TEST(PersonPlayout, AStraightFirstShotThatFreesEveryBabyIsFound) {
    struct Case {
        std::vector<std::string> rows;
        int colour;
        bool wins;
    } cases[] = {
        // The blue row holding the baby pops at once.
        {{"rrrrrrrrrrrr", "rrrrrrrrrrr", "bbbbbBbbbbbb", "", "", "", ""}, kBlue, true},
        // A red shot under the blue row pops nothing.
        {{"rrrrrrrrrrrr", "rrrrrrrrrrr", "bbbbbBbbbbbb", "", "", "", ""}, kRed, false},
        // The blues pop, the baby in the top row stays.
        {{"rrrrrBrrrrrr", "rrrrrrrrrrr", "bbbbbbbbbbbb", "", "", "", ""}, kBlue, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows[0] + " " + std::to_string(c.colour));
        EXPECT_EQ(levelgen::StraightShotWins(Draw(c.rows), c.colour), c.wins);
    }
}

}  // namespace
