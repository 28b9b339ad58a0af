/*
 * Sorts finished runs into counts by outcome. Only a win adds to the lists, one entry to each, so
 * an index means the same run in all of them.
 */
#include "levelcheck/BatchStats.hpp"

namespace levelcheck {

namespace {

std::string Note(const RunResult& run) {
    return "seed " + std::to_string(run.seed) + ": " + run.message;
}

}  // namespace

void BatchStats::Add(const RunResult& run) {
    ++runs;
    switch (run.outcome) {
        case Outcome::Win:
            ++wins;
            winningScores.push_back(run.score);
            shotsNeeded.push_back(run.ShotsNeeded());
            shotsUsedWins.push_back(run.shotsUsed);
            // Adding a half before the cast rounds to the nearest second: 41.6 becomes 42.
            secondsWins.push_back(static_cast<int>(run.gameTime + 0.5));
            break;
        case Outcome::Lose:
            ++losses;
            break;
        case Outcome::Timeout:
            // Tests the count before raising it, so only the first timeout leaves a note.
            if (timeouts++ == 0) firstTimeout = Note(run);
            break;
        case Outcome::Failed:
            if (failures++ == 0) firstFailure = Note(run);
            break;
    }
}

}  // namespace levelcheck
