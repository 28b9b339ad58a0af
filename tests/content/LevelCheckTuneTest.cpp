// The level checker's own logic (tools/levelcheck): the curve's bands,
// percentiles and star thresholds, shots chosen from what the bot needed,
// the game's event lines, level files written back with only the tuned keys
// changed, a run's process read and killed, and games played in the
// checker's own process on threads.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "common/TempFolder.hpp"
#include "levelcheck/BatchStats.hpp"
#include "levelcheck/GameProcess.hpp"
#include "levelcheck/InProcessGame.hpp"
#include "levelcheck/LevelBand.hpp"
#include "levelcheck/LevelDocument.hpp"
#include "levelcheck/LevelTuning.hpp"
#include "levelcheck/MovesChoice.hpp"
#include "levelcheck/Report.hpp"
#include "levelcheck/RunPool.hpp"
#include "levelcheck/RunResult.hpp"
#include "levelcheck/StagedData.hpp"
#include "levelcheck/Thresholds.hpp"
#include "leveldata/DefaultDataFolder.hpp"
#include "run/HeadlessRunner.hpp"

namespace fs = std::filesystem;
using namespace levelcheck;

namespace {


void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// A level as the generator lays it out: keys in its order, two-space
// indents, every scalar a string. An ice bubble holds colour 70, one
// bubble holds a baby, one a badboon, and a lock sits with a chain.
const char* const kLevelText = R"({
  "Level": {
    "@star1": "3400",
    "@star2": "6700",
    "@star3": "9600",
    "@remainingBubble": "12",
    "@giftBubbleDatabase": "5|-1|1:2|-1|1:15|2|1:2|-1|1",
    "@suiType": "",
    "@bombFill": "0.15",
    "@forcedFirstBubble": "2",
    "Bubble": [
      {
        "@typeID": "2",
        "@normalBubbleSubType": "51",
        "@grid_x": "4",
        "@grid_y": "6",
        "@dataValue": "-1"
      },
      {
        "@typeID": "12",
        "@normalBubbleSubType": "0",
        "@grid_x": "5",
        "@grid_y": "6",
        "@dataValue": "70"
      },
      {
        "@typeID": "1",
        "@normalBubbleSubType": "14",
        "@grid_x": "6",
        "@grid_y": "6",
        "@dataValue": "-1"
      },
      {
        "@typeID": "47",
        "@normalBubbleSubType": "0",
        "@grid_x": "7",
        "@grid_y": "6",
        "@dataValue": "2"
      },
      {
        "@typeID": "35",
        "@normalBubbleSubType": "0",
        "@grid_x": "8",
        "@grid_y": "6",
        "@dataValue": "2"
      }
    ]
  }
}
)";

std::vector<int> Range(int from, int to) {
    std::vector<int> v;
    for (int i = from; i <= to; ++i) v.push_back(i);
    return v;
}

}  // namespace

// ---------------------------------------------------------------- the curve

TEST(LevelCheckBand, EachStretchAndTheSawTooth) {
    struct Case {
        int level;
        double low, high;
    };
    const Case cases[] = {
        {1, 0.95, 1.00},   {9, 0.95, 1.00},   {10, 0.95, 0.975},  // a tenth level: lower half
        {11, 0.775, 0.95},                                        // the one after: upper half
        {12, 0.60, 0.95},  {49, 0.60, 0.95},  {50, 0.60, 0.775},  {51, 0.575, 0.85},
        {52, 0.30, 0.85},  {229, 0.30, 0.85}, {230, 0.30, 0.575},
    };
    for (const Case& c : cases) {
        const WinBand b = BandForLevel(c.level);
        EXPECT_DOUBLE_EQ(b.low, c.low) << "level " << c.level;
        EXPECT_DOUBLE_EQ(b.high, c.high) << "level " << c.level;
        EXPECT_TRUE(b.Holds(b.target)) << "level " << c.level;
        EXPECT_GE(b.low, kWinFloor);
    }
    // The target slides from the easy side to the hard side of a stretch.
    EXPECT_GT(BandForLevel(12).target, BandForLevel(49).target);
    EXPECT_GT(BandForLevel(52).target, BandForLevel(229).target);
    // Limits hold as counts of runs: 190 of 200 is 95 %, 189 is not.
    EXPECT_TRUE(BandForLevel(5).Holds(190 / 200.0));
    EXPECT_FALSE(BandForLevel(5).Holds(189 / 200.0));
    EXPECT_TRUE(BandForLevel(60).Holds(0.3));
    EXPECT_FALSE(BandForLevel(60).Holds(0.5751));
}

// ------------------------------------------------- percentiles and stars

TEST(LevelCheckThresholds, PercentileInterpolatesBetweenRanks) {
    EXPECT_DOUBLE_EQ(Percentile({}, 0.5), 0);
    EXPECT_DOUBLE_EQ(Percentile({700}, 0.9), 700);
    EXPECT_DOUBLE_EQ(Percentile({40, 10, 30, 20}, 0.5), 25);  // unsorted input
    EXPECT_DOUBLE_EQ(Percentile(Range(0, 100), 0.2), 20);
    EXPECT_DOUBLE_EQ(Percentile({0, 100}, 0.9), 90);
    EXPECT_DOUBLE_EQ(Percentile({5, 6, 7}, 0), 5);
    EXPECT_DOUBLE_EQ(Percentile({5, 6, 7}, 1), 7);
}

