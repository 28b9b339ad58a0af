#pragma once
// Plays one level once in a process of its own (a game binary given with
// --game): spawns the game headless with the bot, reads its event lines
// from a pipe while it runs, and kills it at a wall-time limit.
#include <cstdint>
#include <filesystem>
#include <string>

#include "levelcheck/RunResult.hpp"

namespace levelcheck {

struct RunRequest final {
    std::filesystem::path game;   // the hatchpop binary (or a stand-in); empty: in process
    std::filesystem::path data;   // the data folder to play
    std::filesystem::path prefs;  // a store file no other run uses; removed afterwards
    int level = 1;
    uint64_t seed = 0;
    std::string botSkill = "expert";  // the bot's profile (--bot-skill)
    double wallSeconds = 60;  // past this the run is killed and counts as a timeout
};

RunResult PlayOnce(const RunRequest& request);

// Removes a run's store file and the files the store keeps beside it.
void RemoveRunStore(const std::filesystem::path& prefs);

}  // namespace levelcheck
