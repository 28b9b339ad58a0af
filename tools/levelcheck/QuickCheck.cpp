/*
 * Plays the listed levels a few times each and prints those that fail to run or are not won. Jobs
 * go to the pool in one list, and a result is matched to its job by index before it is tallied
 * under its level. Returns 0 when no level is reported, and 1 otherwise or when the scratch folder
 * cannot be made.
 */
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "levelcheck/BatchStats.hpp"
#include "levelcheck/Checks.hpp"
#include "levelcheck/RunPool.hpp"
#include "levelcheck/ScratchFolder.hpp"

namespace levelcheck {

namespace {

std::string WhyFailed(const BatchStats& s) {
    // Failures are named first, because a level with a failed run is reported even if it was also
    // won.
    if (s.failures > 0) return "does not run: " + s.firstFailure;
    return "not won in " + std::to_string(s.runs) + " runs (" + std::to_string(s.losses) +
           " lost, " + std::to_string(s.timeouts) + " timed out)";
}

}  // namespace

int QuickCheck(const CheckOptions& o) {
    ScratchFolder scratch;
    std::string error;
    if (!scratch.Create(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::vector<RunJob> jobs;
    for (int level : o.levels)
        for (int run = 0; run < o.runs; ++run) jobs.push_back({level, SeedOf(level, run), o.data});
    PoolSettings pool;
    pool.game = o.game;
    pool.scratch = scratch.path();
    pool.threads = o.jobs;
    pool.wallSeconds = o.wallSeconds;
    // One win is enough here, so further runs of that level can be left out; results not marked as
    // played are skipped in the tally.
    pool.stopLevelAtFirstWin = true;
    pool.botSkill = o.Skill();
    pool.label = "quick";
    const std::vector<JobResult> results = PlayAll(jobs, pool);

    std::map<int, BatchStats> tallies;
    for (size_t i = 0; i < jobs.size(); ++i)
        if (results[i].played) tallies[jobs[i].level].Add(results[i].run);
    std::string failed;
    for (const auto& [level, t] : tallies) {
        if (t.wins > 0 && t.failures == 0) continue;
        std::printf("level %d: %s\n", level, WhyFailed(t).c_str());
        failed += (failed.empty() ? "" : ", ") + std::to_string(level);
    }
    const int levels = static_cast<int>(o.levels.size());
    if (failed.empty()) {
        std::printf("quick check: all %d levels load and are won by the %s bot\n", levels,
                    o.Skill().c_str());
        return 0;
    }
    std::printf("quick check failed for levels %s\n", failed.c_str());
    return 1;
}

}  // namespace levelcheck
