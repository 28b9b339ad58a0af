// The culture-independent number, boolean and list parsing of the level files.
#include <gtest/gtest.h>

#include <clocale>
#include <optional>
#include <string>
#include <vector>

#include "leveldata/TextParse.hpp"

namespace {

using leveldata::ParseBool;
using leveldata::ParseFloat;
using leveldata::ParseInt;

TEST(TextParse, Integers) {
    // The whole text has to be the number, so a plus sign, spaces, a fraction, an exponent or a
    // hex prefix give nullopt. Leading zeros stay decimal: 007 is 7. The smallest int is written
    // as a subtraction because the literal 2147483648 does not fit an int.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"0", 0},
        {"12", 12},
        {"-1", -1},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"", std::nullopt},
        {"-", std::nullopt},
        {"+3", std::nullopt},
        {" 3", std::nullopt},
        {"3 ", std::nullopt},
        {"3x", std::nullopt},
        {"3.0", std::nullopt},
        {"1e2", std::nullopt},
        {"0x10", std::nullopt},
        {"2147483648", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseInt(text), expected) << '"' << text << '"';
}

TEST(TextParse, Floats) {
    // The expected values are exact in binary, so equality needs no tolerance. An exponent is
    // accepted here, unlike for integers, but 1e999 is beyond a float and is refused rather than
    // becoming infinity.
    const std::pair<const char*, std::optional<float>> cases[] = {
        {"0.5", 0.5f},           {"1", 1.0f},
        {"-2.25", -2.25f},       {".5", 0.5f},
        {"1e1", 10.0f},          {"0,5", std::nullopt},
        {"", std::nullopt},      {" 1", std::nullopt},
        {"1 ", std::nullopt},    {"+1", std::nullopt},
        {"nan", std::nullopt},   {"inf", std::nullopt},
        {"1e999", std::nullopt},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(ParseFloat(text), expected) << '"' << text << '"';
}

TEST(TextParse, FloatsIgnoreTheLocale) {
    const char* old = std::setlocale(LC_ALL, nullptr);
    // A later setlocale call may overwrite the text behind the returned pointer, so the name is
    // copied before the loop changes the locale.
    std::string saved = old ? old : "C";
    bool set = false;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
        if (std::setlocale(LC_ALL, name)) {
            set = true;
            break;
        }
    if (!set) GTEST_SKIP() << "no locale with a decimal comma installed";
    EXPECT_EQ(ParseFloat("0.5"), 0.5f);
    EXPECT_EQ(ParseFloat("0,5"), std::nullopt);
    // The locale belongs to the whole process and would otherwise leak into the tests that follow.
    std::setlocale(LC_ALL, saved.c_str());
}

TEST(TextParse, Booleans) {
    for (const char* t : {"true", "TRUE", "True", "tRuE"}) EXPECT_EQ(ParseBool(t), true) << t;
    for (const char* f : {"false", "FALSE", "False"}) EXPECT_EQ(ParseBool(f), false) << f;
    for (const char* bad : {"", "yes", "1", "0", " true", "truee"})
        EXPECT_EQ(ParseBool(bad), std::nullopt) << bad;
}

TEST(TextParse, SwitchesAndSplitting) {
    EXPECT_FALSE(leveldata::IsSwitchOn("0"));
    // Just the exact text 0 means off here; 00, a padded 0 and the empty text count as on.
    for (const char* on : {"1", "00", "2", "", " 0"}) EXPECT_TRUE(leveldata::IsSwitchOn(on)) << on;

    std::vector<std::string_view> parts;
    leveldata::SplitAtCommas("2,45", parts);
    EXPECT_EQ(parts, (std::vector<std::string_view>{"2", "45"}));
    // The vector still holds two parts from the call before, so this also shows that old contents
    // are replaced. Empty text gives one empty part, and two commas give three parts.
    leveldata::SplitAtCommas("", parts);
    EXPECT_EQ(parts, (std::vector<std::string_view>{""}));
    leveldata::SplitAtCommas(",1,", parts);
    EXPECT_EQ(parts, (std::vector<std::string_view>{"", "1", ""}));
}

}  // namespace