TEST(LevelCheckThresholds, StarsFromTheWinningScores) {
    struct Case {
        std::vector<int> scores;
        std::vector<int> shotsNeeded;
        StarThresholds expected;
    };
    std::vector<int> twenty, slowFirst;  // 1000 to 2900; the two lowest won with most shots left
    for (int i = 0; i < 20; ++i) {
        twenty.push_back(1000 + 100 * i);
        slowFirst.push_back(i < 2 ? 5 : 30 - i);
    }
    const Case cases[] = {
        // Star 2 under the median (p45 1260.1), star 3 a tenth above it
        // (1386 -> up to 1390) as p85 (1280) is closer, star 1 a tenth under
        // star 2 (1145.5 -> down to 1140) as p20 (1240) is closer.
        {{1200, 1234, 1236, 1250, 1260, 1262, 1270, 1280, 1288, 1300}, {}, {1140, 1260, 1390}},
        // Every win the same score: two stars for it, three a tenth above.
        {{17710, 17710, 17710}, {}, {16100, 17710, 19490}},
        // The quick wins (the two of twenty with the fewest shots) score
        // least: star 2 follows them (p45 1045), star 3 stays at p85.
        {twenty, slowFirst, {940, 1040, 2610}},
    };
    for (const Case& c : cases) {
        const std::optional<StarThresholds> t = ChooseThresholds(c.scores, c.shotsNeeded);
        ASSERT_TRUE(t.has_value());
        EXPECT_EQ(*t, c.expected);
        EXPECT_TRUE(WellSpaced(*t));
    }
    EXPECT_EQ(QuickWinScores(twenty, slowFirst), (std::vector<int>{1000, 1100}));
    EXPECT_EQ(QuickWinScores(twenty, {}), twenty);  // the shots unknown: every win
    EXPECT_FALSE(ChooseThresholds({}).has_value());
    // Ten points apart is no step at all.
    EXPECT_FALSE(WellSpaced({17690, 17700, 17710}));
    EXPECT_TRUE(WellSpaced({1000, 1100, 1210}));
    EXPECT_FALSE(WellSpaced({1000, 1100, 1209}));
    EXPECT_FALSE(WellSpaced({1001, 1100, 1210}));
}

// Whatever the scores, the thresholds are tens a tenth apart; the median win
// earns two stars, a quick win two or more, and the best tenth of the wins
// reaches three unless star 2 holds it up.
TEST(LevelCheckThresholds, WellSpacedLinesTheMedianAndTheQuickWinsEarn) {
    std::mt19937 random(7);
    for (int trial = 0; trial < 300; ++trial) {
        const int count = 1 + static_cast<int>(random() % 60);
        const int base = 200 + static_cast<int>(random() % 40000);
        const int spread = static_cast<int>(random() % (trial % 3 == 0 ? 15 : 20000)) + 1;
        std::vector<int> scores, shots;
        for (int i = 0; i < count; ++i) {
            scores.push_back(base + static_cast<int>(random() % spread));
            shots.push_back(1 + static_cast<int>(random() % 30));
        }
        const StarThresholds t = *ChooseThresholds(scores, shots);
        EXPECT_TRUE(WellSpaced(t)) << t.star1 << " " << t.star2 << " " << t.star3;
        EXPECT_EQ(t.star1 % 10 + t.star2 % 10 + t.star3 % 10, 0);
        EXPECT_EQ(StarsOf(static_cast<int>(Percentile(scores, 0.5)), t), 2);
        EXPECT_GE(StarsOf(static_cast<int>(QuickWinScore(scores, shots)), t), 2);
        EXPECT_TRUE(ThreeStarsInReach(t, scores));
        EXPECT_TRUE(StarsHold(t, scores, shots));
    }
}

// ------------------------------------------------------------------ shots

TEST(LevelCheckShots, RateCountsTheRunsThatNeededNoMore) {
    // 10 runs, 6 wins needing 12 to 40 shots.
    const std::vector<int> needed = {12, 15, 15, 20, 31, 40};
    EXPECT_DOUBLE_EQ(RateWithMoves(needed, 10, 1), 0.0);   // 11 shots
    EXPECT_DOUBLE_EQ(RateWithMoves(needed, 10, 5), 0.3);   // 15 shots
    EXPECT_DOUBLE_EQ(RateWithMoves(needed, 10, 30), 0.6);  // 40 shots: every win
    EXPECT_DOUBLE_EQ(RateWithMoves(needed, 0, 30), 0.0);
    EXPECT_EQ(PlentyMoves(12), 52);  // 22 shots -> 62
    EXPECT_EQ(PlentyMoves(40), 90);  // 50 shots -> 100
}

// The rates the batch with plenty of shots predicts for 0 to `maxMoves` moves.
std::vector<double> Predicted(const std::vector<int>& needed, int runs, int maxMoves) {
    std::vector<double> rates;
    for (int m = 0; m <= maxMoves; ++m) rates.push_back(RateWithMoves(needed, runs, m));
    return rates;
}

