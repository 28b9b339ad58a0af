// Values that parse but mean nothing the game can play are refused, each
// with the file, the key path and the bad text; values at the very edge of
// what the game can play load. Every message is valid UTF-8.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <string>
#include <vector>

#include "LogCapture.hpp"
#include "TempFolder.hpp"
#include "Utf8.hpp"
#include "leveldata/MapDataList.hpp"
#include "leveldata/SafeText.hpp"

namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;

// Root of the good fixtures. Each case below starts from one of these files and changes one piece
// of text, so a refusal can be put down to that change alone.
const fs::path kBasic = fs::path(HATCHPOP_TEST_DATA) / "leveldata" / "basic";

// A level with four bubbles in row 0: Bubble[0] to Bubble[3] at (0..3, 0).
std::string BaseLevel() {
    return TempFolder::Read(kBasic / "levels/json/Level_1_2.json");
}

// Works on the raw text, not on parsed JSON, which is what lets a case build input a JSON writer
// would not produce, such as a key given twice. Only the first occurrence of `from` changes, so
// `from` must be long enough to hit the intended place.
std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    // A missing `from` fails the test here but does not stop it: the text comes back unchanged.
    // Without this check, an edited fixture would turn a refusal case into a plain load of the
    // good level, with a confusing failure further on.
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The level with one more bubble in front of the others: it is Bubble[0].
std::string WithBubble(const std::string& type, const std::string& sub, const std::string& x,
                       const std::string& y, const std::string& inner) {
    // The arguments are pasted between quotes without escaping, and the new entry ends in a comma,
    // so the fixture's list must hold at least one bubble. The fixture's own bubbles move up by
    // one: a new bubble at (1, 0) is Bubble[0] and clashes with the old Bubble[1], which is now
    // Bubble[2].
    return Replaced(BaseLevel(), "\"Bubble\": [",
                    "\"Bubble\": [{\"@typeID\": \"" + type + "\", \"@normalBubbleSubType\": \"" +
                        sub + "\", \"@grid_x\": \"" + x + "\", \"@grid_y\": \"" + y +
                        "\", \"@dataValue\": \"" + inner + "\"},");
}

std::string LevelWith(const std::string& from, const std::string& to) {
    return Replaced(BaseLevel(), from, to);
}

// One broken document and what its refusal must say. The level and the tutorial tests both use it.
struct Refused {
    const char* name;
    std::string text;
    // Every piece must occur in the message, in no set order. Splitting the text into pieces
    // leaves the words between them free to change.
    std::vector<std::string> mentioned;
};

