/*
 * Loads the chosen level files, plays batches of bot games on them and turns the wins into a
 * report, a plot, printed totals and, on request, rewritten level files. BatchPlayer runs the
 * batches for whichever data folder and bot profile it is given, and adds up their time. With
 * tuning on, Tune plays one batch with plenty of shots, then rounds over the levels still
 * unsettled, each round in a staged folder of its own; without it the files are played as they
 * stand. Level files are saved only after the last batch, so staging starts from the same
 * originals throughout.
 */
#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "levelcheck/BatchStats.hpp"
#include "levelcheck/Checks.hpp"
#include "levelcheck/DifficultyPlot.hpp"
#include "levelcheck/LevelDocument.hpp"
#include "levelcheck/LevelTuning.hpp"
#include "levelcheck/MovesChoice.hpp"
#include "levelcheck/Report.hpp"
#include "levelcheck/RunPool.hpp"
#include "levelcheck/ScratchFolder.hpp"
#include "levelcheck/StagedData.hpp"

namespace levelcheck {

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

// Plays `runs` seeds of each level on one data folder with one bot profile.
class BatchPlayer final {
public:
    // The options are held by reference and read again in Play, so they must outlive the player.
    // The settings made here stay the same for every batch; Play fills in the label and the bot
    // profile.
    BatchPlayer(const CheckOptions& o, const fs::path& scratch) : options_(o) {
        pool_.game = o.game;
        pool_.scratch = scratch;
        pool_.threads = o.jobs;
        pool_.wallSeconds = o.wallSeconds;
    }

    // Seeds come from the level and the run number alone, so batches of one level with other
    // values or another profile use the same seeds and can be compared run for run. With 2 levels
    // and 3 runs the jobs are runs 0, 1, 2 of the first level, then runs 0, 1, 2 of the second.
    std::map<int, BatchStats> Play(const std::string& label, const fs::path& data,
                                   const std::vector<int>& levels, const std::string& skill) {
        std::vector<RunJob> jobs;
        for (int level : levels)
            for (int run = 0; run < options_.runs; ++run)
                jobs.push_back({level, SeedOf(level, run), data});
        pool_.label = label + " (" + skill + ")";
        pool_.botSkill = skill;
        const Clock::time_point start = Clock::now();
        const std::vector<JobResult> results = PlayAll(jobs, pool_);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        // Batches of one profile add up under its name, so after tuning the profile's total covers
        // the plenty batch and every round.
        Totals& t = totals_[skill];
        t.seconds += seconds;
        t.runs += jobs.size();
        // The floor of a billionth of a second keeps the division finite when a batch ends at
        // once.
        std::fprintf(stderr, "%s: %zu levels x %d runs in %.1f s (%.1f runs/s)\n",
                     pool_.label.c_str(), levels.size(), options_.runs, seconds,
                     jobs.size() / std::max(seconds, 1e-9));
        std::map<int, BatchStats> stats;
        // Result i belongs to job i; that shared index is the only link from a run back to its
        // level.
        for (size_t i = 0; i < jobs.size(); ++i) stats[jobs[i].level].Add(results[i].run);
        return stats;
    }

