/*
 * Worker threads draw job indices from one atomic counter, play each job and write its result into
 * that job's own slot, so the results keep the order of the jobs however the threads interleave.
 * The threads also share a won flag per level, the in-process games and the progress tally, which
 * is guarded by a mutex. A job whose level is already won can be skipped, yet it is still reported
 * as done so that the counts reach their totals.
 */
#include "levelcheck/RunPool.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <thread>

#include "levelcheck/GameProcess.hpp"
#include "levelcheck/InProcessGame.hpp"

namespace levelcheck {

namespace {

using Clock = std::chrono::steady_clock;

// Rounds to the nearest second, then drops what the format has no room for: 125.4 gives "2m05s",
// 3725 gives "1h02m".
std::string Duration(double seconds) {
    const long s = static_cast<long>(seconds + 0.5);
    char text[32];
    if (s >= 3600)
        std::snprintf(text, sizeof text, "%ldh%02ldm", s / 3600, s / 60 % 60);
    else
        std::snprintf(text, sizeof text, "%ldm%02lds", s / 60, s % 60);
    return text;
}

// Counts the runs left of every level and says when another ten levels
// are done.
class Progress final {
public:
    Progress(const std::vector<RunJob>& jobs, std::string label)
        : label_(std::move(label)), totalRuns_(jobs.size()), start_(Clock::now()) {
        for (const RunJob& j : jobs) ++runsLeft_[j.level];
        totalLevels_ = runsLeft_.size();
    }

    // Must be called exactly once per job, played or skipped, since a level is done when its count
    // of runs left falls to zero.
    void Done(int level) {
        std::lock_guard lock(mutex_);
        ++runsDone_;
        if (--runsLeft_[level] != 0) return;
        ++levelsDone_;
        if (levelsDone_ % 10 != 0 && levelsDone_ != totalLevels_) return;
        const double elapsed = std::chrono::duration<double>(Clock::now() - start_).count();
        // Average time per finished run times the runs left: 30 of 120 runs in 60 s make 2 s each,
        // so 180 s to go. Skipped runs count as finished and pull the estimate down.
        const double eta = elapsed / double(runsDone_) * double(totalRuns_ - runsDone_);
        std::fprintf(stderr, "%s: %zu/%zu levels, %zu/%zu runs, %s elapsed, ETA %s\n",
                     label_.c_str(), levelsDone_, totalLevels_, runsDone_, totalRuns_,
                     Duration(elapsed).c_str(), Duration(eta).c_str());
    }

private:
    std::mutex mutex_;
    std::string label_;
    std::map<int, size_t> runsLeft_;
    size_t totalLevels_ = 0, levelsDone_ = 0;
    size_t totalRuns_ = 0, runsDone_ = 0;
    Clock::time_point start_;
};

}  // namespace

// Level 12, run 7 gives 12007. Seeds of different levels stay apart only while `run` is below
// 1000.
uint64_t SeedOf(int level, int run) {
    return static_cast<uint64_t>(level) * 1000u + static_cast<uint64_t>(run);
}

std::vector<JobResult> PlayAll(const std::vector<RunJob>& jobs, const PoolSettings& settings) {
    std::vector<JobResult> results(jobs.size());
    Progress progress(jobs, settings.label);
    std::map<int, std::atomic<bool>> won;
    // Makes every level's flag before a thread starts, so the workers only look flags up and the
    // map itself never changes while it is shared.
    for (const RunJob& j : jobs) won[j.level];
    std::atomic<size_t> next{0};
    InProcessGames inProcess;

    const auto work = [&] {
        for (size_t i; (i = next.fetch_add(1)) < jobs.size();) {
            const RunJob& job = jobs[i];
            std::atomic<bool>& levelWon = won.at(job.level);
            // Only runs not yet begun are skipped: one under way on another thread plays on, so a
            // level may still end with several wins.
            if (!(settings.stopLevelAtFirstWin && levelWon.load())) {
                RunRequest request;
                request.game = settings.game;
                request.data = job.data;
                request.level = job.level;
                request.seed = job.seed;
                request.wallSeconds = settings.wallSeconds;
                request.botSkill = settings.botSkill;
                // The name is unique per level and seed, so two jobs sharing both would also share
                // a store.
                request.prefs = settings.scratch / ("store-" + std::to_string(job.level) + "-" +
                                                    std::to_string(job.seed) + ".sqlite3");
                results[i].run =
                    settings.game.empty() ? inProcess.Play(request) : PlayOnce(request);
                results[i].played = true;
                if (results[i].run.outcome == Outcome::Win) levelWon.store(true);
            }
            progress.Done(job.level);
        }
    };
    std::vector<std::thread> threads;
    // No more threads than jobs, but at least one; with no jobs it finds nothing to do and ends.
    const int count = std::max(1, std::min<int>(settings.threads, static_cast<int>(jobs.size())));
    for (int t = 0; t < count; ++t) threads.emplace_back(work);
    for (std::thread& t : threads) t.join();
    return results;
}

}  // namespace levelcheck
