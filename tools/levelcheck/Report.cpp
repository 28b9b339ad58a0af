#include "levelcheck/Report.hpp"

#include <cmath>
#include <cstdio>
#include <map>

namespace levelcheck {

namespace {

std::string Fixed(double v, int decimals) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// A percentile of the wins, blank without any.
std::string Of(const std::vector<int>& values, double p) {
    if (values.empty()) return "";
    return std::to_string(std::lround(Percentile(values, p)));
}

std::string Kinds(const std::vector<std::string>& kinds) {
    std::string s;
    for (const std::string& k : kinds) s += (s.empty() ? "" : " ") + k;
    return s;
}

std::string Percent(double rate) {
    return Fixed(rate * 100, 1) + " %";
}

}  // namespace

std::string ReportCsv(const std::vector<LevelRow>& rows) {
    std::string csv =
        "level,colours,bubbles,babies,kinds,moves,win_rate,median_shots_used,score_p20,"
        "score_p50,score_p90,star1,star2,star3,band_low,band_high,in_band,win_rate_plenty,runs,"
        "timeouts,failed\n";
    for (const LevelRow& r : rows) {
        const BatchStats& s = r.stats;
        const std::vector<std::string> cells = {
            std::to_string(r.level),
            std::to_string(r.facts.colours),
            std::to_string(r.facts.bubbles),
            std::to_string(r.facts.babies),
            Kinds(r.facts.kinds),
            std::to_string(r.moves),
            Fixed(s.WinRate(), 3),
            Of(s.shotsUsedWins, 0.5),
            Of(s.winningScores, 0.2),
            Of(s.winningScores, 0.5),
            Of(s.winningScores, 0.9),
            std::to_string(r.stars.star1),
            std::to_string(r.stars.star2),
            std::to_string(r.stars.star3),
            Fixed(r.band.low, 2),
            Fixed(r.band.high, 2),
            r.band.Holds(s.WinRate()) ? "yes" : "no",
            r.plentyWinRate < 0 ? "" : Fixed(r.plentyWinRate, 3),
            std::to_string(s.runs),
            std::to_string(s.timeouts),
            std::to_string(s.failures),
        };
        for (size_t i = 0; i < cells.size(); ++i) csv += (i ? "," : "") + cells[i];
        csv += "\n";
    }
    return csv;
}

CurveSummary Summarise(const std::vector<LevelRow>& rows) {
    CurveSummary sum;
    // Level 10 and 11, and 50 and 51, lie in different stretches: a tenth
    // level is compared with the level after it by where each lies in the
    // band of its stretch.
    std::map<int, double> places;
    for (const LevelRow& r : rows) {
        const WinBand stretch = StretchBand(r.level);
        places[r.level] = (r.stats.WinRate() - stretch.low) / (stretch.high - stretch.low);
    }
    for (const LevelRow& r : rows) {
        const double rate = r.stats.WinRate();
        ++sum.levels;
        sum.failedRuns += r.stats.failures;
        sum.timeouts += r.stats.timeouts;
        const bool inBand = r.band.Holds(rate);
        if (inBand) ++sum.inBand;
        if (rate < kWinFloor) ++sum.belowFloor;
        if (r.stats.wins == 0) ++sum.unwinnable;
        if (r.stats.wins > 0 &&
            r.stars.star3 <= Percentile(r.stats.winningScores, kThreeStarPercentile))
            ++sum.threeStarsReached;
        std::string problem;
        if (!inBand)
            problem = "wins " + Percent(rate) + ", outside " + Percent(r.band.low) + " to " +
                      Percent(r.band.high);
        if (r.stats.failures > 0)
            problem += (problem.empty() ? "" : "; ") + std::to_string(r.stats.failures) +
                       " runs failed (" + r.stats.firstFailure + ")";
        // Timeouts count as losses; named, since a stuck game is a fault of its own.
        if (r.stats.timeouts > 0)
            sum.notes.push_back("level " + std::to_string(r.level) + ": " +
                                std::to_string(r.stats.timeouts) + " runs timed out (" +
                                r.stats.firstTimeout + ")");
        if (!problem.empty()) {
            if (r.plentyWinRate >= 0 && r.plentyWinRate < r.band.low)
                problem += "; even with plenty of shots the bot wins " + Percent(r.plentyWinRate);
            sum.problems.push_back("level " + std::to_string(r.level) + ": " + problem);
        }
        if (SawToothOf(r.level) == SawTooth::Hard && places.count(r.level + 1)) {
            ++sum.sawTeeth;
            if (places[r.level] < places[r.level + 1]) ++sum.sawTeethHeld;
        }
    }
    return sum;
}

}  // namespace levelcheck
