// The level and tutorial loader on small fixture folders
// (tests/data/leveldata/), including the results for bad input.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LogCapture.hpp"
#include "TempFolder.hpp"
#include "leveldata/Const.hpp"
#include "leveldata/MapDataList.hpp"
#include "leveldata/TextParse.hpp"
#include "platform/Random.hpp"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// HATCHPOP_TEST_DATA comes from the build as a path to the test data. The tests load "basic" in
// place as a complete folder, while the files under "bad" are single documents that a test copies
// into a temporary folder under the name the loader looks for.
const fs::path kFixtures = fs::path(HATCHPOP_TEST_DATA) / "leveldata";
const fs::path kBasic = kFixtures / "basic";
const fs::path kBad = kFixtures / "bad";

// The "1_" part is fixed, so this gives fixture paths only in the Level_1_x group. For other
// numbers use MapDataList::LevelFilePath, which moves on to the next group after ten levels.
fs::path BasicLevel(int index) {
    return kBasic / ("levels/json/Level_1_" + std::to_string(index) + ".json");
}

// Returns a copy as a plain vector, so that EXPECT_EQ can compare it with a literal and print both
// sides on failure.
std::vector<int> Ints(const IntegerList& l) {
    return l.arrays;
}

// Counts matching lines, not matches: a line that holds the text twice adds one. An empty part
// would match each line.
int CountContaining(const std::vector<std::string>& lines, std::string_view part) {
    int n = 0;
    for (const auto& l : lines)
        if (l.find(part) != std::string::npos) ++n;
    return n;
}

// --- File naming -----------------------------------------------------------

TEST(MapDataListFiles, LevelFilePath) {
    // Groups hold ten levels and both numbers start at 1, so level n lies in group (n - 1) / 10 +
    // 1 at place (n - 1) % 10 + 1. Level 20 gives 19 / 10 + 1 = 2 and 19 % 10 + 1 = 10, level 21
    // gives 3 and 1. The pairs 10/11 and 20/21 guard the step between groups.
    const std::pair<int, const char*> cases[] = {
        {1, "levels/json/Level_1_1.json"},    {9, "levels/json/Level_1_9.json"},
        {10, "levels/json/Level_1_10.json"},  {11, "levels/json/Level_2_1.json"},
        {20, "levels/json/Level_2_10.json"},  {21, "levels/json/Level_3_1.json"},
        {229, "levels/json/Level_23_9.json"}, {230, "levels/json/Level_23_10.json"},
    };
    for (auto [level, path] : cases) EXPECT_EQ(MapDataList::LevelFilePath(level), path) << level;
}

TEST(MapDataListFiles, LevelNIsReadFromItsFileAndSitsAtIndexNMinus1) {
    // 21 levels whose shot count is their own number.
    TempFolder folder;
    const std::string text = TempFolder::Read(BasicLevel(2));
    // This has to match the fixture byte for byte, spaces included. The assertion below stops the
    // test if the fixture is reformatted, because replace() with a position of npos would throw.
    const std::string shots = "\"@remainingBubble\": \"18\"";
    ASSERT_NE(text.find(shots), std::string::npos);
    for (int level = 1; level <= 21; ++level) {
        // Each round starts from the unedited text, since the replacement removes the very marker
        // that the next find() looks for.
        std::string t = text;
        t.replace(t.find(shots), shots.size(),
                  "\"@remainingBubble\": \"" + std::to_string(level) + "\"");
        folder.Write(MapDataList::LevelFilePath(level), t);
    }
    folder.Copy(kBasic / "TutorialList.json", "TutorialList.json");

    LogCapture log;
    MapDataList list;
    list.dataFolder = folder.path();
    LoadResult r = list.LoadAll();
    ASSERT_TRUE(r.ok) << r.message;
    EXPECT_EQ(r.levelsLoaded, 21);
    ASSERT_EQ(list.mapDataList.size(), 21u);
    // Level 20 tells number order from name order. Sorted by name, Level_1_10 comes before
    // Level_1_2 and Level_2_10 before Level_2_2, so index 19 would hold Level_2_9 with 19 moves.
    EXPECT_EQ(list.mapDataList[19].moves, 20);  // Level_2_10.json
    EXPECT_EQ(list.mapDataList[20].moves, 21);  // Level_3_1.json
    // The list ends quietly at the first missing file, said once.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_THAT(log.lines[0], HasSubstr("Loaded 21 levels"));
    EXPECT_THAT(log.lines[0], HasSubstr(folder.path().string()));
    EXPECT_THAT(log.lines[0], HasSubstr("no levels/json/Level_3_2.json"));
    // Callers get the same text that was logged, on success as well as on failure.
    EXPECT_EQ(r.message, log.lines[0]);
}