    // Wall time and runs played, by profile.
    struct Totals {
        double seconds = 0;
        size_t runs = 0;
    };
    const std::map<std::string, Totals>& totals() const { return totals_; }

private:
    const CheckOptions& options_;
    PoolSettings pool_;
    std::map<std::string, Totals> totals_;
};

// Stages a folder where the given levels play with the given values.
std::optional<fs::path> Stage(const CheckOptions& o, const fs::path& scratch,
                              const std::string& name, const std::map<int, TunedValues>& tried) {
    const fs::path folder = scratch / name;
    std::string error;
    // The error is printed here, so callers only have to pass the empty result on.
    if (!StageData(o.data, folder, tried, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return std::nullopt;
    }
    return folder;
}

// A level's result: the values played and that batch.
struct Played final {
    TunedValues values;
    BatchStats stats;
};

// The tuning: plenty of shots first, then re-checks of the chosen values.
// Each level ends with the best of its re-checks.
std::optional<std::map<int, Played>> Tune(const CheckOptions& o, const fs::path& scratch,
                                          const std::map<int, LevelDocument>& docs,
                                          BatchPlayer& player, std::map<int, double>& plentyRates) {
    std::map<int, TunedValues> plenty;
    std::vector<int> levels;
    for (const auto& [level, doc] : docs) {
        // The file's own thresholds go in with the raised moves, because there are no wins yet to
        // fit others from.
        plenty[level] = TunedValues{PlentyMoves(doc.moves()), doc.stars()};
        levels.push_back(level);
    }
    const std::optional<fs::path> plentyData = Stage(o, scratch, "plenty", plenty);
    if (!plentyData) return std::nullopt;
    std::map<int, BatchStats> first = player.Play("plenty of shots", *plentyData, levels, o.Skill());
    std::map<int, LevelTuning> tunings;
    for (const auto& [level, doc] : docs) {
        const BatchStats& s = first[level];
        plentyRates[level] = s.WinRate();
        tunings[level] = StartTuning(level, s.shotsNeeded, s.runs, plenty[level].moves, doc.moves(),
                                     doc.stars());
    }
    // Every re-check's batch, by level, in the order of its re-checks.
    std::map<int, std::vector<BatchStats>> batches;
    // At least one round runs even when the options ask for none. StartTuning leaves each level
    // unsettled, so the first round gives every level a re-check, and BestRecheck below needs one
    // to choose from.
    for (int round = 1; round <= std::max(o.rounds, 1); ++round) {
        std::map<int, TunedValues> tried;
        std::vector<int> pending;
        for (const auto& [level, t] : tunings)
            if (!t.settled) {
                tried[level] = TunedValues{t.moves, t.stars};
                pending.push_back(level);
            }
        if (pending.empty()) break;
        const std::string name = "round " + std::to_string(round);
        const std::optional<fs::path> data =
            Stage(o, scratch, "round-" + std::to_string(round), tried);
        if (!data) return std::nullopt;
        std::map<int, BatchStats> batch = player.Play(name, *data, pending, o.Skill());
        for (int level : pending) {
            LevelTuning& t = tunings[level];
            const BatchStats& s = batch[level];
            // Taken before Retune, which records this batch's rate: afterwards the estimate for
            // these moves would simply be the rate just seen. The index is in range because
            // EstimatedRates covers t.moves.
            const double expected = EstimatedRates(t)[t.moves];
            // Retune may change t.moves, so the count just played is kept for the message. If the
            // two still agree afterwards and the level is not settled, the same moves are played
            // again.
            const int tried = t.moves;
            // Retune adds one entry to t.rechecks for an unsettled level, and only unsettled
            // levels are pending, so batches[level][i] stays the batch of t.rechecks[i]. The
            // choice by index after the rounds depends on this.
            batches[level].push_back(s);
            Retune(t, s.WinRate(), s.winningScores, s.shotsNeeded);
            // Only misses are reported. The text naming the next count is a temporary string that
            // lives until the call ends, so its pointer holds for the print.
            if (!t.band.Holds(s.WinRate()))
                std::fprintf(stderr, "level %d: %d moves win %.1f %% (expected %.1f %%), %s\n",
                             level, tried, s.WinRate() * 100, expected * 100,
                             t.settled          ? "no moves promise better"
                             : t.moves == tried ? "again with thresholds from these wins"
                                                : ("next " + std::to_string(t.moves)).c_str());
        }
    }
    std::map<int, Played> kept;
    for (const auto& [level, t] : tunings) {
        // When the rounds run out, t.moves may name a count chosen for a round that was not
        // played, so the values kept come from a re-check and not from the tuning's current
        // fields.
        const size_t best = BestRecheck(t);
        const Recheck& r = t.rechecks[best];
        kept[level] = Played{TunedValues{r.moves, r.stars}, batches[level][best]};
    }
    return kept;
}

// The flush pushes buffered text out before the state is read, so a failed write shows in the
// result. A file that could not be opened gives false too, as the stream has already failed.
bool WriteText(const fs::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    return static_cast<bool>(out.flush());
}

}  // namespace

// Returns 2 only when a level file cannot be loaded. Failing to stage, save, report or plot gives
// 1, the same code as levels off the curve; the message on stderr tells them apart.
int FullCheck(const CheckOptions& o) {
    std::map<int, LevelDocument> docs;
    // Every file is parsed before the first game starts, so an unreadable one costs no play time.
    // The map puts the levels in ascending order and drops repeats, whatever order the options
    // gave.
    for (int level : o.levels) {
        std::string error;
        std::optional<LevelDocument> doc = LevelDocument::Load(LevelPath(o.data, level), error);
        if (!doc) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 2;
        }
        docs.emplace(level, std::move(*doc));
    }
    ScratchFolder scratch;
    std::string error;
    if (!scratch.Create(error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    BatchPlayer player(o, scratch.path());
    std::map<int, Played> played;
    std::map<int, double> plentyRates;
    if (o.tune) {
        std::optional<std::map<int, Played>> tuned =
            Tune(o, scratch.path(), docs, player, plentyRates);
        if (!tuned) return 1;
        played = std::move(*tuned);
    } else {
        std::vector<int> levels;
        for (const auto& [level, doc] : docs) levels.push_back(level);
        std::map<int, BatchStats> batch = player.Play("check", o.data, levels, o.Skill());
        for (const auto& [level, doc] : docs)
            played[level] = Played{TunedValues{doc.moves(), doc.stars()}, batch[level]};
    }
    // The other profile plays exactly what the tuned one ended with.
    std::map<int, BatchStats> compared;
    if (o.Compares()) {
        std::map<int, TunedValues> final;
        std::vector<int> levels;
        for (const auto& [level, p] : played) {
            final[level] = p.values;
            levels.push_back(level);
        }
        // After tuning, the chosen values exist only in memory, since saving comes further down,
        // so they need a staged folder. Without tuning the data folder already holds them.
        const std::optional<fs::path> data =
            o.tune ? Stage(o, scratch.path(), "final", final) : std::optional<fs::path>(o.data);
        if (!data) return 1;
        compared = player.Play("final files", *data, levels, o.compareSkill);
    }

    std::vector<LevelRow> rows;
    for (auto& [level, doc] : docs) {
        LevelRow row;
        row.level = level;
        row.facts = doc.Facts();
        row.moves = played[level].values.moves;
        row.stars = played[level].values.stars;
        row.stats = played[level].stats;
        row.band = BandForLevel(level);
        if (o.tune) row.plentyWinRate = plentyRates[level];
        if (o.Compares()) row.compared = compared[level];
        // Values are saved whether or not the level reached its band. Levels are written one by
        // one in ascending order, so if level 12 cannot be saved, the lower ones are already
        // rewritten and no report follows.
        if (o.write) {
            doc.SetMoves(row.moves);
            doc.SetStars(row.stars);
            if (!doc.Save(LevelPath(o.data, level), error)) {
                std::fprintf(stderr, "%s\n", error.c_str());
                return 1;
            }
        }
        rows.push_back(std::move(row));
    }

    std::error_code ec;
    // The error code is not examined: an existing folder is no error, and if the folder cannot be
    // made, writing the CSV fails just below and says so.
    fs::create_directories(o.report, ec);
    const fs::path csv = o.report / "report.csv", png = o.report / "difficulty.png";
    ReportProfiles profiles;
    profiles.tuned = o.Skill();
    if (o.Compares()) profiles.compared = o.compareSkill;
    profiles.comparedStronger = o.Compares() && o.compareSkill == "expert";
    if (!WriteText(csv, ReportCsv(rows, profiles))) {
        std::fprintf(stderr, "%s: cannot write the report\n", csv.string().c_str());
        return 1;
    }
    if (!DrawDifficultyPlot(rows, profiles, png, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }

    const CurveSummary sum = Summarise(rows, profiles);
    // Problems decide the exit code at the end; notes are only printed.
    for (const std::string& p : sum.problems) std::printf("%s\n", p.c_str());
    for (const std::string& n : sum.notes) std::printf("%s\n", n.c_str());
    // The base of the three-star count is the levels won at all: with 40 levels, 2 of them never
    // won, it prints 38.
    std::printf(
        "%d levels x %d runs of the %s: %d in band, %d under %.0f %%, %d never won; saw-tooth "
        "held at %d of %d tenth levels; three stars within the best tenth of the wins on %d of "
        "%d won levels; the median win earns two stars on %d, a quick win two or more on %d; %d "
        "too long; %d timeouts, %d failed runs\n",
        sum.levels, o.runs, profiles.tuned.c_str(), sum.inBand, sum.belowFloor, kWinFloor * 100,
        sum.unwinnable, sum.sawTeethHeld, sum.sawTeeth, sum.threeStarsReached,
        sum.levels - sum.unwinnable, sum.medianWinsTwoStars, sum.quickWinsTwoStars, sum.tooLong,
        sum.timeouts, sum.failedRuns);
    // Shots come first, then seconds. Both have the same type, so swapped arguments would compile
    // and print the wrong figures.
    const auto lengths = [](const std::string& who, const LengthFigures& shots,
                            const LengthFigures& seconds) {
        std::printf("median win of the %s: shots max %.0f, 95th percentile %.0f; game seconds "
                    "max %.0f, 95th percentile %.0f\n",
                    who.c_str(), shots.max, shots.p95, seconds.max, seconds.p95);
    };
    lengths(profiles.tuned, sum.shots, sum.seconds);
    if (o.Compares()) {
        lengths(profiles.compared, sum.comparedShots, sum.comparedSeconds);
        std::printf("the %s wins less often than the %s on %d levels\n",
                    profiles.compared.c_str(), profiles.tuned.c_str(), sum.comparedBehind);
    }
    for (const auto& [skill, t] : player.totals())
        std::printf("%s: %zu runs in %.1f s (%.1f runs/s on %d jobs)\n", skill.c_str(), t.runs,
                    t.seconds, t.runs / std::max(t.seconds, 1e-9), o.jobs);
    std::printf("report %s, plot %s%s\n", csv.string().c_str(), png.string().c_str(),
                o.write ? "; level files written" : "");
    return sum.problems.empty() ? 0 : 1;
}

}  // namespace levelcheck
