// Recorded games that must play out exactly as they did when they were
// recorded: bot games and a script over the first thirty levels (a frozen
// copy of them, so that regenerating the shipped levels does not move the
// goal), replayed from their input tapes and compared event for event with
// the lines kept beside them. A change to the rules that alters any of
// these games shows up here; a deliberate one re-records them.
//
// When the lessons came, the games of levels with one changed only where a
// lesson stops play: each kept tape's input was given again with every press
// held while a lesson's pause kept the shots back (same shots, landings and
// pops, later by those frames), and level 5, whose lesson wants the red
// lantern used before the next shot, is a new bot game (`--bot --ads off
// --record`). The lessons' own lines are kept with them. Since the lesson
// on filling a lantern no longer shows when the lesson on using it comes
// with it, level 5's game keeps two lesson lines fewer (its play the same).
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "run/RunHelpers.hpp"

namespace {

namespace fs = std::filesystem;

fs::path Folder() { return fs::path(HATCHPOP_TEST_DATA) / "replays"; }

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The kinds of event a kept game has: those are compared, so that an event
// added later (a sound asked for, a popup) does not make every kept game
// differ, while no line of those kinds may change, appear or go.
std::set<std::string> KindsIn(const std::string& lines) {
    std::set<std::string> kinds;
    std::istringstream in(lines);
    for (std::string line; std::getline(in, line);)
        kinds.insert(nlohmann::json::parse(line)["event"].get<std::string>());
    return kinds;
}

// The run's lines of those kinds. What drove the game (the bot's aims, a
// script's complaints) is never kept: a replay has no reason to repeat it.
std::string LinesOf(const apptest::Run& run, const std::set<std::string>& kinds) {
    std::string out;
    std::istringstream in(run.text);
    size_t i = 0;
    for (std::string line; std::getline(in, line); ++i)
        if (kinds.count(run.events[i]["event"].get<std::string>())) out += line + "\n";
    return out;
}

std::string FirstDifference(const std::string& want, const std::string& got) {
    std::istringstream a(want), b(got);
    std::string la, lb;
    for (int line = 1;; ++line) {
        const bool ha = static_cast<bool>(std::getline(a, la));
        const bool hb = static_cast<bool>(std::getline(b, lb));
        if (!ha && !hb) return "";
        if (la != lb || ha != hb)
            return "line " + std::to_string(line) + "\n  kept: " + (ha ? la : "(none)") +
                   "\n  now:  " + (hb ? lb : "(none)");
    }
}

TEST(GoldenReplays, EveryKeptGamePlaysOutTheSame) {
    apptest::Scratch dir;
    int games = 0;
    for (const auto& entry : fs::directory_iterator(Folder())) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("tape_", 0) != 0) continue;
        const std::string id = name.substr(5, name.size() - 10);
        nlohmann::json tape = nlohmann::json::parse(ReadAll(entry.path()));
        tape["data"] = (Folder() / "data").string();
        HeadlessOptions o;
        o.replayFile = dir.Write(name, tape.dump());
        const apptest::Run run = apptest::RunLevel(o);
        ASSERT_EQ(run.result.exitCode, 0) << id << ": " << run.result.message;
        const std::string kept = ReadAll(Folder() / ("events_" + id + ".jsonl"));
        EXPECT_EQ(FirstDifference(kept, LinesOf(run, KindsIn(kept))), "") << "game " << id;
        ++games;
    }
    EXPECT_GE(games, 10);
}

}  // namespace