// --- The basic fixture folder ---------------------------------------------

class MapDataListBasic : public ::testing::Test {
protected:
    // The folder and the random source must be set before LoadAll, which draws replacement colours
    // while it loads. A failed ASSERT here makes gtest skip the test body, so the tests can index
    // levels 0 to 2 without checking the size again.
    void SetUp() override {
        list.dataFolder = kBasic;
        list.random = &random;
        result = list.LoadAll();
        ASSERT_TRUE(result.ok) << result.message;
        ASSERT_EQ(list.mapDataList.size(), 3u);
    }
    // Member order matters. The capture is built first and destroyed last, so it covers the whole
    // life of the list, and random is declared before the list that keeps a pointer to it.
    LogCapture log;
    hp::Random random{42};
    MapDataList list;
    LoadResult result;
};

TEST_F(MapDataListBasic, LoadsThreeLevelsAndTheTutorialsAndSaysSoOnce) {
    EXPECT_EQ(result.levelsLoaded, 3);
    EXPECT_EQ(list.lstTutorial.size(), 3u);
    EXPECT_EQ(CountContaining(log.lines, "Loaded 3 levels and 3 tutorials from " + kBasic.string() +
                                             "; no levels/json/Level_1_4.json"),
              1);
}

TEST_F(MapDataListBasic, LevelFields) {
    const MapData& d = list.mapDataList[0];
    // The outer parentheses are needed: the preprocessor does not treat braces or angle brackets
    // as grouping, so the bare commas would split this into extra macro arguments.
    EXPECT_EQ(d.targets, (std::array<int, 3>{1000, 2500, 5000}));
    EXPECT_EQ(d.moves, 25);
    EXPECT_EQ(d.gift, "0|-1|1,1|-1|0:2|-1|1:51|0|1:3|-1|0");
    EXPECT_EQ(d.cannonRange, "3,0,0,0,0,5");
    EXPECT_EQ(d.cannonBlueChance, "1,0,0,0,0,1");
    EXPECT_EQ(d.randomPinkChance, "0,0,0,0,0,0,0,0,0,0,0,0,1");
    EXPECT_THAT(d.suiTypes, ElementsAre(2, 45));  // "2,45"
    EXPECT_FLOAT_EQ(d.bombFill, 0.5f);
    EXPECT_FLOAT_EQ(d.horzFill, 0.25f);
    EXPECT_FLOAT_EQ(d.snakeFill, 1.0f);
    EXPECT_FLOAT_EQ(d.fireFill, 0.125f);
    EXPECT_EQ(d.target, 2);  // two bubbles carry sub-type 51
    // This is a row index, not a number of rows: bubble 0 below sits at y = 3, and a level with
    // everything in row 0 gives 0.
    EXPECT_EQ(d.mapSizeY, 3);
    ASSERT_EQ(d.bubbleData.size(), 7u);
    EXPECT_EQ(Ints(d.bubbleData[0]), (std::vector<int>{0, 3, 0, 0, -1}));  // x, y, type, sub, inner
    // A bubble that holds a colour keeps it in the fifth place. Type 12 is the ice bubble here,
    // and its inner 70 later shows up in normalList, whereas -1 in that place adds no colour.
    EXPECT_EQ(Ints(d.bubbleData[2]), (std::vector<int>{2, 2, 12, 0, 70}));
    EXPECT_EQ(Ints(d.bubbleData[5]), (std::vector<int>{5, 0, 69, 51, -1}));
}

