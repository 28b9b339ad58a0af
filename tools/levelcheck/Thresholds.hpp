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

struct StarThresholds final {
    int star1 = 0, star2 = 0, star3 = 0;
    bool operator==(const StarThresholds&) const = default;
};

// Star 1 near the 20th percentile of the winning scores, star 2 near the
// median, star 3 at the 85th percentile rounded down, so that it stays under
// the 90th of another sample of runs and the bot's best runs reach it;
// rounded to tens and strictly rising. None without a win.
std::optional<StarThresholds> ChooseThresholds(const std::vector<int>& winningScores);

}  // namespace levelcheck
