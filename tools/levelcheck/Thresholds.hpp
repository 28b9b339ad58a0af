#pragma once
// Score percentiles of the bot's wins and the star thresholds drawn from them.
#include <optional>
#include <vector>

namespace levelcheck {

// The p-th percentile (p from 0 to 1) of the values, interpolating between
// the two nearest ranks; 0 for no values.
double Percentile(std::vector<int> values, double p);

// Three stars should be in reach of the best tenth of the bot's wins.
constexpr double kThreeStarPercentile = 0.9;
// A quick win: one of the tenth of the wins with the most shots left.
constexpr double kQuickShare = 0.1;

struct StarThresholds final {
    int star1 = 0, star2 = 0, star3 = 0;
    bool operator==(const StarThresholds&) const = default;
};

// Each line at least a tenth above the one below it, so that every star is
// a step a player can see (in whole numbers: 10 × upper ≥ 11 × lower).
bool WellSpaced(const StarThresholds& t);

// The scores of the quick wins: the tenth of the wins (at least one) that
// needed the fewest shots, `shotsNeeded` running beside `scores`. All the
// scores when the shots are not known.
std::vector<int> QuickWinScores(const std::vector<int>& scores,
                                const std::vector<int>& shotsNeeded);
// The score a quick win stands for: the median of the quick wins.
double QuickWinScore(const std::vector<int>& scores, const std::vector<int>& shotsNeeded);

// The stars a win with this score earns: every win earns one (star 1 only
// lights the bar), star 2 and star 3 by their lines.
int StarsOf(int score, const StarThresholds& t);

// Star 2 where a person's median win and a quick win both earn it (a shade
// under both, so that another sample of runs does too); star 3 above the
// median win, near the 85th percentile (rounded down, so that another
// sample's 90th still reaches it) but at least a tenth over star 2; star 1 a
// tenth or more under star 2, at most near the 20th percentile. All tens.
// None without a win. `shotsNeeded` runs beside the scores (may be empty).
std::optional<StarThresholds> ChooseThresholds(const std::vector<int>& winningScores,
                                               const std::vector<int>& shotsNeeded = {});

// Whether the best tenth of these wins reaches star 3, or star 3 stands as
// low as star 2 lets it.
bool ThreeStarsInReach(const StarThresholds& t, const std::vector<int>& winningScores);

}  // namespace levelcheck