TEST_F(MapDataListBasic, CannonSwitchesAddTheirColoursInTheFixedOrder) {
    // Slot 0: Blue and Red on; slot 5: Blue, Red, Green and Pink on.
    const MapData& d = list.mapDataList[0];
    ASSERT_EQ(d.canon.size(), 6u);
    // An entry starts with the slot's range and frequency, followed by the codes of the colours
    // switched on. Here 3 is the first element of cannonRange "3,0,0,0,0,5", 2 is the frequency,
    // and 0 and 1 are blue and red.
    EXPECT_EQ(Ints(d.canon[0]), (std::vector<int>{3, 2, 0, 1}));
    // A slot with no colour on still gets its two leading numbers, so colours start at index 2 in
    // each entry.
    for (int slot = 1; slot <= 4; ++slot) EXPECT_EQ(Ints(d.canon[slot]), (std::vector<int>{0, 0}));
    EXPECT_EQ(Ints(d.canon[5]), (std::vector<int>{5, 4, 0, 1, 3, 70}));
}

TEST_F(MapDataListBasic, RandomRowsFollowThePinkListInColourOrder) {
    const MapData& d = list.mapDataList[0];
    // The row count comes from randomPinkChance, which has 13 elements in this level. Unlike the
    // cannon entries, these rows hold colour codes only, with no leading numbers.
    ASSERT_EQ(d.randomlist.size(), 13u);
    EXPECT_EQ(Ints(d.randomlist[0]), (std::vector<int>{0, 1}));
    EXPECT_EQ(Ints(d.randomlist[1]), (std::vector<int>{0, 2}));
    // Rows without colours stay in the list as empty entries. Dropping them would shift row 12
    // away from its index.
    for (int row = 2; row <= 11; ++row) EXPECT_TRUE(d.randomlist[row].arrays.empty()) << row;
    EXPECT_EQ(Ints(d.randomlist[12]), (std::vector<int>{0, 1, 2, 3, 69, 70}));
}

// The expected order 0, 1, 70, 69 is neither sorted nor grouped by kind: 70 comes from inside the
// ice before 69 is met. The metal bubble adds nothing and the second red is not repeated.
TEST_F(MapDataListBasic, NormalListCountsInnerColoursInOrderOfFirstAppearance) {
    // Level 1: blue, red, ice holding 70 (no plain 70 exists), metal, red, 69.
    EXPECT_THAT(list.mapDataList[0].normalList, ElementsAre(0, 1, 70, 69));
    // Level 2: an ice bubble with inner colour -1 adds nothing.
    EXPECT_THAT(list.mapDataList[1].normalList, ElementsAre(2, 3));
}

TEST_F(MapDataListBasic, AllBubblesInRowZeroGiveMapSizeYZero) {
    EXPECT_EQ(list.mapDataList[1].mapSizeY, 0);
    EXPECT_EQ(list.mapDataList[1].target, 0);
}

TEST_F(MapDataListBasic, ForcedColoursStayOrAreDrawnFromNormalList) {
    const MapData& l1 = list.mapDataList[0];
    // 4 is not in this level's normalList (0, 1, 70, 69), so a forced colour is accepted by its
    // own value and not by whether the level contains it.
    EXPECT_EQ(l1.forcedFirstBubble, 4);  // 4 is accepted as it is
    // The replacement is a random draw, so only membership is checked here. MapDataListForced pins
    // the exact values.
    EXPECT_THAT(l1.normalList, ::testing::Contains(l1.forcedSecondBubble));  // 5 was replaced
    const MapData& l2 = list.mapDataList[1];                                 // 26 and -1
    EXPECT_THAT(l2.normalList, ::testing::Contains(l2.forcedFirstBubble));
    EXPECT_THAT(l2.normalList, ::testing::Contains(l2.forcedSecondBubble));
    const MapData& l3 = list.mapDataList[2];  // no normal colour: -1 becomes blue; 70 stays
    EXPECT_TRUE(l3.normalList.empty());
    EXPECT_EQ(l3.forcedFirstBubble, Const::Normal_Blue);
    EXPECT_EQ(l3.forcedSecondBubble, 70);
    // The whole load gives one such line: levels 1 and 2 have colours to draw from, and the second
    // forced bubble of level 3 needs no replacement.
    ASSERT_EQ(CountContaining(log.lines, "no normal colour"), 1);
    EXPECT_EQ(CountContaining(log.lines,
                              "Level_1_3.json: no normal colour in the level to replace "
                              "forced bubble -1; using 0 (blue)"),
              1);
}