TEST(LevelCheckShots, ChoiceLandsInTheBandNearItsTarget) {
    // 100 runs of a level in 52..229 (30 % to 85 %): wins needing 20..89 shots, 70 wins.
    const std::vector<int> needed = Range(20, 89);
    const WinBand band{0.30, 0.85, 0.50};
    const MovesChoice c = ChooseMoves(Predicted(needed, 100, 120), band, 70);
    EXPECT_TRUE(c.inBand);
    EXPECT_EQ(c.moves, 59);  // 69 shots: 50 wins
    EXPECT_DOUBLE_EQ(c.expectedRate, 0.5);

    struct Case {
        const char* what;
        std::vector<int> needed;
        int current;
        int expected;
    };
    const Case cases[] = {
        // Won in a shot or two whatever the count: fewest moves gain nothing,
        // the file's moves stay.
        {"too easy at any count", std::vector<int>(100, 2), 20, 20},
        // Only 20 % wins even with plenty: every win kept, the current moves
        // already give them all.
        {"too hard at any count", Range(21, 40), 45, 45},
        // As above but the current moves are short of the wins: raised to keep every one.
        {"too hard, raised", Range(21, 40), 10, 30},
        // No win at all: nothing to choose from, the moves stay.
        {"never won", {}, 33, 33},
    };
    for (const Case& k : cases) {
        const MovesChoice m = ChooseMoves(Predicted(k.needed, 100, 120), band, k.current);
        EXPECT_FALSE(m.inBand) << k.what;
        EXPECT_EQ(m.moves, k.expected) << k.what;
    }
    // A jump from 25 % to 95 % wins at one shot: the count below the jump is
    // nearer the band than the count above it.
    std::vector<int> jump(25, 15);
    jump.insert(jump.end(), 70, 16);
    EXPECT_EQ(ChooseMoves(Predicted(jump, 100, 120), band, 50).moves, 5);
    // 0 moves would give 30 %, in band; a file keeps one move of its own.
    std::vector<int> tenShots(30, 10);
    tenShots.insert(tenShots.end(), 65, 11);
    EXPECT_EQ(ChooseMoves(Predicted(tenShots, 100, 80), band, 1).moves, kFewestMoves);
}

TEST(LevelCheckShots, RoomInsideTheBand) {
    const WinBand band = BandForLevel(100);  // 30 % to 57.5 %
    EXPECT_FALSE(HoldsWithRoom(band, 0.31));
    EXPECT_TRUE(HoldsWithRoom(band, 0.33));
    EXPECT_FALSE(HoldsWithRoom(band, 0.56));
    EXPECT_TRUE(HoldsWithRoom(BandForLevel(3), 1.0));  // no room asked above 100 %
    EXPECT_FALSE(HoldsWithRoom(BandForLevel(3), 0.955));
}

// ---------------------------------------------------------------- tuning

const StarThresholds kFileStars{1000, 2000, 3000};

TEST(LevelCheckTuning, RechecksCorrectTheEstimatesNearThem) {
    LevelTuning t;
    t.shotsNeeded = Range(20, 89);  // predicts (m - 9) % with m moves
    t.runs = 100;
    t.plentyMoves = 120;
    t.rechecks = {{40, kFileStars, false, false, 0.10}};  // 31 % predicted
    std::vector<double> e = EstimatedRates(t);
    ASSERT_EQ(e.size(), 121u);
    EXPECT_DOUBLE_EQ(e[40], 0.10);
    EXPECT_NEAR(e[50], 0.41 - 0.21, 1e-12);
    EXPECT_DOUBLE_EQ(e[30], 0.0);  // never below nothing, never above 10 %

    t.rechecks.push_back({60, kFileStars, false, false, 0.60});  // 51 % predicted
    e = EstimatedRates(t);
    EXPECT_NEAR(e[45], 0.36 - 0.21, 1e-12);  // nearer 40
    EXPECT_NEAR(e[50], 0.41 - 0.06, 1e-12);  // halfway: both misses
    EXPECT_NEAR(e[58], 0.49 + 0.09, 1e-12);  // nearer 60
    EXPECT_NEAR(e[70], 0.61 + 0.09, 1e-12);

    // Between a re-check too hard and one too easy the choice lands between.
    LevelTuning between;
    between.band = BandForLevel(31);  // 77.5 % to 95 %
    between.shotsNeeded = std::vector<int>(100, 11);
    between.runs = 100;
    between.plentyMoves = 20;
    between.rechecks = {{1, kFileStars, true, true, 0.75}};
    between.moves = 7;
    between.stars = kFileStars;
    between.starsFit = true;
    Retune(between, 0.995, Range(5000, 5100));
    EXPECT_FALSE(between.settled);
    EXPECT_EQ(between.moves, 4);  // halfway: 100 % shifted by both misses, 87.25 %
    // The next re-check plays thresholds from these wins, not yet fitting 4 moves.
    EXPECT_EQ(between.stars, *ChooseThresholds(Range(5000, 5100)));
    EXPECT_FALSE(between.starsFit);

    // Four moves win only 70 %: the nearest to the band is one already
    // re-checked, so the level settles on it.
    Retune(between, 0.70, Range(5000, 5100));
    EXPECT_TRUE(between.settled);
    ASSERT_EQ(between.rechecks.size(), 3u);
    EXPECT_EQ(BestRecheck(between), 0u);
}