// Cells, identifiers, shots, rates and gifts each get values just past a limit and, in places, far
// past it. Keys and bubbles count from 0 in the messages (Bubble[0]), while list elements, gift
// sections and gift entries count from 1 (element 3 of "3,2,3").
TEST(LevelBounds, ValuesOutsideTheirMeaningAreRefusedWithKeyAndText) {
    // The level starts with ten shots more than @remainingBubble says: -10 gives none and is
    // refused, -9 gives one. 2147483638 plus 10 is 2147483648, one more than an int holds, so the
    // range has to be checked before the sum. The list cases lean on the fixture's sizes: 13
    // random elements become 14, and four gift sections become five.
    const Refused cases[] = {
        // Cells.
        {"a row past the highest",
         WithBubble("1", "0", "4", "100", "-1"),
         {"key \"Level.Bubble[0].@grid_y\": \"100\" is out of range: 0 to 99"}},
        {"a row that would overflow",
         WithBubble("1", "0", "4", "2147483647", "-1"),
         {"\"Level.Bubble[0].@grid_y\": \"2147483647\" is out of range"}},
        {"a row below the lowest",
         WithBubble("1", "0", "4", "-1", "-1"),
         {"\"Level.Bubble[0].@grid_y\": \"-1\" is out of range"}},
        {"a million rows below",
         WithBubble("1", "0", "4", "-1000000", "-1"),
         {"\"Level.Bubble[0].@grid_y\": \"-1000000\" is out of range"}},
        {"a column past the walls",
         WithBubble("1", "0", "12", "2", "-1"),
         {"key \"Level.Bubble[0].@grid_x\": \"12\" is out of range: 0 to 11"}},
        {"a negative column",
         WithBubble("1", "0", "-1", "2", "-1"),
         {"\"Level.Bubble[0].@grid_x\": \"-1\" is out of range"}},
        {"two bubbles in one cell",
         WithBubble("1", "0", "1", "0", "-1"),
         {"\"Level.Bubble[2]\": cell (1, 0) already holds Level.Bubble[0]"}},
        // Identifiers.
        {"a type without a picture",
         WithBubble("14", "0", "4", "2", "-1"),
         {"key \"Level.Bubble[0].@typeID\": \"14\" is not a bubble type"}},
        {"a negative type", WithBubble("-1", "0", "4", "2", "-1"), {"\"-1\" is not a bubble type"}},
        {"a figure that is none",
         WithBubble("1", "3", "4", "2", "-1"),
         {"key \"Level.Bubble[0].@normalBubbleSubType\": \"3\" is not 0 or a figure"}},
        {"an inner colour that is none",
         WithBubble("12", "0", "4", "2", "4"),
         {"key \"Level.Bubble[0].@dataValue\": \"4\" is not -1 or a colour"}},
        {"a key twice in a bubble",
         Replaced(BaseLevel(), "\"@typeID\": \"3\",", "\"@typeID\": \"3\", \"@typeID\": \"2\","),
         {"key \"Level.Bubble[1].@typeID\" appears more than once"}},
        {"a booster code that is none",
         LevelWith("\"@suiType\": \"3\"", "\"@suiType\": \"4\""),
         {"key \"Level.@suiType\": \"4\" (element 1 of \"4\") is not a booster code"}},
        {"a booster twice",
         LevelWith("\"@suiType\": \"3\"", "\"@suiType\": \"3,2,3\""),
         {"\"3\" (element 3 of \"3,2,3\") is listed before"}},
        // Shots and scores.
        {"no shot at the start",
         LevelWith("\"@remainingBubble\": \"18\"", "\"@remainingBubble\": \"-10\""),
         {"key \"Level.@remainingBubble\": \"-10\" is out of range: -9 to 990"}},
        {"shots that would overflow",
         LevelWith("\"@remainingBubble\": \"18\"", "\"@remainingBubble\": \"2147483638\""),
         {"\"Level.@remainingBubble\": \"2147483638\" is out of range"}},
        {"a falling star score",
         LevelWith("\"@star2\": \"1600\"", "\"@star2\": \"700\""),
         {"key \"Level.@star2\": \"700\" is below \"@star1\" (\"800\")"}},
        {"a negative star score",
         LevelWith("\"@star1\": \"800\"", "\"@star1\": \"-5\""),
         {"key \"Level.@star1\": \"-5\" is out of range"}},
        {"a key twice in the level",
         LevelWith("\"@star2\": \"1600\",", "\"@star2\": \"1600\", \"@star2\": \"1700\","),
         {"key \"Level.@star2\" appears more than once"}},
        // Rates and switches.
        {"a huge fill rate",
         LevelWith("\"@bombFill\": \"0.1\"", "\"@bombFill\": \"1e30\""),
         {"key \"Level.@bombFill\": \"1e30\" is out of range: 0 to 1"}},
        {"a negative fill rate",
         LevelWith("\"@fireFill\": \"0.1\"", "\"@fireFill\": \"-5\""),
         {"key \"Level.@fireFill\": \"-5\" is out of range"}},
        {"a switch that is not a number",
         LevelWith("\"@cannonBlueChance\": \"0,0,0,0,0,0\"",
                   "\"@cannonBlueChance\": \"0,0,NaN,0,0,0\""),
         {"key \"Level.@cannonBlueChance\": \"NaN\" (element 3 of \"0,0,NaN,0,0,0\") is not a "
          "switch"}},
        {"an empty switch",
         LevelWith("\"@randomRedChance\": \"1,", "\"@randomRedChance\": \",1,"),
         {"key \"Level.@randomRedChance\": \"\" (element 1 of"}},
        {"a switch of 00",
         LevelWith("\"@cannonRedChance\": \"0,0,0,0,0,0\"",
                   "\"@cannonRedChance\": \"0,0,0,0,0,00\""),
         {"\"00\" (element 6 of \"0,0,0,0,0,00\") is not a switch"}},
        {"a cannon waiting forever",
         LevelWith("\"@cannonFreq\": \"0,0,0,0,0,0\"", "\"@cannonFreq\": \"0,0,0,5000,0,0\""),
         {"key \"Level.@cannonFreq\": \"5000\" (element 4 of \"0,0,0,5000,0,0\") is out of range: "
          "0 to 1000"}},
        {"more random rows than placeholders",
         LevelWith("\"@randomPinkChance\": \"0,", "\"@randomPinkChance\": \"0,0,"),
         {"key \"Level.@randomPinkChance\": 14 elements", "at most 13"}},
        // The gift table.
        {"a gift entry that is not one",
         LevelWith("\"@giftBubbleDatabase\": \"0|-1|1,", "\"@giftBubbleDatabase\": \"0|x|1,"),
         {"key \"Level.@giftBubbleDatabase\": entry 1 of section 1 (\"0|x|1\") is not "
          "first|second|switch"}},
        {"five gift sections",
         LevelWith("\"@giftBubbleDatabase\": \"", "\"@giftBubbleDatabase\": \"1|-1|1:"),
         {"5 sections in", "at most 4 (gifts 65 to 68)"}},
        {"a gift switch of 2",
         LevelWith("\"@giftBubbleDatabase\": \"0|-1|1,", "\"@giftBubbleDatabase\": \"0|-1|2,"),
         {"entry 1 of section 1 (\"0|-1|2\"): the switch is \"2\""}},
        {"a gift of a type without a picture",
         LevelWith("\"@giftBubbleDatabase\": \"0|-1|1,", "\"@giftBubbleDatabase\": \"14|-1|1,"),
         {"entry 1 of section 1 (\"14|-1|1\") is neither"}},
        {"a gift figure that is none",
         LevelWith("\"@giftBubbleDatabase\": \"0|-1|1,", "\"@giftBubbleDatabase\": \"3|1|1,"),
         {"entry 1 of section 1 (\"3|1|1\") is neither"}},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        // A new list for each case, so the emptiness check below cannot be upset by what an
        // earlier case left behind.
        MapDataList list;
        LoadResult r = list.LoadLevelDocument(c.text, "levels/json/Level_1_2.json");
        EXPECT_FALSE(r.ok);
        // A refusal must leave nothing behind: a level that fails at its last key may not stay in
        // the list half read.
        EXPECT_TRUE(list.mapDataList.empty());
        EXPECT_THAT(r.message, HasSubstr("levels/json/Level_1_2.json: "));
        for (const std::string& part : c.mentioned) EXPECT_THAT(r.message, HasSubstr(part));
        EXPECT_TRUE(IsValidUtf8(r.message));
    }
}