TEST(MapDataListForced, DrawsComeFromTheGivenRandomSourceInOrder) {
    for (uint64_t seed : {1u, 7u, 12345u}) {
        // The replica has the same seed and so yields the same numbers, provided the loader draws
        // once for the first bubble, then once for the second, and nothing in between. An extra or
        // swapped draw in the loader would make the two run apart.
        hp::Random random(seed), replica(seed);
        MapDataList list;
        list.dataFolder = kBasic;
        list.random = &random;
        // Level 2 is used because both its forced bubbles (26 and -1) are replaced. LoadData
        // appends, so level 2 loaded alone sits at index 0, not 1.
        ASSERT_TRUE(list.LoadData(2).ok);
        const MapData& d = list.mapDataList[0];
        ASSERT_EQ(d.normalList.size(), 2u);
        // Range(0, 2) takes the list size as its upper bound, which must be excluded for the
        // result to be a valid index.
        EXPECT_EQ(d.forcedFirstBubble, d.normalList[replica.Range(0, 2)]) << seed;
        EXPECT_EQ(d.forcedSecondBubble, d.normalList[replica.Range(0, 2)]) << seed;
    }
    // Without a source the list uses its own.
    MapDataList own;
    own.dataFolder = kBasic;
    // The random pointer is left unset. The seed of the list's own source is not known here, so
    // the test can check only that the colour is one of the level's.
    ASSERT_TRUE(own.LoadData(2).ok);
    EXPECT_THAT(own.mapDataList[0].normalList,
                ::testing::Contains(own.mapDataList[0].forcedFirstBubble));
}

TEST_F(MapDataListBasic, TutorialItems) {
    const auto& t = list.lstTutorial;
    ASSERT_EQ(t.size(), 3u);
    EXPECT_EQ(t[0].tutorialAppear, TutorialAppear::afterReadyGo);
    EXPECT_EQ(t[0].dismissMethod, DismissMethod::afterClick);
    EXPECT_EQ(t[0].world, 1);
    EXPECT_EQ(t[0].level, 1);
    EXPECT_FLOAT_EQ(t[0].xloc, 0.5f);
    EXPECT_FLOAT_EQ(t[0].yloc, -1.25f);
    // Booleans are read without regard to case; the items here cover "TRUE", "False", "True",
    // "FALSE" and "tRuE". Other words such as "yes" are a fault, as MapDataListBadTutorial shows.
    EXPECT_TRUE(t[0].showOnce);           // "TRUE"
    EXPECT_FALSE(t[0].disableGameInput);  // "False"
    EXPECT_EQ(t[0].text, "Tap to shoot!");
    // The arrow key may be absent, a single object or a list. The three items cover the three
    // forms, which give zero, one and two arrows.
    EXPECT_TRUE(t[0].tutorialArrows.empty());  // no "TutorialArrow"

    EXPECT_EQ(t[1].tutorialAppear, TutorialAppear::laternFill);
    EXPECT_EQ(t[1].dismissMethod, DismissMethod::laternToFill);
    EXPECT_TRUE(t[1].disableGameInput);
    EXPECT_TRUE(t[1].fillSnake);  // "True"
    EXPECT_FALSE(t[1].fillHorz);  // "FALSE"
    EXPECT_EQ(t[1].useArtTemplate, "LanternArt");
    ASSERT_EQ(t[1].tutorialArrows.size(), 1u);  // one arrow object
    EXPECT_EQ(t[1].tutorialArrows[0],
              (TutorialArrowItem{"BottomLeft", "", Direction::down, 1.5f, -0.5f}));

    EXPECT_EQ(t[2].dismissMethod, DismissMethod::swapClick);
    EXPECT_EQ(t[2].sui, "RainbowBubble");
    EXPECT_TRUE(t[2].fillBomb);
    EXPECT_TRUE(t[2].fillFirework);             // "tRuE"
    ASSERT_EQ(t[2].tutorialArrows.size(), 2u);  // a list of arrows
    EXPECT_EQ(t[2].tutorialArrows[0],
              (TutorialArrowItem{"Swap", "SwapButton", Direction::left, 0.25f, 1.0f}));
    EXPECT_EQ(t[2].tutorialArrows[1],
              (TutorialArrowItem{"TopRight", "", Direction::right, -1.0f, 10.0f}));
}