TEST(LevelCheckTuning, WhatIsKeptWasPlayedWithItsOwnThresholds) {
    const std::vector<int> needed = Range(20, 89);  // 70 wins of 100
    // Level 100 (30 % to 57.5 %): the file's 50 moves give 41 % and stay.
    LevelTuning kept = StartTuning(100, needed, 100, 120, 50, kFileStars);
    EXPECT_EQ(kept.moves, 50);
    EXPECT_EQ(kept.stars, kFileStars);
    // 31 % would be in band but too near its edge to keep.
    EXPECT_NE(StartTuning(100, needed, 100, 120, 40, kFileStars).moves, 40);
    // In band with the file's thresholds: played again with its own.
    Retune(kept, 0.41, Range(2000, 2200));
    EXPECT_FALSE(kept.settled);
    EXPECT_EQ(kept.moves, 50);
    EXPECT_TRUE(kept.starsFit);
    const StarThresholds own = *ChooseThresholds(Range(2000, 2200));
    EXPECT_EQ(kept.stars, own);
    // In band again: settled on what it played.
    Retune(kept, 0.43, Range(2010, 2190));
    EXPECT_TRUE(kept.settled);
    const Recheck& best = kept.rechecks[BestRecheck(kept)];
    EXPECT_EQ(best.moves, 50);
    EXPECT_EQ(best.stars, own);
    EXPECT_DOUBLE_EQ(best.rate, 0.43);
    // Had the best tenth of its wins fallen short of star 3, once more with
    // thresholds from those wins.
    LevelTuning shy = StartTuning(100, needed, 100, 120, 50, kFileStars);
    Retune(shy, 0.41, Range(2000, 2200));
    Retune(shy, 0.42, Range(1000, 1200));
    EXPECT_FALSE(shy.settled);
    EXPECT_FALSE(shy.rechecks.back().starsReached);
    EXPECT_EQ(shy.stars, *ChooseThresholds(Range(1000, 1200)));

    // Level 52 (30 % to 85 %): 15 moves (25 shots) give 6 % and are raised to
    // the target's 68 %. The re-check wins far fewer: up to every win's count,
    // which wins a little more; then no count promises better.
    LevelTuning raised = StartTuning(52, needed, 100, 120, 15, kFileStars);
    EXPECT_EQ(raised.moves, 77);
    Retune(raised, 0.2, Range(3000, 3050));
    EXPECT_EQ(raised.moves, 79);
    Retune(raised, 0.22, Range(3000, 3100));
    EXPECT_FALSE(raised.settled);  // once more with fitting thresholds
    EXPECT_EQ(raised.moves, 79);
    Retune(raised, 0.22, Range(3000, 3110));
    EXPECT_TRUE(raised.settled);
    EXPECT_EQ(BestRecheck(raised), 2u);

    // Never won: the thresholds stay the file's and nothing changes.
    LevelTuning never = StartTuning(78, {}, 100, 80, 30, kFileStars);
    EXPECT_EQ(never.moves, 30);
    Retune(never, 0.0, {});
    EXPECT_TRUE(never.settled);
    EXPECT_EQ(never.rechecks[BestRecheck(never)].stars, kFileStars);

    // Won in two shots whatever the count: the file's moves stay.
    LevelTuning easy = StartTuning(60, std::vector<int>(100, 2), 100, 70, 20, kFileStars);
    Retune(easy, 1.0, Range(900, 1000));
    Retune(easy, 1.0, Range(900, 1000));
    EXPECT_TRUE(easy.settled);
    EXPECT_EQ(easy.rechecks[BestRecheck(easy)].moves, 20);
}

// ------------------------------------------------------------ event lines

TEST(LevelCheckEvents, ARunFromItsLinesAndItsExit) {
    const std::vector<std::string> win = {
        R"({"event":"start","frame":2,"time":0.03,"level":4,"shots":31,"target":2})",
        R"({"event":"aim","frame":9,"time":0.15,"angle":33.0})",
        R"({"event":"shot","frame":10,"time":0.16,"angle":33.0,"id":2,"effect":0})",
        R"({"event":"kill","frame":40,"time":0.6,"x":1,"y":2,"id":2,"sub":0,"points":50})",
        R"({"event":"shot","frame":60,"time":1.0,"angle":90.0,"id":1,"effect":0})",
        R"({"event":"shot","frame":90,"time":1.5,"angle":91.0,"id":1,"effect":0})",
        R"({"event":"win","frame":300,"time":5.0,"score":17710,"stars":3})",
        R"({"event":"end","frame":301,"time":5.01,"score":17710,"result":"win","target":2,"freed":2,"shotsLeft":30,"frames":301,"gameTime":5.01})",
    };
    ProcessEnd clean;
    clean.exited = true;
    RunEventReader reader;
    for (const std::string& line : win) reader.Line(line);
    const RunResult r = reader.Finish(clean);
    EXPECT_EQ(r.outcome, Outcome::Win);
    EXPECT_EQ(r.score, 17710);
    EXPECT_EQ(r.startShots, 31);
    EXPECT_EQ(r.shotsUsed, 3);
    EXPECT_EQ(r.shotsLeft, 30);
    EXPECT_EQ(r.ShotsNeeded(), 1);  // a plus figure gave two shots back
    EXPECT_EQ(r.frames, 301);
    EXPECT_DOUBLE_EQ(r.gameTime, 5.01);

    const std::string endLose =
        R"({"event":"end","frame":9,"time":1,"score":300,"result":"lose","target":3,"shotsLeft":0,"frames":9,"gameTime":1})";
    const std::string endTimeout =
        R"({"event":"end","frame":9,"time":1,"score":0,"result":"timeout","shotsLeft":4,"frames":9,"gameTime":1200})";
    const std::string endOdd =
        R"({"event":"end","frame":9,"time":1,"score":0,"result":"quit","shotsLeft":4,"frames":9,"gameTime":1})";
    const std::string error =
        R"({"event":"error","frame":0,"time":0,"message":"Level_2_3.json: @star1 is missing"})";
    ProcessEnd dataError;
    dataError.exited = true;
    dataError.exitCode = 2;
    dataError.errorOutput = "Level_2_3.json: @star1 is missing";
    ProcessEnd killed;
    killed.signal = 11;
    ProcessEnd overTime;
    overTime.signal = 9;
    overTime.overTime = true;
    ProcessEnd gameTimeout;
    gameTimeout.exited = true;
    gameTimeout.exitCode = 3;
    struct Case {
        const char* what;
        std::vector<std::string> lines;
        ProcessEnd end;
        Outcome outcome;
        std::string message;
    };
    const Case cases[] = {
        {"a loss", {endLose}, clean, Outcome::Lose, ""},
        {"the game's time limit",
         {endTimeout},
         gameTimeout,
         Outcome::Timeout,
         "over the game's time limit"},
        {"killed at the wall-time limit, its last line cut",
         {R"({"event":"shot","fr)"},
         overTime,
         Outcome::Timeout,
         "over the wall-time limit"},
        {"unreadable data",
         {error},
         dataError,
         Outcome::Failed,
         "exit 2: Level_2_3.json: @star1 is missing"},
        {"a crash",
         {R"({"event":"start","shots":20})"},
         killed,
         Outcome::Failed,
         "killed by signal 11: no end event"},
        {"exit 0 with no end", {}, clean, Outcome::Failed, "exit 0: no end event"},
        {"an unknown result", {endOdd}, clean, Outcome::Failed, "unknown result \"quit\""},
        {"a line that is not JSON",
         {"{\"event\":\"end\", oops", endLose},
         clean,
         Outcome::Lose,
         ""},
    };
    for (const Case& c : cases) {
        RunEventReader rd;
        for (const std::string& line : c.lines) rd.Line(line);
        const RunResult res = rd.Finish(c.end);
        EXPECT_EQ(res.outcome, c.outcome) << c.what;
        EXPECT_EQ(res.message, c.message) << c.what;
    }
}

