#pragma once
// Plays many runs at once on worker threads, each playing one game at a
// time in this process (or, given a game binary, in a process of its own),
// and a progress line on stderr for every ten levels done.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "levelcheck/RunResult.hpp"

namespace levelcheck {

struct RunJob final {
    int level = 1;
    uint64_t seed = 0;
    std::filesystem::path data;
};

struct PoolSettings final {
    std::filesystem::path game;     // empty: the games play in this process
    std::filesystem::path scratch;  // where each run's fresh store lives while it plays
    int threads = 1;
    std::string botSkill = "expert";  // the bot's profile in every run
    double wallSeconds = 60;
    bool stopLevelAtFirstWin = false;  // the quick check: one win is all a level needs
    std::string label;                 // names the batch in the progress lines
};

struct JobResult final {
    bool played = false;  // false: skipped, its level was already won
    RunResult run;
};

// The seed of run `run` (0 on) of a level: level × 1000 + run.
uint64_t SeedOf(int level, int run);

// Results in the order of `jobs`. Jobs of one level should lie together, in
// run order, for the progress and the quick check to mean what they say.
std::vector<JobResult> PlayAll(const std::vector<RunJob>& jobs, const PoolSettings& settings);

}  // namespace levelcheck