TEST_F(MapDataListBasic, ReadingTheTutorialListTwiceChangesNothing) {
    const std::vector<TutorialItem> before = list.lstTutorial;
    // If LoadTutorial tried to read, this folder would give a missing-file fault. A list that
    // already has items is returned as it is, with ok set, so a caller must clear it to force a
    // new read.
    list.dataFolder = "/nonexistent/folder";  // not even read
    LoadResult r = list.LoadTutorial();
    EXPECT_TRUE(r.ok) << r.message;
    EXPECT_EQ(list.lstTutorial, before);
}

TEST_F(MapDataListBasic, LoadAllAgainRebuildsTheSameLevels) {
    std::vector<MapData> before = list.mapDataList;
    // Forced colours are drawn during the load, so the source has to start again from the same
    // seed for the levels to compare equal.
    random.Seed(42);
    list.lstTutorial.clear();
    ASSERT_TRUE(list.LoadAll().ok);
    // LoadAll replaces the earlier levels. If it appended as LoadData does, there would be 6.
    EXPECT_EQ(list.mapDataList.size(), 3u);
    EXPECT_EQ(list.mapDataList, before);
}

// --- Bad input -------------------------------------------------------------

struct BadLevelCase {
    const char* fixture;                 // dropped in as Level_1_2.json
    std::vector<std::string> mentioned;  // parts of the message
};

class MapDataListBadLevel : public ::testing::TestWithParam<BadLevelCase> {};

// Runs once for each fixture, placed between two good levels. Level 3 is there to show that
// loading stops at the fault: skipping the bad file would give two levels instead of one.
TEST_P(MapDataListBadLevel, StopsAtTheLevelAndNamesFileKeyAndText) {
    const BadLevelCase& c = GetParam();
    TempFolder folder;
    folder.Copy(BasicLevel(1), MapDataList::LevelFilePath(1));
    folder.Copy(kBad / c.fixture, MapDataList::LevelFilePath(2));
    folder.Copy(BasicLevel(3), MapDataList::LevelFilePath(3));
    folder.Copy(kBasic / "TutorialList.json", "TutorialList.json");

    LogCapture log;
    MapDataList list;
    list.dataFolder = folder.path();
    LoadResult r = list.LoadAll();
    EXPECT_FALSE(r.ok);
    // This flag tells an absent file from one that is present but cannot be used.
    EXPECT_FALSE(r.fileMissing);
    EXPECT_EQ(r.levelsLoaded, 1);
    EXPECT_EQ(list.mapDataList.size(), 1u);  // level 1 stays; 2 and 3 are not loaded
    EXPECT_EQ(list.mapDataList[0].moves, 25);
    EXPECT_TRUE(list.lstTutorial.empty());  // nor is the tutorial list
    EXPECT_THAT(r.message, HasSubstr((folder.path() / MapDataList::LevelFilePath(2)).string()));
    for (const std::string& part : c.mentioned) EXPECT_THAT(r.message, HasSubstr(part));
    // The fault is logged once, with the text of the result, and no "Loaded" line goes with it.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], r.message);
}

// The messages give the path to the key and the offending text in quotes. "0,5" is a fault because
// a decimal comma is not accepted. For the missing comma only the nearby position is given, since
// the break is noticed at the next key, one line further down; the offset is left out of the
// check.
INSTANTIATE_TEST_SUITE_P(
    Faults, MapDataListBadLevel,
    ::testing::Values(
        BadLevelCase{"missing_key.json", {"missing key \"Level.@star2\""}},
        BadLevelCase{"bad_integer.json",
                     {"key \"Level.Bubble[1].@grid_x\": malformed integer \"3x\""}},
        BadLevelCase{"bad_float.json", {"key \"Level.@bombFill\": malformed number \"0,5\""}},
        // The comma after "@remainingBubble": "18" on line 6 is missing.
        BadLevelCase{"broken.json",
                     {"does not parse near line 7, column 5 (offset ", "structure"}}));

