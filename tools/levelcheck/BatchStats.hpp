#pragma once
// What one level's batch of runs says: wins, scores and shots.
#include <string>
#include <vector>

#include "levelcheck/RunResult.hpp"

namespace levelcheck {

struct BatchStats final {
    int runs = 0, wins = 0, losses = 0, timeouts = 0, failures = 0;
    std::vector<int> winningScores;
    std::vector<int> shotsNeeded;    // of each win: shots at the start less those left
    std::vector<int> shotsUsedWins;  // "shot" events of each win
    std::vector<int> secondsWins;    // game seconds of each win, whole
    std::string firstFailure;        // "seed S: why" of the first failed run
    std::string firstTimeout;        // and of the first that timed out

    double WinRate() const { return runs > 0 ? double(wins) / runs : 0.0; }
    void Add(const RunResult& run);
};

}  // namespace levelcheck
