// The bot's two profiles in whole games. The expert decides exactly as it
// did before there were profiles: its aims and ends on thirty games of the
// frozen first thirty levels were recorded from the bot of that time and
// must come out the same. The person plays the same game for the same seed,
// and plays it otherwise than the expert does.
#include <gtest/gtest.h>

#include <fstream>

#include "run/RunHelpers.hpp"

namespace {

namespace fs = std::filesystem;

fs::path FrozenLevels() { return fs::path(HATCHPOP_TEST_DATA) / "replays" / "data"; }

apptest::Run Bot(int level, uint64_t seed, const std::string& skill) {
    HeadlessOptions o;
    o.dataFolder = FrozenLevels();
    o.level = level;
    o.seed = seed;
    o.bot = true;
    o.botSkill = skill;
    o.timeLimitSeconds = 900;
    return apptest::RunLevel(o);
}

std::vector<nlohmann::json> AimsAndEnd(const apptest::Run& run) {
    std::vector<nlohmann::json> out;
    for (const nlohmann::json& e : run.events)
        if (e["event"] == "aim" || e["event"] == "end") out.push_back(e);
    return out;
}

TEST(BotSkill, TheExpertDecidesAsTheBotBeforeProfilesDid) {
    std::ifstream in(fs::path(HATCHPOP_TEST_DATA) / "bot" / "expert_choices.jsonl");
    int games = 0;
    for (std::string line; std::getline(in, line);) {
        const nlohmann::json record = nlohmann::json::parse(line);
        const int level = record["level"];
        const uint64_t seed = record["seed"];
        const std::vector<nlohmann::json> got = AimsAndEnd(Bot(level, seed, "expert"));
        const nlohmann::json& kept = record["lines"];
        ASSERT_EQ(got.size(), kept.size()) << "level " << level << " seed " << seed;
        for (size_t i = 0; i < got.size(); ++i) {
            // Keys added to the aim line since (what the hand did) are not
            // in the record; every key that is must match.
            const nlohmann::json want = nlohmann::json::parse(kept[i].get<std::string>());
            for (const auto& [key, value] : want.items())
                EXPECT_EQ(got[i][key], value)
                    << "level " << level << " seed " << seed << " line " << i << " key " << key;
        }
        ++games;
    }
    EXPECT_EQ(games, 30);
}

TEST(BotSkill, ThePersonPlaysTheSameGameForTheSameSeed) {
    for (const auto& [level, seed] : {std::pair{12, 5u}, std::pair{27, 9u}}) {
        const apptest::Run first = Bot(level, seed, "person");
        const apptest::Run again = Bot(level, seed, "person");
        ASSERT_EQ(first.result.exitCode, 0) << level << ": " << first.result.message;
        EXPECT_EQ(first.text, again.text) << "level " << level;
        EXPECT_TRUE(first.Named("error").empty()) << level;
    }
}

TEST(BotSkill, ThePersonsHandTakesItsAimsOffAndItsGameDiffersFromTheExperts) {
    const apptest::Run person = Bot(27, 9, "person");
    const apptest::Run expert = Bot(27, 9, "expert");
    int off = 0, aims = 0;
    for (const nlohmann::json& aim : person.Named("aim")) {
        ++aims;
        const double by = aim["aimed"].get<double>() - aim["angle"].get<double>();
        EXPECT_LE(std::abs(by), 3.5 * 1.5) << aim.dump();
        off += by != 0 ? 1 : 0;
    }
    ASSERT_GT(aims, 3);
    EXPECT_GT(off, aims / 2);
    for (const nlohmann::json& aim : expert.Named("aim")) EXPECT_EQ(aim["aimed"], aim["angle"]);
    EXPECT_NE(AimsAndEnd(person), AimsAndEnd(expert));
}

TEST(BotSkill, AnUnknownProfileIsRefused) {
    HeadlessOptions o;
    o.dataFolder = FrozenLevels();
    o.level = 1;
    o.bot = true;
    o.botSkill = "champion";
    const apptest::Run run = apptest::RunLevel(o);
    EXPECT_EQ(run.result.exitCode, 2);
    EXPECT_NE(run.result.message.find("champion"), std::string::npos) << run.result.message;
}

}  // namespace