// A missing file ends the list quietly only when no later level is there. Here level 3 exists
// behind the gap, so stopping at level 1 counts as a failure, and the message names the later file
// as the reason.
TEST(MapDataListMissing, AGapInTheLevelFilesIsAFault) {
    TempFolder folder;
    folder.Copy(BasicLevel(1), MapDataList::LevelFilePath(1));
    folder.Copy(BasicLevel(3), MapDataList::LevelFilePath(3));
    folder.Copy(kBasic / "TutorialList.json", "TutorialList.json");
    LogCapture log;
    MapDataList list;
    list.dataFolder = folder.path();
    LoadResult r = list.LoadAll();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.fileMissing);
    EXPECT_EQ(r.levelsLoaded, 1);
    EXPECT_TRUE(list.lstTutorial.empty());
    EXPECT_THAT(r.message, HasSubstr((folder.path() / "levels/json/Level_1_2.json").string() +
                                     ": file does not exist"));
    EXPECT_THAT(r.message, HasSubstr("levels/json/Level_1_3.json exists"));
    EXPECT_EQ(log.lines.size(), 1u);
}

TEST(MapDataListMissing, NoLevelAtAllIsAFault) {
    LogCapture log;
    MapDataList list;
    list.dataFolder = "/nonexistent/hatchpop/mapdata";
    LoadResult r = list.LoadAll();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.fileMissing);
    // Finding zero levels is reported as a failure, not as an empty but successful load, so a
    // wrong data folder shows up at once.
    EXPECT_EQ(r.levelsLoaded, 0);
    EXPECT_TRUE(list.mapDataList.empty());
    EXPECT_TRUE(list.lstTutorial.empty());
    EXPECT_THAT(
        r.message,
        HasSubstr("/nonexistent/hatchpop/mapdata/levels/json/Level_1_1.json: file does not exist"));
}

// Called directly, LoadData reports any absent level as a fault, even the one just past the end of
// the set. Treating that as a normal end is left to LoadAll.
TEST(MapDataListMissing, LoadDataOfAMissingFileAppendsNothing) {
    MapDataList list;
    list.dataFolder = kBasic;
    LoadResult r = list.LoadData(4);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.fileMissing);
    EXPECT_THAT(r.message, HasSubstr("Level_1_4.json"));
    EXPECT_TRUE(list.mapDataList.empty());
}

TEST(MapDataListMissing, AMissingTutorialListIsAFaultButTheLevelsStay) {
    TempFolder folder;
    for (int level = 1; level <= 3; ++level)
        folder.Copy(BasicLevel(level), MapDataList::LevelFilePath(level));
    LogCapture log;
    MapDataList list;
    list.dataFolder = folder.path();
    LoadResult r = list.LoadAll();
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(r.fileMissing);
    // A false ok does not mean that the list is empty: levelsLoaded and mapDataList still describe
    // the levels read before the tutorial step failed.
    EXPECT_EQ(r.levelsLoaded, 3);
    EXPECT_EQ(list.mapDataList.size(), 3u);
    EXPECT_THAT(r.message, HasSubstr("TutorialList.json: file does not exist"));
}

TEST(MapDataListBadTutorial, NamesTheKeyAndTheTextAndLoadsNoTutorial) {
    TempFolder folder;
    folder.Copy(BasicLevel(1), MapDataList::LevelFilePath(1));
    folder.Copy(kBad / "bad_tutorial.json", "TutorialList.json");
    LogCapture log;
    MapDataList list;
    list.dataFolder = folder.path();
    LoadResult r = list.LoadAll();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.levelsLoaded, 1);
    // The fault is in Tutorial[2], so the entries before it had already been passed, yet none of
    // them is kept. A partly filled list would also make a later LoadTutorial return without
    // reading.
    EXPECT_TRUE(list.lstTutorial.empty());  // all or nothing
    EXPECT_THAT(r.message, HasSubstr((folder.path() / "TutorialList.json").string()));
    EXPECT_THAT(
        r.message,
        HasSubstr("key \"TutorialList.Tutorial[2].@showsOnce\": malformed boolean \"yes\""));
}

