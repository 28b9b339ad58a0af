// Reading a script: one command a line, bad lines named and skipped.
#include <gtest/gtest.h>

#include <sstream>

#include "run/ScriptCommands.hpp"

namespace {

using Kind = ScriptCommand::Kind;

TEST(ScriptCommands, ReadsEveryCommand) {
    // Eight lines with one blank make seven commands. The swap line has spaces around it and a
    // carriage return at the end, as a file from Windows would, and must still be read.
    std::istringstream in(
        "{\"shoot\": 75.5}\n"
        "\n"
        "  {\"swap\": true}  \r\n"
        "{\"lantern\": \"red\"}\n"
        "{\"booster\": \"RainbowBubble\"}\n"
        "{\"wait\": 1.25}\n"
        "{\"accept\": \"extra\"}\n"
        "{\"decline\": true}\n");
    const ParsedScript s = ParseScript(in);
    EXPECT_TRUE(s.errors.empty());
    ASSERT_EQ(s.commands.size(), 7u);
    EXPECT_EQ(s.commands[0].kind, Kind::Shoot);
    EXPECT_FLOAT_EQ(s.commands[0].degrees, 75.5f);
    EXPECT_EQ(s.commands[1].kind, Kind::Swap);
    EXPECT_EQ(s.commands[1].line, 3);  // blank lines still count
    EXPECT_EQ(s.commands[2].kind, Kind::Lantern);
    EXPECT_EQ(s.commands[2].name, "red");
    EXPECT_EQ(s.commands[3].kind, Kind::Booster);
    EXPECT_EQ(s.commands[3].name, "RainbowBubble");
    EXPECT_EQ(s.commands[4].kind, Kind::Wait);
    EXPECT_DOUBLE_EQ(s.commands[4].seconds, 1.25);
    EXPECT_EQ(s.commands[5].kind, Kind::Accept);
    EXPECT_EQ(s.commands[6].kind, Kind::Decline);
}

TEST(ScriptCommands, NamesTheBadLineAndGoesOn) {
    // Each line has its own fault: a value of the wrong type or out of range, broken JSON,
    // something other than an object, two commands at once, an unknown name or an unknown command.
    // Flags such as swap take true alone, so 1 and false are refused.
    const char* bad[] = {
        "{\"shoot\": \"up\"}",          "{\"shoot\": 90",   "[90]",
        "{\"shoot\": 90, \"wait\": 1}", "{\"swap\": 1}",    "{\"lantern\": \"pink\"}",
        "{\"booster\": \"\"}",          "{\"wait\": -1}",   "{\"accept\": \"coins\"}",
        "{\"decline\": false}",         "{\"jump\": true}", "shoot 90",
    };
    for (const char* line : bad) {
        // The result holds either a command or an error text. The 7 is handed in just to see it
        // come back in the message, and the ASSERT guards std::get, which throws on the wrong
        // alternative.
        auto parsed = ParseScriptLine(line, 7);
        ASSERT_TRUE(std::holds_alternative<std::string>(parsed)) << line;
        EXPECT_EQ(std::get<std::string>(parsed).rfind("script line 7: ", 0), 0u) << line;
    }
    std::istringstream in("{\"shoot\": 80}\nnot json\n{\"shoot\": 100}\n");
    const ParsedScript s = ParseScript(in);
    ASSERT_EQ(s.errors.size(), 1u);
    EXPECT_NE(s.errors[0].find("script line 2"), std::string::npos);
    ASSERT_EQ(s.commands.size(), 2u);
    // The second command kept is the third line of the script, so reading went on after the bad
    // one.
    EXPECT_FLOAT_EQ(s.commands[1].degrees, 100);
}

}  // namespace
