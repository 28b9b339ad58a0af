/*
 * Turns the played levels into a CSV text with one line per level, and into a summary of counts,
 * length figures and fault lines for the whole curve. Both work only from the rows and profile
 * names passed in, and neither needs the other to run first. The small helpers format numbers and
 * lists, giving a blank where a level has no win to measure. The summary walks the rows twice:
 * first to place each level within its stretch, then to judge it, since a level may be compared
 * with the one after it.
 */
#include "levelcheck/Report.hpp"

#include <cmath>
#include <cstdio>
#include <map>

namespace levelcheck {

namespace {

std::string Fixed(double v, int decimals) {
    // snprintf cuts the text at the buffer's end instead of writing past it; 32 characters are
    // ample for the rates and medians formatted here.
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", decimals, v);
    return text;
}

// A percentile of the wins, blank without any.
std::string Of(const std::vector<int>& values, double p) {
    // Percentile gives 0 for no values, which would read as a real figure in the report.
    if (values.empty()) return "";
    return std::to_string(std::lround(Percentile(values, p)));
}

std::string Kinds(const std::vector<std::string>& kinds) {
    std::string s;
    // Joined by spaces, not commas, so that the whole list stays in one CSV cell.
    for (const std::string& k : kinds) s += (s.empty() ? "" : " ") + k;
    return s;
}

std::string Percent(double rate) {
    return Fixed(rate * 100, 1) + " %";
}

std::string Minutes(double seconds) {
    // Rounded to whole seconds before the split, so the seconds part never shows 60: 119.7 becomes
    // 120 and prints as 2m00s.
    const long s = std::lround(seconds);
    char text[48];
    std::snprintf(text, sizeof text, "%ldm%02lds", s / 60, s % 60);
    return text;
}

// The max and the 95th percentile of each level's median win.
struct Spread final {
    std::vector<int> medians;
    void Add(const std::vector<int>& wins) {
        // A level without a win adds no median, so it doesn't pull the figures towards 0.
        if (!wins.empty()) medians.push_back(static_cast<int>(std::lround(Percentile(wins, 0.5))));
    }
    LengthFigures Figures() const {
        LengthFigures f;
        for (int m : medians) f.max = std::max<double>(f.max, m);
        // Interpolated between ranks, so it need not be the median of any one level. Without
        // medians both figures stay 0.
        f.p95 = Percentile(medians, 0.95);
        return f;
    }
};

// The stars of the median win and of a quick win (the median of the tenth
// of the wins with the most shots left); blank without a win.
std::string MedianWinStars(const LevelRow& r) {
    const std::vector<int>& wins = r.stats.winningScores;
    if (wins.empty()) return "";
    // Rounded down, so a median between two scores never earns a star it falls short of: wins of
    // 990 and 1000 have the median 995, and a star 2 at 1000 is not earned.
    return std::to_string(StarsOf(static_cast<int>(std::floor(Percentile(wins, 0.5))), r.stars));
}
std::string QuickWin(const LevelRow& r) {
    const std::vector<int>& wins = r.stats.winningScores;
    if (wins.empty()) return "";
    // The floor is already whole; lround only makes it an integer, since to_string would print a
    // double with six decimals.
    return std::to_string(std::lround(std::floor(QuickWinScore(wins, r.stats.shotsNeeded))));
}
std::string QuickWinStars(const LevelRow& r) {
    const std::vector<int>& wins = r.stats.winningScores;
    if (wins.empty()) return "";
    const double quick = std::floor(QuickWinScore(wins, r.stats.shotsNeeded));
    return std::to_string(StarsOf(static_cast<int>(quick), r.stars));
}

}  // namespace

// The header and the cells are built apart and matched by position alone, so a column added to one
// must be added at the same place in the other. Cells are joined unquoted and must hold no comma.
std::string ReportCsv(const std::vector<LevelRow>& rows, const ReportProfiles& profiles) {
    const std::string& t = profiles.tuned;
    std::string csv = "level,colours,bubbles,babies,kinds,moves," + t + "_win_rate," + t +
                      "_median_shots_used," + t + "_median_seconds," +
                      "score_p20,score_p50,score_p90,star1,star2,star3,median_win_stars,"
                      "quick_win_score,quick_win_stars,band_low,band_high,"
                      "in_band," +
                      t + "_win_rate_plenty";
    const std::string& c = profiles.compared;
    if (!c.empty())
        csv += "," + c + "_win_rate," + c + "_median_shots_used," + c + "_median_seconds";
    csv += ",runs,timeouts,failed\n";
    for (const LevelRow& r : rows) {
        const BatchStats& s = r.stats;
        std::vector<std::string> cells = {
            std::to_string(r.level),
            std::to_string(r.facts.colours),
            std::to_string(r.facts.bubbles),
            std::to_string(r.facts.babies),
            Kinds(r.facts.kinds),
            std::to_string(r.moves),
            Fixed(s.WinRate(), 3),
            Of(s.shotsUsedWins, 0.5),
            Of(s.secondsWins, 0.5),
            Of(s.winningScores, 0.2),
            Of(s.winningScores, 0.5),
            Of(s.winningScores, 0.9),
            std::to_string(r.stars.star1),
            std::to_string(r.stars.star2),
            std::to_string(r.stars.star3),
            MedianWinStars(r),
            QuickWin(r),
            QuickWinStars(r),
            Fixed(r.band.low, 2),
            Fixed(r.band.high, 2),
            r.band.Holds(s.WinRate()) ? "yes" : "no",
            r.plentyWinRate < 0 ? "" : Fixed(r.plentyWinRate, 3),
        };
        // These two columns add up both profiles, while the runs column counts the tuned profile's
        // runs alone.
        int timeouts = s.timeouts, failures = s.failures;
        if (!c.empty()) {
            // An empty BatchStats stands in for a level the compared profile didn't play, so its
            // cells come out blank and the line keeps as many columns as the header.
            const BatchStats none;
            const BatchStats& o = r.compared ? *r.compared : none;
            cells.push_back(r.compared ? Fixed(o.WinRate(), 3) : "");
            cells.push_back(Of(o.shotsUsedWins, 0.5));
            cells.push_back(Of(o.secondsWins, 0.5));
            timeouts += o.timeouts;
            failures += o.failures;
        }
        cells.push_back(std::to_string(s.runs));
        cells.push_back(std::to_string(timeouts));
        cells.push_back(std::to_string(failures));
        for (size_t i = 0; i < cells.size(); ++i) csv += (i ? "," : "") + cells[i];
        csv += "\n";
    }
    return csv;
}

CurveSummary Summarise(const std::vector<LevelRow>& rows, const ReportProfiles& profiles) {
    CurveSummary sum;
    // Level 10 and 11, and 50 and 51, lie in different stretches: a tenth
    // level is compared with the level after it by where each lies in the
    // band of its stretch.
    std::map<int, double> places;
    // A place is 0 at the stretch's low limit and 1 at its high one: a rate of 0.45 in a band from
    // 0.40 to 0.60 lies at 0.25. Rates outside the band fall below 0 or above 1. The stretch must
    // have some width, as it is the divisor.
    for (const LevelRow& r : rows) {
        const WinBand stretch = StretchBand(r.level);
        places[r.level] = (r.stats.WinRate() - stretch.low) / (stretch.high - stretch.low);
    }
    Spread shots, seconds, comparedShots, comparedSeconds;
    for (const LevelRow& r : rows) {
        const double rate = r.stats.WinRate();
        ++sum.levels;
        sum.failedRuns += r.stats.failures;
        sum.timeouts += r.stats.timeouts;
        shots.Add(r.stats.shotsUsedWins);
        seconds.Add(r.stats.secondsWins);
        const bool inBand = r.band.Holds(rate);
        if (inBand) ++sum.inBand;
        if (rate < kWinFloor) ++sum.belowFloor;
        if (r.stats.wins == 0) ++sum.unwinnable;
        std::vector<std::string> faults;
        // Without wins the percentiles would be 0, and the star counts below would rest on a score
        // nobody made.
        if (r.stats.wins > 0) {
            const std::vector<int>& wins = r.stats.winningScores;
            if (r.stars.star3 <= Percentile(wins, kThreeStarPercentile)) ++sum.threeStarsReached;
            const int median = static_cast<int>(std::floor(Percentile(wins, 0.5)));
            const int quick =
                static_cast<int>(std::floor(QuickWinScore(wins, r.stats.shotsNeeded)));
            // Exactly two stars: a median win that earns three isn't counted, whereas a quick win
            // with three is.
            if (StarsOf(median, r.stars) == 2) ++sum.medianWinsTwoStars;
            if (StarsOf(quick, r.stars) >= 2) ++sum.quickWinsTwoStars;
        }
        // With star 1 at 100, a star 2 of 109 fails (1090 against 1100) and 110 passes.
        if (!WellSpaced(r.stars))
            faults.push_back("star lines " + std::to_string(r.stars.star1) + ", " +
                             std::to_string(r.stars.star2) + " and " +
                             std::to_string(r.stars.star3) + " stand less than 10 % apart");
        if (!inBand)
            faults.push_back("wins " + Percent(rate) + ", outside " + Percent(r.band.low) + " to " +
                             Percent(r.band.high));
        // Added to the latest fault instead of pushed as its own, so it never makes a level a
        // problem by itself. It has to come before the length faults, or it would be attached to
        // one of those. A rate below 0 means the plenty batch wasn't played.
        if (!faults.empty() && r.plentyWinRate >= 0 && r.plentyWinRate < r.band.low)
            faults.back() += "; even with plenty of shots the " + profiles.tuned + " wins " +
                             Percent(r.plentyWinRate);
        // A flag, so a level over both the shot and the time limit is counted once.
        bool tooLong = false;
        if (!r.stats.shotsUsedWins.empty()) {
            const double median = Percentile(r.stats.shotsUsedWins, 0.5);
            if (median > MostMedianShots(r.level)) {
                tooLong = true;
                faults.push_back("the " + profiles.tuned + "'s wins take " + Fixed(median, 0) +
                                 " shots (median), more than " +
                                 std::to_string(MostMedianShots(r.level)));
            }
            const double time = Percentile(r.stats.secondsWins, 0.5);
            if (time > kMostMedianSeconds) {
                tooLong = true;
                faults.push_back("the " + profiles.tuned + "'s median win takes " + Minutes(time) +
                                 " of game time, more than " + Minutes(kMostMedianSeconds));
            }
        }
        if (tooLong) ++sum.tooLong;
        int failures = r.stats.failures;
        std::string firstFailure = r.stats.firstFailure;
        if (r.compared) {
            const BatchStats& o = *r.compared;
            sum.failedRuns += o.failures;
            sum.timeouts += o.timeouts;
            comparedShots.Add(o.shotsUsedWins);
            comparedSeconds.Add(o.secondsWins);
            // An equal rate passes; only a strictly lower one is a fault.
            if (profiles.comparedStronger && o.WinRate() < rate) {
                ++sum.comparedBehind;
                faults.push_back("the " + profiles.compared + " wins " + Percent(o.WinRate()) +
                                 ", less often than the " + profiles.tuned);
            }
            // Must run before the next line: until then `failures` counts the tuned profile alone,
            // whose first message takes precedence over the compared one's.
            if (failures == 0) firstFailure = o.firstFailure;
            failures += o.failures;
            // Kept apart from the tuned profile's note further down, so a level where both timed
            // out gets two notes.
            if (o.timeouts > 0)
                sum.notes.push_back("level " + std::to_string(r.level) + ": " +
                                    std::to_string(o.timeouts) + " runs of the " +
                                    profiles.compared + " timed out (" + o.firstTimeout + ")");
        }
        if (failures > 0)
            faults.push_back(std::to_string(failures) + " runs failed (" + firstFailure + ")");
        // Timeouts count as losses; named, since a stuck game is a fault of its own.
        if (r.stats.timeouts > 0)
            sum.notes.push_back("level " + std::to_string(r.level) + ": " +
                                std::to_string(r.stats.timeouts) + " runs timed out (" +
                                r.stats.firstTimeout + ")");
        if (!faults.empty()) {
            std::string problem = "level " + std::to_string(r.level) + ": ";
            for (size_t i = 0; i < faults.size(); ++i) problem += (i ? "; " : "") + faults[i];
            sum.problems.push_back(problem);
        }
        // The count check skips a hard level whose successor isn't among the rows; without it,
        // operator[] would insert a place of 0 for the missing level. The tooth holds when the
        // hard level's place is strictly lower, as 0.3 is against 0.5 for the next.
        if (SawToothOf(r.level) == SawTooth::Hard && places.count(r.level + 1)) {
            ++sum.sawTeeth;
            if (places[r.level] < places[r.level + 1]) ++sum.sawTeethHeld;
        }
    }
    // Quick wins may fall short of star 2 here and there, not as a rule.
    const int won = sum.levels - sum.unwinnable;
    // Nine tenths in whole numbers: of 20 won levels, 18 pass (180 against 180) and 17 do not.
    // This line concerns the whole curve, so it comes after the levels' own.
    if (won > 0 && sum.quickWinsTwoStars * 10 < won * 9)
        sum.problems.push_back("a quick win earns two stars or more on only " +
                               std::to_string(sum.quickWinsTwoStars) + " of " +
                               std::to_string(won) + " won levels");
    // Taken once all rows are in, as the 95th percentile needs every median.
    sum.shots = shots.Figures();
    sum.seconds = seconds.Figures();
    sum.comparedShots = comparedShots.Figures();
    sum.comparedSeconds = comparedSeconds.Figures();
    return sum;
}

}  // namespace levelcheck