TEST(MapDataListBadTutorial, ArrowFaultsNameTheArrow) {
    TempFolder folder;
    std::string text = TempFolder::Read(kBasic / "TutorialList.json");
    const std::string good = "\"@direction\": \"3\"";
    ASSERT_NE(text.find(good), std::string::npos);
    // Replaces the first match only, which is the second arrow of the third tutorial. Indices in
    // the key path start at 0, hence Tutorial[2].TutorialArrow[1] in the message.
    text.replace(text.find(good), good.size(), "\"@direction\": \"east\"");
    folder.Write("TutorialList.json", text);
    MapDataList list;
    list.dataFolder = folder.path();
    LoadResult r = list.LoadTutorial();
    EXPECT_FALSE(r.ok);
    EXPECT_THAT(r.message,
                HasSubstr("key \"TutorialList.Tutorial[2].TutorialArrow[1].@direction\": "
                          "malformed integer \"east\""));
}

TEST(MapDataListBadInput, WrongJsonTypesAreNamed) {
    TempFolder folder;
    std::string text = TempFolder::Read(BasicLevel(1));
    const std::string star = "\"@star1\": \"1000\"";
    // Numbers in these files are written as quoted strings, so a bare 1000 is a type fault even
    // though its value would fit.
    text.replace(text.find(star), star.size(), "\"@star1\": 1000");
    folder.Write(MapDataList::LevelFilePath(1), text);
    folder.Write(MapDataList::LevelFilePath(2), "[1, 2]");
    MapDataList list;
    list.dataFolder = folder.path();
    LoadResult r = list.LoadData(1);
    EXPECT_FALSE(r.ok);
    EXPECT_THAT(r.message, HasSubstr("key \"Level.@star1\": expected a string, found a number"));
    // The earlier failure leaves the list usable for another call. This document is an array, so
    // there is no key to name and the message gives only the file and the expected type.
    r = list.LoadData(2);
    EXPECT_FALSE(r.ok);
    EXPECT_THAT(r.message, HasSubstr("Level_1_2.json: expected an object at the top"));
    EXPECT_TRUE(list.mapDataList.empty());
}

TEST(MapDataListBadInput, UnparsableDocumentsNeverCrash) {
    // Odd documents of every kind: each is a fault with the file's name.
    const char* documents[] = {"",
                               "   ",
                               "{",
                               "}",
                               "{\"Level\": {",
                               "{\"Level\": \"x\"}",
                               "{\"Level\": {\"@star1\": \"1\"}}",
                               "{\"Level\": []}",
                               "\"text\"",
                               "{\"Level\": {\"@star1\": \"1\",}}",
                               "{\"Level\": {\"@star1\": \"\\u00\"}}",
                               "\xff\xfe{}",
                               "nul"};
    TempFolder folder;
    MapDataList list;
    list.dataFolder = folder.path();
    for (const char* doc : documents) {
        folder.Write(MapDataList::LevelFilePath(1), doc);
        LoadResult r = list.LoadData(1);
        EXPECT_FALSE(r.ok) << doc;
        EXPECT_THAT(r.message, HasSubstr("Level_1_1.json: ")) << doc;
    }
    EXPECT_TRUE(list.mapDataList.empty());

    // A value that does not read is placed exactly.
    folder.Write(MapDataList::LevelFilePath(1), "{\"Level\": {\n  \"@star1\": tru}}");
    EXPECT_THAT(list.LoadData(1).message,
                HasSubstr("does not parse at line 2, column 13 (offset 24)"));
}

TEST(MapDataListFiles, DefaultDataFolder) {
#ifdef HATCHPOP_SOURCE_ASSETS
    // Run from the build tree: no installed share/hatchpop/mapdata next to us.
    if (fs::is_directory(HATCHPOP_SOURCE_ASSETS "/mapdata")) {
        // The macro has to be a string literal, because it is joined to "/mapdata" at compile
        // time. The check is skipped where that folder is absent, while the one after the #endif
        // holds in each build.
        EXPECT_EQ(DefaultDataFolder(), fs::path(HATCHPOP_SOURCE_ASSETS "/mapdata"));
    }
#endif
    EXPECT_EQ(MapDataList().dataFolder, DefaultDataFolder());
}