TEST(LevelCheckEvents, BatchStatsCountEachOutcome) {
    BatchStats s;
    RunResult win;
    win.outcome = Outcome::Win;
    win.score = 900;
    win.startShots = 30;
    win.shotsLeft = 12;
    win.shotsUsed = 17;
    RunResult failed;
    failed.seed = 4005;
    failed.message = "exit 2: bad";
    RunResult lose;
    lose.outcome = Outcome::Lose;
    RunResult stuck;
    stuck.outcome = Outcome::Timeout;
    stuck.seed = 4009;
    stuck.message = "over the wall-time limit";
    for (const RunResult& r : {win, lose, failed, win, failed, stuck}) s.Add(r);
    EXPECT_EQ(s.runs, 6);
    EXPECT_EQ(s.wins, 2);
    EXPECT_EQ(s.losses, 1);
    EXPECT_EQ(s.failures, 2);
    EXPECT_EQ(s.timeouts, 1);
    EXPECT_DOUBLE_EQ(s.WinRate(), 2.0 / 6);
    EXPECT_EQ(s.shotsNeeded, (std::vector<int>{18, 18}));
    EXPECT_EQ(s.shotsUsedWins, (std::vector<int>{17, 17}));
    EXPECT_EQ(s.firstFailure, "seed 4005: exit 2: bad");
    EXPECT_EQ(s.firstTimeout, "seed 4009: over the wall-time limit");
}

// ------------------------------------------------------------ level files

TEST(LevelCheckLevelFile, WritesBackOnlyTheTunedKeys) {
    std::string error;
    std::optional<LevelDocument> doc = LevelDocument::Parse(kLevelText, error);
    ASSERT_TRUE(doc) << error;
    EXPECT_EQ(doc->Text(), kLevelText);  // untouched, byte for byte
    EXPECT_EQ(doc->moves(), 12);
    EXPECT_EQ(doc->stars(), (StarThresholds{3400, 6700, 9600}));

    doc->SetMoves(27);
    doc->SetStars({12340, 15000, 18990});
    const std::vector<std::string> before = Lines(kLevelText), after = Lines(doc->Text());
    ASSERT_EQ(before.size(), after.size());
    std::vector<std::string> changed;
    for (size_t i = 0; i < before.size(); ++i)
        if (before[i] != after[i]) changed.push_back(after[i]);
    EXPECT_EQ(changed, (std::vector<std::string>{
                           R"(    "@star1": "12340",)", R"(    "@star2": "15000",)",
                           R"(    "@star3": "18990",)", R"(    "@remainingBubble": "27",)"}));
    EXPECT_EQ(doc->Text().back(), '\n');

    // Saved and read again: the same document.
    TempFolder dir;
    const fs::path file = dir.path() / "Level_1_1.json";
    ASSERT_TRUE(doc->Save(file, error)) << error;
    EXPECT_EQ(ReadFile(file), doc->Text());
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
}

TEST(LevelCheckLevelFile, FactsFromTheBubbleList) {
    std::string error;
    const LevelFacts f = LevelDocument::Parse(kLevelText, error)->Facts();
    EXPECT_EQ(f.bubbles, 5);
    EXPECT_EQ(f.babies, 1);
    EXPECT_EQ(f.colours, 3);  // 2, 70 inside the ice, 1
    EXPECT_EQ(f.kinds, (std::vector<std::string>{"ice", "lock", "chain", "badboon"}));
}

TEST(LevelCheckLevelFile, RefusesWhatIsNoLevel) {
    const std::string good = kLevelText;
    const auto with = [&good](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"{ \"Level\": ", "not JSON"},
        {"[1, 2]", "no \"Level\" object"},
        {with("\"@remainingBubble\": \"12\"", "\"@remainingBubble\": \"12a\""),
         "\"@remainingBubble\" is not a decimal integer"},
        {with("\"@star2\": \"6700\"", "\"@star2\": 6700"), "\"@star2\" is not a decimal integer"},
        {with("\"@star3\": \"9600\",", ""), "\"@star3\" is missing"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(LevelDocument::Parse(c.text, error)) << c.text;
        EXPECT_EQ(error, c.error);
    }
    std::string error;
    EXPECT_FALSE(LevelDocument::Load("/nonexistent/Level_1_1.json", error));
    EXPECT_EQ(error, "/nonexistent/Level_1_1.json: cannot open");
}