// The other side of the limits above. If a range is tightened by one, a case here fails; if it is
// loosened by one, a case in the refusal test does. Change both tests together when a limit moves.
TEST(LevelBounds, ValuesAtTheEdgeLoad) {
    struct Accepted {
        const char* name;
        std::string text;
    };
    // The "no bubbles" case closes the Bubble list at once and hands the old entries to a key
    // named Unread, which keeps the JSON well formed and also shows that an unknown key does not
    // refuse a level. Equal star scores work because @star1 is 800 in the fixture.
    const Accepted cases[] = {
        {"the highest row", WithBubble("1", "51", "4", "99", "-1")},
        {"column 11 of an even row", WithBubble("1", "0", "11", "2", "-1")},
        // The board builds it, half a column further right, against the wall.
        {"column 11 of a shifted row", WithBubble("1", "0", "11", "1", "-1")},
        {"a random placeholder with a random inner colour", WithBubble("27", "0", "4", "2", "28")},
        {"one shot at the start",
         LevelWith("\"@remainingBubble\": \"18\"", "\"@remainingBubble\": \"-9\"")},
        {"the most shots",
         LevelWith("\"@remainingBubble\": \"18\"", "\"@remainingBubble\": \"990\"")},
        {"equal star scores", LevelWith("\"@star2\": \"1600\"", "\"@star2\": \"800\"")},
        {"a fill rate of 1", LevelWith("\"@bombFill\": \"0.1\"", "\"@bombFill\": \"1\"")},
        {"no bubbles", LevelWith("\"Bubble\": [", "\"Bubble\": [], \"Unread\": [")},
        {"an empty gift table",
         LevelWith("\"@giftBubbleDatabase\": \"0|-1|1,1|-1|0:2|-1|1:51|0|1:3|-1|0\"",
                   "\"@giftBubbleDatabase\": \"\"")},
        {"a byte-order mark", "\xef\xbb\xbf" + BaseLevel()},
    };
    for (const Accepted& c : cases) {
        SCOPED_TRACE(c.name);
        MapDataList list;
        LoadResult r = list.LoadLevelDocument(c.text, "Level_1_2.json");
        EXPECT_TRUE(r.ok) << r.message;
    }
}

