#pragma once
// The per-level report (docs/levels/report.csv) and the curve's summary.
#include <optional>
#include <string>
#include <vector>

#include "levelcheck/BatchStats.hpp"
#include "levelcheck/LevelBand.hpp"
#include "levelcheck/LevelDocument.hpp"
#include "levelcheck/LevelLength.hpp"
#include "levelcheck/Thresholds.hpp"

namespace levelcheck {

// One level as it was last played.
struct LevelRow final {
    int level = 0;
    LevelFacts facts;
    int moves = 0;              // played with, and written when tuning
    StarThresholds stars;       // chosen from the wins, or the file's when none
    BatchStats stats;           // the runs of the tuned profile with `moves`
    double plentyWinRate = -1;  // with plenty of shots; below 0 when not played
    WinBand band;
    std::optional<BatchStats> compared;  // the other profile's runs of the same file
};

// The bot profiles of a report: the one the levels are tuned for and the
// one played beside it on the same files (empty: none).
struct ReportProfiles final {
    std::string tuned = "person";
    std::string compared;
    // The compared profile is the stronger player: it must win every level
    // at least as often as the tuned one.
    bool comparedStronger = false;
};

std::string ReportCsv(const std::vector<LevelRow>& rows, const ReportProfiles& profiles);

// The spread of a length over the levels: of each level's median win.
struct LengthFigures final {
    double max = 0, p95 = 0;
};

struct CurveSummary final {
    int levels = 0;
    int inBand = 0;
    int belowFloor = 0;                  // under 25 % wins
    int unwinnable = 0;                  // no win at all
    int sawTeeth = 0, sawTeethHeld = 0;  // tenth levels harder than the level after
    int threeStarsReached = 0;           // won levels whose star 3 is at most the wins' p90
    int medianWinsTwoStars = 0;          // won levels whose median win earns two stars
    int quickWinsTwoStars = 0;           // and whose quick win earns two or more
    int tooLong = 0;                     // median win past the shots or the minutes allowed
    int comparedBehind = 0;              // the stronger profile winning less often
    int failedRuns = 0, timeouts = 0;
    LengthFigures shots, seconds;                  // the tuned profile's median wins
    LengthFigures comparedShots, comparedSeconds;  // the compared profile's
    std::vector<std::string> problems;  // one line per level off the curve or with failed runs
    std::vector<std::string> notes;     // one line per level with runs that timed out
};

// No level under 25 % and none unwinnable is asked of every level besides its band.
constexpr double kWinFloor = 0.25;

CurveSummary Summarise(const std::vector<LevelRow>& rows, const ReportProfiles& profiles);

}  // namespace levelcheck