// A round's data folder: links to the source, the tried levels rewritten,
// the source untouched.
TEST(LevelCheckLevelFile, StagedDataLeavesTheSourceAlone) {
    TempFolder dir;
    const fs::path source = dir.path() / "source", staged = dir.path() / "staged";
    for (int level : {1, 2, 11}) WriteFile(LevelPath(source, level), kLevelText);
    WriteFile(source / "TutorialList.json", "{}\n");
    EXPECT_EQ(LevelPath(source, 11), source / "levels/json/Level_2_1.json");

    std::string error;
    ASSERT_TRUE(StageData(source, staged, {{2, {40, {100, 200, 300}}}}, error)) << error;
    EXPECT_TRUE(fs::is_symlink(staged / "TutorialList.json"));
    EXPECT_TRUE(fs::is_symlink(LevelPath(staged, 1)));
    EXPECT_TRUE(fs::is_symlink(LevelPath(staged, 11)));
    EXPECT_FALSE(fs::is_symlink(LevelPath(staged, 2)));
    EXPECT_EQ(LevelDocument::Load(LevelPath(staged, 2), error)->moves(), 40);
    EXPECT_EQ(LevelDocument::Load(LevelPath(staged, 2), error)->stars(),
              (StarThresholds{100, 200, 300}));
    EXPECT_EQ(ReadFile(LevelPath(source, 2)), kLevelText);
    EXPECT_FALSE(StageData(source, staged / "x", {{3, {40, {}}}}, error));  // no such level
}

// ------------------------------------------------------------ the report

TEST(LevelCheckReport, RowsAndTheCurveSummary) {
    std::string error;
    const LevelFacts facts = LevelDocument::Parse(kLevelText, error)->Facts();
    const auto batch = [](int wins, int runs, int shots = 10, double seconds = 30) {
        BatchStats stats;
        for (int i = 0; i < runs; ++i) {
            RunResult run;
            run.outcome = i < wins ? Outcome::Win : Outcome::Lose;
            run.score = 1000 + 10 * i;
            run.shotsUsed = shots + i;
            run.gameTime = seconds + i;
            stats.Add(run);
        }
        return stats;
    };
    const auto row = [&](int level, int wins, int runs) {
        LevelRow r;
        r.level = level;
        r.facts = facts;
        r.moves = 20;
        r.band = BandForLevel(level);
        r.stars = {100, 200, 300};
        r.stats = batch(wins, runs);
        r.compared = batch(std::min(runs, wins + 1), runs, 8, 25);
        return r;
    };
    // 60 harder than 61 as it should be; 70 easier than 71; 72 under the floor.
    std::vector<LevelRow> rows = {row(60, 4, 10), row(61, 7, 10), row(70, 9, 10), row(71, 6, 10),
                                  row(72, 2, 10)};
    rows[4].plentyWinRate = 0.2;
    RunResult stuck;
    stuck.outcome = Outcome::Timeout;
    stuck.seed = 61003;
    stuck.message = "over the wall-time limit";
    rows[1].stats.Add(stuck);  // 7 of 11, still in band
    // Across stretches: 96 % at level 10 is harder than 90 % at level 11.
    rows.push_back(row(10, 24, 25));
    rows.push_back(row(11, 9, 10));
    // Level 61's wins are too long (a median of 61 shots); level 71's take
    // 5m30s; at level 60 the expert falls behind the person.
    rows[1].stats = batch(7, 10, 58);
    rows[1].stats.Add(stuck);
    rows[3].stats = batch(6, 10, 10, 328);
    rows[0].compared = batch(3, 10);
    const ReportProfiles profiles{"person", "expert", true};
    const std::vector<std::string> lines = Lines(ReportCsv(rows, profiles));
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[0],
              "level,colours,bubbles,babies,kinds,moves,person_win_rate,"
              "person_median_shots_used,person_median_seconds,score_p20,score_p50,score_p90,star1,"
              "star2,star3,median_win_stars,quick_win_score,quick_win_stars,band_low,band_high,"
              "in_band,person_win_rate_plenty,expert_win_rate,"
              "expert_median_shots_used,expert_median_seconds,runs,timeouts,failed");
    EXPECT_EQ(lines[1],
              "60,3,5,1,ice lock chain badboon,20,0.400,12,32,1006,1015,1027,100,200,300,3,1000,3,"
              "0.30,0.57,yes,,0.300,11,31,10,0,0");

    const CurveSummary sum = Summarise(rows, profiles);
    EXPECT_EQ(sum.levels, 7);
    EXPECT_EQ(sum.inBand, 5);  // 70 wins 90 % and 72 wins 20 %
    EXPECT_EQ(sum.belowFloor, 1);
    EXPECT_EQ(sum.sawTeeth, 3);
    EXPECT_EQ(sum.sawTeethHeld, 2);  // 10 and 60; not 70
    EXPECT_EQ(sum.tooLong, 2);
    EXPECT_EQ(sum.comparedBehind, 1);
    EXPECT_EQ(sum.problems,
              (std::vector<std::string>{
                  "level 60: the expert wins 30.0 %, less often than the person",
                  "level 61: the person's wins take 61 shots (median), more than 60",
                  "level 70: wins 90.0 %, outside 30.0 % to 57.5 %",
                  "level 71: the person's median win takes 5m31s of game time, more than 5m00s",
                  "level 72: wins 20.0 %, outside 30.0 % to 85.0 %; even with plenty of shots "
                  "the person wins 20.0 %"}));
    EXPECT_EQ(sum.timeouts, 1);
    EXPECT_EQ(sum.notes, (std::vector<std::string>{
                             "level 61: 1 runs timed out (seed 61003: over the wall-time limit)"}));
    EXPECT_EQ(lines[2].substr(lines[2].size() - 7), ",11,1,0");  // runs, timeouts, failed
    // The lengths over the levels: the largest median win and the 95th percentile.
    EXPECT_EQ(sum.shots.max, 61);
    EXPECT_EQ(sum.seconds.max, 331);
    EXPECT_EQ(sum.comparedShots.max, 20);  // level 10: 25 wins of 8 to 32 shots

    // Without a compared profile the report has no columns for it.
    const std::vector<std::string> alone = Lines(ReportCsv(rows, ReportProfiles{"expert", ""}));
    EXPECT_EQ(alone[1],
              "60,3,5,1,ice lock chain badboon,20,0.400,12,32,1006,1015,1027,100,200,"
              "300,3,1000,3,0.30,0.57,yes,,10,0,0");
}