// The bad value goes into a number field, so the loader has to quote it in its refusal. The quote
// must stay valid UTF-8, fit on one line and be cut when long.
TEST(LevelBounds, ABadValueIsQuotedShortAndWhole) {
    // 60 two-byte characters: the cut at 80 bytes falls between two of them.
    std::string accents;
    for (int i = 0; i < 60; ++i) accents += "\xc3\xa9";
    const std::string cases[] = {accents, "x" + accents, "\\u0001\\n\\\"", "\\u0085\\u202e"};
    for (const std::string& bad : cases) {
        SCOPED_TRACE(bad);
        MapDataList list;
        LoadResult r = list.LoadLevelDocument(
            LevelWith("\"@bombFill\": \"0.1\"", "\"@bombFill\": \"" + bad + "\""), "Level.json");
        ASSERT_FALSE(r.ok);
        EXPECT_TRUE(IsValidUtf8(r.message)) << r.message;
        EXPECT_EQ(r.message.find('\n'), std::string::npos);
        EXPECT_EQ(r.message.find('\x01'), std::string::npos);
    }
    MapDataList list;
    EXPECT_THAT(list.LoadLevelDocument(
                        LevelWith("\"@bombFill\": \"0.1\"", "\"@bombFill\": \"\\u0001\\n\\\"\""),
                        "Level.json")
                    .message,
                HasSubstr("malformed number \"\\x01\\n\\\"\""));
    const std::string cut = list.LoadLevelDocument(LevelWith("\"@bombFill\": \"0.1\"",
                                                             "\"@bombFill\": \"x" + accents + "\""),
                                                   "Level.json")
                                .message;
    // The "x" and 39 whole characters make 1 + 78 = 79 bytes. The 40th character would end at byte
    // 81, so it is dropped whole and the quote stops one byte short of the limit. The dots stand
    // outside the closing quote, so they can't be taken for part of the value.
    EXPECT_THAT(cut, HasSubstr("\"x" + accents.substr(0, 78) + "\"..."));
}

