#pragma once
// The checker's command line.
#include <filesystem>
#include <string>
#include <vector>

#include "leveldata/MapDataList.hpp"

namespace levelcheck {

inline std::vector<int> AllLevels() {
    std::vector<int> levels;
    for (int level = 1; level <= MapDataList::LEVEL_COUNT; ++level) levels.push_back(level);
    return levels;
}

struct CheckOptions final {
    std::filesystem::path game;  // --game: a binary to run each game in; empty: in process
    std::filesystem::path data = "assets/mapdata";  // --data
    int runs = 200;                                 // --runs: seeds per level
    std::vector<int> levels = AllLevels();          // --levels: in order, each once
    int jobs = 1;                                   // --jobs; default: every core
    bool write = false;                             // --write: tuned values into the level files
    std::filesystem::path report = "docs/levels";   // --report
    bool quick = false;                             // --quick: loads and wins at least once
    bool tune = true;                               // --no-tune: play the files as they are
    int rounds = 6;                                 // --rounds: re-check rounds at most
    double wallSeconds = 60;                        // --run-timeout: wall seconds for one run
    // --bot-skill: the bot profile that plays; empty: the person for the
    // full check (the levels are tuned for people), the expert for the
    // quick one (every level can be won).
    std::string botSkill;
    // --compare-skill: played on the final files beside it for the report; "none": not.
    std::string compareSkill = "expert";

    std::string Skill() const { return !botSkill.empty() ? botSkill : quick ? "expert" : "person"; }
    bool Compares() const { return compareSkill != "none" && compareSkill != Skill(); }
};

// Seeds a quick check may try per level, unless --runs says otherwise; a
// level stops at its first win, so most take one or two. A level the bot
// wins 30 % of the time (the curve allows it) loses 5 seeds in a row one
// time in six, 20 seeds less than once in a thousand.
constexpr int kQuickRuns = 20;

// Fills `options` from the command line. Returns -1 to go on, or the exit
// code to end with (0 after --help, non-zero for a bad command line).
int ParseCheckOptions(int argc, char** argv, CheckOptions& options);

}  // namespace levelcheck