// The stars a median and a quick win earn, and lines too close together or
// out of a quick win's reach, are named.
TEST(LevelCheckReport, StarsOfTheMedianAndTheQuickWin) {
    BatchStats stats;
    for (int i = 0; i < 20; ++i) {
        RunResult run;
        run.outcome = Outcome::Win;
        run.startShots = 30;
        run.shotsLeft = i;                   // the last two wins left the most shots
        run.score = 10000 + 500 * (19 - i);  // ... and scored least: 10000 and 10500
        stats.Add(run);
    }
    std::vector<LevelRow> rows;
    for (int level : {1, 2}) {
        LevelRow r;
        r.level = level;
        r.moves = 20;
        r.band = BandForLevel(level);
        r.stats = stats;
        rows.push_back(r);
    }
    rows[0].stars = {14620, 14630, 14640};  // median 14750: three stars; quick 10250: one
    rows[1].stars = {9000, 10000, 15000};   // two and two
    const std::vector<std::string> lines = Lines(ReportCsv(rows, ReportProfiles{"person", ""}));
    EXPECT_NE(lines[1].find(",14620,14630,14640,3,10250,1,"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find(",9000,10000,15000,2,10250,2,"), std::string::npos) << lines[2];
    const CurveSummary sum = Summarise(rows, ReportProfiles{"person", ""});
    EXPECT_EQ(sum.medianWinsTwoStars, 1);
    EXPECT_EQ(sum.quickWinsTwoStars, 1);
    EXPECT_EQ(sum.problems,
              (std::vector<std::string>{
                  "level 1: star lines 14620, 14630 and 14640 stand less than 10 % apart",
                  "a quick win earns two stars or more on only 1 of 2 won levels"}));
}

// ----------------------------------------------------- runs in processes

// A stand-in for the game: a shell script behaving as the headless runner
// does, one way per level.
class LevelCheckProcess : public ::testing::Test {
protected:
    void SetUp() override {
        game_ = dir_.path() / "game.sh";
        WriteFile(game_, R"(#!/bin/sh
level=0; seed=0; prefs=
while [ $# -gt 0 ]; do
  case "$1" in
    --level) level=$2; shift ;;
    --seed) seed=$2; shift ;;
    --prefs) prefs=$2; shift ;;
  esac
  shift
done
[ -n "$prefs" ] && : > "$prefs"
echo "Loaded 3 levels" >&2
case $level in
  1) echo '{"event":"start","frame":2,"time":0.03,"level":1,"shots":22,"target":1}'
     echo '{"event":"shot","frame":10,"time":0.1,"angle":90,"id":1,"effect":0}'
     if [ $((seed % 2)) -eq 0 ]; then result=win; left=21; else result=lose; left=0; fi
     echo "{\"event\":\"end\",\"frame\":60,\"time\":1,\"score\":$seed,\"result\":\"$result\",\"target\":1,\"shotsLeft\":$left,\"frames\":60,\"gameTime\":1}" ;;
  2) echo "levels/json/Level_1_2.json: \"@star1\" is missing" >&2; exit 2 ;;
  3) echo '{"event":"start","frame":2,"time":0.03,"level":3,"shots":22,"target":1}'
     exec sleep 30 ;;
esac
exit 0
)");
        fs::permissions(game_, fs::perms::owner_all);
    }

    RunRequest Request(int level, uint64_t seed) const {
        RunRequest r;
        r.game = game_;
        r.data = dir_.path();
        r.prefs = dir_.path() / ("store-" + std::to_string(seed));
        r.level = level;
        r.seed = seed;
        r.wallSeconds = 0.5;
        return r;
    }

    TempFolder dir_;
    fs::path game_;
};