// --- The parsers of one level ----------------------------------------------

MapData CannonData() {
    // A valid base with every colour off, from which a test changes one field. Range and frequency
    // run in opposite directions, so swapping the two lists would show: slot 0 must start with 1,
    // 6 and slot 5 with 6, 1.
    MapData d;
    d.cannonRange = "1,2,3,4,5,6";
    d.cannonFreq = "6,5,4,3,2,1";
    d.cannonBlueChance = d.cannonRedChance = d.cannonYellowChance = d.cannonGreenChance =
        d.cannonPurpleChance = d.cannonPinkChance = "0,0,0,0,0,0";
    return d;
}

TEST(MapDataListParsers, AnalysicCanonData) {
    MapData d = CannonData();
    d.cannonPurpleChance = "1,0,0,0,0,0,1";  // extra elements are not read
    // The parsers return the fault text, and an empty string means success.
    ASSERT_EQ(MapDataList::AnalysicCanonData(d), "");
    ASSERT_EQ(d.canon.size(), 6u);
    EXPECT_EQ(Ints(d.canon[0]), (std::vector<int>{1, 6, 69}));
    EXPECT_EQ(Ints(d.canon[5]), (std::vector<int>{6, 1}));

    d = CannonData();
    d.cannonRedChance = "0,0,0,0,0";
    EXPECT_EQ(MapDataList::AnalysicCanonData(d),
              "key \"Level.@cannonRedChance\": 5 elements in \"0,0,0,0,0\", 6 needed");
    d = CannonData();
    // Elements are counted from 1 in the message, so "x" at index 2 is element 3.
    d.cannonFreq = "6,5,x,3,2,1";
    EXPECT_EQ(MapDataList::AnalysicCanonData(d),
              "key \"Level.@cannonFreq\": malformed integer \"x\" (element 3 of \"6,5,x,3,2,1\")");
}

TEST(MapDataListParsers, AnalysicRandomData) {
    MapData d;
    d.randomBlueChance = "1,0,1";
    d.randomRedChance = "0,0,1";
    d.randomYellowChance = d.randomGreenChance = d.randomPurpleChance = "0,0,0";
    // With two rows, the third elements of the other lists go unread, although blue and red both
    // have a 1 there. Row 0 gets blue and pink, and row 1 has no colour on.
    d.randomPinkChance = "1,0";  // two rows: the pink list decides
    ASSERT_EQ(MapDataList::AnalysicRandomData(d), "");
    ASSERT_EQ(d.randomlist.size(), 2u);
    EXPECT_EQ(Ints(d.randomlist[0]), (std::vector<int>{0, 70}));
    EXPECT_TRUE(d.randomlist[1].arrays.empty());

    // Now four rows are needed and the other lists have three elements. Too many elements are
    // ignored, too few are a fault, and blue is the one named.
    d.randomPinkChance = "0,0,0,0";
    EXPECT_THAT(MapDataList::AnalysicRandomData(d),
                HasSubstr("key \"Level.@randomBlueChance\": 3 elements in \"1,0,1\", 4 needed"));
}

TEST(MapDataListParsers, SplitSuiType) {
    MapData d;
    ASSERT_EQ(MapDataList::splitSuiType(d, "2,45"), "");
    EXPECT_THAT(d.suiTypes, ElementsAre(2, 45));
    // The call replaces the earlier 2 and 45 instead of adding to them, so the same MapData can be
    // parsed again.
    ASSERT_EQ(MapDataList::splitSuiType(d, ""), "");  // no booster offered
    EXPECT_TRUE(d.suiTypes.empty());
    EXPECT_EQ(MapDataList::splitSuiType(d, "2, 45"),
              "key \"Level.@suiType\": malformed integer \" 45\" (element 2 of \"2, 45\")");
    // Only a wholly empty text means an empty list. After a trailing comma there is one more
    // element, and an empty element is malformed. Spaces are not trimmed either, as the case
    // before shows.
    EXPECT_EQ(MapDataList::splitSuiType(d, "2,"),
              "key \"Level.@suiType\": malformed integer \"\" (element 2 of \"2,\")");
}

}  // namespace