TEST(LevelBounds, TutorialValuesOutsideTheirMeaningAreRefused) {
    const std::string base = TempFolder::Read(kBasic / "TutorialList.json");
    // The indexes in the expected messages depend on the order of the fixture, since only the
    // first match is replaced: the first "@direction" belongs to an arrow of Tutorial[1], and
    // "Swap" is the text of Tutorial[2].
    auto with = [&](const std::string& from, const std::string& to) {
        return Replaced(base, from, to);
    };
    const Refused cases[] = {
        {"a moment that is none",
         with("\"@tutorialAppear\": \"0\"", "\"@tutorialAppear\": \"-999999\""),
         {"key \"TutorialList.Tutorial[0].@tutorialAppear\": \"-999999\" is not a moment"}},
        {"a dismissal that is none",
         with("\"@dismissMethod\": \"1\"", "\"@dismissMethod\": \"3\""),
         {"key \"TutorialList.Tutorial[0].@dismissMethod\": \"3\" is not a way to dismiss"}},
        {"world 24",
         with("\"@world\": \"1\"", "\"@world\": \"24\""),
         {"key \"TutorialList.Tutorial[0].@world\": \"24\" is out of range: 1 to 23"}},
        {"level 11 of a world",
         with("\"@level\": \"1\"", "\"@level\": \"11\""),
         {"key \"TutorialList.Tutorial[0].@level\": \"11\" is out of range: 1 to 10"}},
        {"far off the screen",
         with("\"@xloc\": \"0.5\"", "\"@xloc\": \"1e6\""),
         {"key \"TutorialList.Tutorial[0].@xloc\": \"1e6\" is out of range: -100 to 100"}},
        {"an arrow pointing nowhere",
         with("\"@direction\": \"1\"", "\"@direction\": \"4\""),
         {"key \"TutorialList.Tutorial[1].TutorialArrow[0].@direction\": \"4\" is out of range: "
          "0 to 3"}},
        {"a key twice in an arrow",
         with("\"@direction\": \"1\",", "\"@direction\": \"1\", \"@direction\": \"2\","),
         {"key \"TutorialList.Tutorial[1].TutorialArrow[0].@direction\" appears more than once"}},
        {"a key twice in a tutorial",
         with("\"@text\": \"Swap\",", "\"@text\": \"Swap\", \"@text\": \"Tap\","),
         {"key \"TutorialList.Tutorial[2].@text\" appears more than once"}},
    };
    for (const Refused& c : cases) {
        SCOPED_TRACE(c.name);
        MapDataList list;
        LoadResult r = list.LoadTutorialDocument(c.text, "TutorialList.json");
        EXPECT_FALSE(r.ok);
        // As with levels, one bad tutorial refuses the whole document: the good ones around it are
        // not kept.
        EXPECT_TRUE(list.lstTutorial.empty());
        EXPECT_THAT(r.message, HasSubstr("TutorialList.json: "));
        for (const std::string& part : c.mentioned) EXPECT_THAT(r.message, HasSubstr(part));
    }
}