TEST_F(LevelCheckProcess, OneRunReadFromItsPipeAndItsExit) {
    const RunResult win = PlayOnce(Request(1, 1000));
    EXPECT_EQ(win.outcome, Outcome::Win);
    EXPECT_EQ(win.score, 1000);
    EXPECT_EQ(win.shotsUsed, 1);
    EXPECT_EQ(win.ShotsNeeded(), 1);
    EXPECT_FALSE(fs::exists(dir_.path() / "store-1000"));  // the run's store goes with it

    EXPECT_EQ(PlayOnce(Request(1, 1001)).outcome, Outcome::Lose);

    const RunResult unreadable = PlayOnce(Request(2, 2000));
    EXPECT_EQ(unreadable.outcome, Outcome::Failed);
    EXPECT_EQ(unreadable.message, "exit 2: levels/json/Level_1_2.json: \"@star1\" is missing");

    const RunResult stuck = PlayOnce(Request(3, 3000));  // killed after half a second
    EXPECT_EQ(stuck.outcome, Outcome::Timeout);
    EXPECT_EQ(stuck.startShots, 22);

    RunRequest missing = Request(1, 1000);
    missing.game = dir_.path() / "no-such-game";
    const RunResult none = PlayOnce(missing);
    EXPECT_EQ(none.outcome, Outcome::Failed);
    EXPECT_NE(none.message.find("no-such-game"), std::string::npos) << none.message;
    EXPECT_EQ(none.seed, 1000u);
}

TEST_F(LevelCheckProcess, PoolKeepsJobOrderAndStopsAWonLevelWhenAsked) {
    std::vector<RunJob> jobs;
    for (int level : {1, 2})
        for (int run = 0; run < 6; ++run) jobs.push_back({level, SeedOf(level, run), dir_.path()});
    PoolSettings pool;
    pool.game = game_;
    pool.scratch = dir_.path();
    pool.threads = 4;
    pool.wallSeconds = 5;
    pool.label = "test";
    const std::vector<JobResult> all = PlayAll(jobs, pool);
    ASSERT_EQ(all.size(), jobs.size());
    for (size_t i = 0; i < jobs.size(); ++i) {
        ASSERT_TRUE(all[i].played);
        if (jobs[i].level == 1) {
            EXPECT_EQ(all[i].run.score, static_cast<int>(jobs[i].seed)) << i;
            EXPECT_EQ(all[i].run.outcome, jobs[i].seed % 2 ? Outcome::Lose : Outcome::Win);
        } else {
            EXPECT_EQ(all[i].run.outcome, Outcome::Failed);
        }
    }
    EXPECT_EQ(SeedOf(7, 3), 7003u);

    // One thread: level 1's first run wins and the rest of its runs are skipped.
    pool.threads = 1;
    pool.stopLevelAtFirstWin = true;
    const std::vector<JobResult> quick = PlayAll(jobs, pool);
    EXPECT_TRUE(quick[0].played);
    for (size_t i = 1; i < 6; ++i) EXPECT_FALSE(quick[i].played) << i;
    for (size_t i = 6; i < 12; ++i) EXPECT_TRUE(quick[i].played) << i;
}

// ------------------------------------------------------ runs in this process

TEST(LevelCheckInProcess, ThreadsAndTheSharedLevelListPlayAsALoneGameDoes) {
    TempFolder dir;
    std::vector<RunJob> jobs;
    for (int level : {1, 7, 23})
        for (int run = 0; run < 4; ++run)
            jobs.push_back({level, SeedOf(level, run), DefaultDataFolder()});
    PoolSettings pool;  // no game binary: the games play in this process
    pool.scratch = dir.path();
    pool.threads = 6;
    pool.wallSeconds = 60;
    pool.label = "test";
    const std::vector<JobResult> together = PlayAll(jobs, pool);
    ASSERT_EQ(together.size(), jobs.size());

    for (size_t i = 0; i < jobs.size(); ++i) {
        // The same game read from its folder by itself, as the game's binary plays it.
        HeadlessOptions alone;
        alone.headless = true;
        alone.bot = true;
        alone.dataFolder = jobs[i].data;
        alone.level = jobs[i].level;
        alone.seed = jobs[i].seed;
        std::ostringstream events;
        const HeadlessResult r = RunHeadlessGame(alone, events);
        const RunResult& run = together[i].run;
        ASSERT_TRUE(together[i].played);
        EXPECT_EQ(OutcomeName(run.outcome), r.result) << i;
        EXPECT_EQ(run.score, r.score) << i;
        EXPECT_EQ(run.frames, static_cast<int>(r.frames)) << i;
        EXPECT_EQ(run.seed, jobs[i].seed);
        EXPECT_GT(run.startShots, 0);
    }
    EXPECT_TRUE(fs::is_empty(dir.path()));  // every run's store went with it
}

TEST(LevelCheckInProcess, ABrokenFolderFailsNamingTheFileAndTheWallLimitStopsARun) {
    TempFolder dir;
    InProcessGames games;
    RunRequest request;
    request.data = fs::path(HATCHPOP_TEST_DATA) / "app" / "later_broken";
    request.prefs = dir.path() / "store";
    request.level = 2;
    request.seed = 2000;
    const RunResult broken = games.Play(request);
    EXPECT_EQ(broken.outcome, Outcome::Failed);
    EXPECT_NE(broken.message.find("exit 2"), std::string::npos) << broken.message;
    EXPECT_NE(broken.message.find("Level_1_2.json"), std::string::npos) << broken.message;

    request.level = 1;  // the level before the broken file plays
    EXPECT_EQ(games.Play(request).outcome, Outcome::Win);

    request.data = DefaultDataFolder();
    request.wallSeconds = 1e-9;
    const RunResult stopped = games.Play(request);
    EXPECT_EQ(stopped.outcome, Outcome::Timeout);
    EXPECT_EQ(stopped.message, "over the wall-time limit");
    EXPECT_FALSE(fs::exists(request.prefs));
}
