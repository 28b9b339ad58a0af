// The bot's choice of a shot by its profile: the expert looks at every aim
// and shoots it exactly, drawing nothing; the person looks at some aims,
// thinks of no shot off two walls, judges an aim with its neighbours, is
// hurried now and then and aims a little off, all from its own stream of
// draws, the same for the same seed.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "bot/BotBoard.hpp"
#include "bot/BotProfile.hpp"
#include "bot/ShotChooser.hpp"

namespace {

constexpr int kBlue = 0, kRed = 1;

// One row of bubbles at the top of a small board, a colour a column
// (-1 nothing), over empty rows the traced shots land in.
BotBoard TopRow(const std::vector<int>& colours) {
    BoardGeometry g;
    g.radius = 0.5f;
    g.collideRadius = 0.36f;
    g.mapSizeY = 3;
    g.lengthY = 8;
    g.leftWall = -2.95f;
    g.rightWall = 2.95f;
    g.boardPosition = {-2.75f, 3.2f};
    BotBoard board;
    board.Reset(g);
    for (int x = 0; x < static_cast<int>(colours.size()); ++x) {
        if (colours[x] < 0) continue;
        BotBoard::Cell c;
        c.id = c.color = colours[x];
        c.world = board.CellWorld(x, 3);
        c.order = x;
        board.Put(x, 3, c);
    }
    return board;
}

// An aim that lands in cell (x, 2), under the top row, after `banks` walls.
ShotChooser::Traced Landing(int candidate, int x, int banks = 0) {
    ShotChooser::Traced t;
    t.candidate = candidate;
    t.trace.landed = true;
    t.trace.x = x;
    t.trace.y = 2;
    t.trace.walls = banks;
    return t;
}

// Aims 0..n-1 that land one column after another, left to right.
std::vector<ShotChooser::Traced> Fan(int n) {
    std::vector<ShotChooser::Traced> aims;
    for (int i = 0; i < n; ++i) aims.push_back(Landing(i, i % 11));
    return aims;
}

TEST(ShotChooser, TheExpertLooksAtEveryAimAndShootsItExactly) {
    ShotChooser expert(BotProfile::Expert(), 7);
    EXPECT_TRUE(BotProfile::Expert().exact());
    for (bool maySwap : {false, true}) {
        const ShotChooser::Look look = expert.Begin(maySwap);
        EXPECT_EQ(look.phase, 0);
        EXPECT_EQ(look.weighSwap, maySwap);
        EXPECT_FALSE(look.careless);
        for (int i = 0; i < 76; ++i) EXPECT_TRUE(expert.Traces(look, i)) << i;
    }
    // Two blue bubbles over columns 4 and 5: the aim under them pops them,
    // and the expert takes it even off two walls.
    const BotBoard board = TopRow({kRed, kRed, kRed, kRed, kBlue, kBlue});
    std::vector<ShotChooser::Traced> aims{Landing(0, 0), Landing(1, 4, 2), Landing(2, 8)};
    const ShotChooser::Choice c = expert.Choose(board, aims, expert.Begin(false), kBlue, kRed, 0);
    ASSERT_TRUE(c.found);
    EXPECT_EQ(c.candidate, 1);
    EXPECT_EQ(c.outcome.popped, 2);
    EXPECT_EQ(expert.HandError(c), 0.f);
    EXPECT_EQ(expert.ThinkSeconds(), 0.0);
}

TEST(ShotChooser, ThePersonThinksOfNoShotOffTwoWalls) {
    ShotChooser person(BotProfile::Person(), 7);
    const BotBoard board = TopRow({kRed, kRed, kRed, kRed, kBlue, kBlue});
    for (int decision = 0; decision < 40; ++decision) {
        const ShotChooser::Look look = person.Begin(false);
        // Every aim looked at lands under the blues, but only the one off a
        // single wall may be taken.
        std::vector<ShotChooser::Traced> aims;
        for (int i = 0; i < 9; ++i) aims.push_back(Landing(i, 4, i == 4 ? 1 : 2));
        aims.push_back(Landing(9, 0));
        const ShotChooser::Choice c = person.Choose(board, aims, look, kBlue, kRed, 0);
        if (!c.found) continue;
        EXPECT_LE(c.trace.walls + c.trace.bounces, 1) << decision;
    }
}

TEST(ShotChooser, ThePersonLooksAtEverySecondAimFromADrawnFirst) {
    ShotChooser person(BotProfile::Person(), 11);
    std::vector<int> phases(2, 0);
    for (int decision = 0; decision < 300; ++decision) {
        const ShotChooser::Look look = person.Begin(false);
        ASSERT_GE(look.phase, 0);
        ASSERT_LT(look.phase, 2);
        ++phases[look.phase];
        // Judging with neighbours needs every aim traced...
        for (int i = 0; i < 76; ++i) EXPECT_TRUE(person.Traces(look, i));
        // ... but the choice is always one of the aims looked at.
        const BotBoard board = TopRow({kBlue, kRed, kBlue, kRed, kBlue, kRed, kBlue, kRed});
        const std::vector<ShotChooser::Traced> aims = Fan(30);
        const ShotChooser::Choice c = person.Choose(board, aims, look, kBlue, kRed, 0);
        ASSERT_TRUE(c.found);
        EXPECT_EQ(c.candidate % 2, look.phase) << decision;
    }
    for (int n : phases) EXPECT_GT(n, 120);  // each first aim drawn about half the time
}

TEST(ShotChooser, ThePersonGoesForATargetItsNeighboursAlsoReach) {
    // Aim 3 alone lands under the blue pair; aims 6, 7 and 8 all land under
    // the red pair on the right. The expert takes the lone aim (it pops the
    // same and comes first); the person, judging each aim with its
    // neighbours, takes the middle of the three.
    const BotBoard board = TopRow({kBlue, kBlue, -1, -1, -1, -1, -1, -1, kBlue, kBlue});
    std::vector<ShotChooser::Traced> aims;
    const int lands[] = {4, 4, 4, 0, 4, 4, 8, 8, 8, 4, 4, 4};
    for (int i = 0; i < 12; ++i) aims.push_back(Landing(i, lands[i]));
    ShotChooser expert(BotProfile::Expert(), 3);
    EXPECT_EQ(expert.Choose(board, aims, expert.Begin(false), kBlue, kRed, 0).candidate, 3);
    ShotChooser person(BotProfile::Person(), 3);
    for (int decision = 0; decision < 60; ++decision) {
        const ShotChooser::Look look = person.Begin(false);
        if (look.careless || look.phase != 7 % 2) continue;
        EXPECT_EQ(person.Choose(board, aims, look, kBlue, kRed, 0).candidate, 7) << decision;
    }
}

TEST(ShotChooser, ThePersonsHandIsOffByItsSpreadAndHurriesOneShotInTwenty) {
    ShotChooser person(BotProfile::Person(), 5);
    const BotBoard board = TopRow({kBlue, kRed, kBlue, kRed});
    struct Case {
        int banks;
        double spread;
    };
    for (const Case& k : {Case{0, 0.6}, Case{1, 1.5}}) {
        double sum = 0, squares = 0, most = 0;
        int careless = 0, weighed = 0;
        const int n = 20000;
        for (int i = 0; i < n; ++i) {
            const ShotChooser::Look look = person.Begin(true);
            careless += look.careless ? 1 : 0;
            weighed += look.weighSwap ? 1 : 0;
            const std::vector<ShotChooser::Traced> aims{Landing(look.phase, 2, k.banks)};
            const ShotChooser::Choice c = person.Choose(board, aims, look, kBlue, kRed, 0);
            ASSERT_TRUE(c.found);
            const double e = person.HandError(c);
            sum += e;
            squares += e * e;
            most = std::max(most, std::fabs(e));
        }
        const double mean = sum / n, sd = std::sqrt(squares / n - mean * mean);
        EXPECT_NEAR(mean, 0, 0.05 * k.spread) << k.banks;
        EXPECT_NEAR(sd, k.spread, 0.03 * k.spread) << k.banks;
        EXPECT_LE(most, 3.5 * k.spread) << k.banks;  // bounded, as no finger slips far
        EXPECT_NEAR(careless / double(n), 0.05, 0.006) << k.banks;
        EXPECT_NEAR(weighed / double(n), 0.6 * 0.95, 0.015) << k.banks;
    }
    for (int i = 0; i < 200; ++i) {
        const double think = person.ThinkSeconds();
        EXPECT_GE(think, 0.6);
        EXPECT_LE(think, 1.6);
    }
}

TEST(ShotChooser, ThePersonDrawsTheSameForTheSameSeedAndOtherwiseForAnother) {
    const auto play = [](uint64_t seed) {
        ShotChooser person(BotProfile::Person(), seed);
        const BotBoard board = TopRow({kBlue, kRed, kBlue, kRed, kBlue, kRed});
        const std::vector<ShotChooser::Traced> aims = Fan(40);
        std::vector<double> drawn;
        for (int i = 0; i < 100; ++i) {
            const ShotChooser::Look look = person.Begin(true);
            const ShotChooser::Choice c = person.Choose(board, aims, look, kBlue, kRed, 0);
            drawn.push_back(c.candidate);
            drawn.push_back(c.swapFirst);
            drawn.push_back(person.HandError(c));
            drawn.push_back(person.ThinkSeconds());
        }
        return drawn;
    };
    EXPECT_EQ(play(42), play(42));
    EXPECT_NE(play(42), play(43));
}

TEST(BotProfile, NamesItsProfiles) {
    EXPECT_EQ(BotProfile::Named("expert"), &BotProfile::Expert());
    EXPECT_EQ(BotProfile::Named("person"), &BotProfile::Person());
    EXPECT_EQ(BotProfile::Named("Person"), nullptr);
    EXPECT_EQ(BotProfile::Named(""), nullptr);
    EXPECT_EQ(BotProfile::Names(), (std::vector<std::string>{"expert", "person"}));
    EXPECT_FALSE(BotProfile::Person().exact());
}

}  // namespace