// LoadAll meets a good level 1, an unusable level 2 and a good level 3. It must stop at level 2,
// name it, and keep only what came before.
TEST(LevelBounds, FilesThatAreNoLevelFileAreNamedAndNeverRead) {
    TempFolder folder;
    const fs::path level1 = kBasic / "levels/json/Level_1_1.json";
    struct Case {
        const char* name;
        // A plain function pointer, so the lambdas can capture nothing and get the path as their
        // argument. They must return void for ASSERT_EQ to compile, and a failed ASSERT_EQ leaves
        // only the lambda, not the test.
        void (*make)(const fs::path&);
        const char* said;
    };
    const Case cases[] = {
        {"a folder", [](const fs::path& p) { fs::create_directory(p); }, "is not a plain file"},
        // Opening a pipe to read it would wait for a writer that never comes.
        {"a pipe", [](const fs::path& p) { ASSERT_EQ(mkfifo(p.c_str(), 0600), 0); },
         "is not a plain file"},
        {"a file of 4 MiB and one byte",
         [](const fs::path& p) {
             // The temporary stream is closed at the end of this statement, so the file is
             // complete on disk before it is resized.
             std::ofstream(p) << "{}";
             // Growing the file fills it with zero bytes. 4 << 20 is 4194304, the largest size
             // allowed, so the extra byte makes it the smallest file that is too big.
             fs::resize_file(p, (4u << 20) + 1);
         },
         "is 4194305 bytes, more than the 4194304 a data file may have"},
        {"UTF-16",
         [](const fs::path& p) { std::ofstream(p, std::ios::binary) << "\xff\xfe{\0}\0"; },
         "is UTF-16 or UTF-32"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left a folder, pipe or file at level 2's path, and create_directory or
        // mkfifo would not make a new one over it.
        fs::remove_all(folder.path() / "levels");
        // The good levels go in first, because what `make` creates for level 2 needs the levels
        // folder, just removed, to exist again.
        folder.Copy(level1, MapDataList::LevelFilePath(1));
        folder.Copy(level1, MapDataList::LevelFilePath(3));
        c.make(folder.path() / MapDataList::LevelFilePath(2));
        folder.Copy(kBasic / "TutorialList.json", "TutorialList.json");
        LogCapture log;
        MapDataList list;
        list.dataFolder = folder.path();
        LoadResult r = list.LoadAll();
        EXPECT_FALSE(r.ok);
        // A file that is there but can't be used must be told apart from one that does not exist.
        EXPECT_FALSE(r.fileMissing);
        EXPECT_EQ(list.mapDataList.size(), 1u);  // the level before stays
        // A good TutorialList.json was copied in, so an empty list shows that loading stopped at
        // the level and did not go on to the tutorials.
        EXPECT_TRUE(list.lstTutorial.empty());
        EXPECT_THAT(r.message, HasSubstr("Level_1_2.json: " + std::string(c.said)));
    }
}

}  // namespace

TEST(SafeText, AnyBytesBecomeValidUtf8WithEscapes) {
    const std::pair<std::string, std::string> cases[] = {
        {"plain \xc3\xa9t\xc3\xa9", "plain \xc3\xa9t\xc3\xa9"},
        {"cut \xc3", "cut \\xc3"},                          // a character missing its end
        {"\xff\xfe", "\\xff\\xfe"},                         // bytes that start nothing
        {"\xc0\xaf", "\\xc0\\xaf"},                         // an overlong slash
        {"\xed\xa0\x80", "\\xed\\xa0\\x80"},                // a surrogate
        {"\xf4\x90\x80\x80", "\\xf4\\x90\\x80\\x80"},       // past U+10FFFF
        {"a\tb\nc\rd\x01\x7f", "a\\tb\\nc\\rd\\x01\\x7f"},  // control characters
        {"\xc2\x85", "\\u0085"},                            // a C1 control
        {std::string("nul\0end", 7), "nul\\x00end"},
    };
    for (const auto& [text, shown] : cases) {
        EXPECT_EQ(leveldata::Printable(text), shown);
        EXPECT_TRUE(IsValidUtf8(leveldata::Quote(text)));
    }
    // Quotes and backslashes inside the value are escaped, so the closing quote of a message can't
    // be mistaken for one in the value.
    EXPECT_EQ(leveldata::Quote("say \"hi\" \\ bye"), "\"say \\\"hi\\\" \\\\ bye\"");
    // With one-byte characters the cut falls at exactly 80, and 81 is the shortest length that
    // shows the dots.
    EXPECT_EQ(leveldata::Quote(std::string(81, 'a')), "\"" + std::string(80, 'a') + "\"...");
}

TEST(SafeText, AFolderNameThatIsNotUtf8IsShownEscaped) {
    MapDataList list;
    // \xc3 opens a two-byte character, but a slash follows it, and \xff starts no character at
    // all. Both bytes must be escaped while the slashes around them stay, so the path in the
    // message can still be read.
    list.dataFolder = "/nonexistent/caf\xc3/\xff";
    LoadResult r = list.LoadData(1);
    EXPECT_FALSE(r.ok);
    EXPECT_TRUE(IsValidUtf8(r.message)) << r.message;
    EXPECT_THAT(r.message, HasSubstr("/nonexistent/caf\\xc3/\\xff/levels/json/Level_1_1.json: "
                                     "file does not exist"));
}
