#include "levelcheck/Thresholds.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace levelcheck {

namespace {

constexpr int kStep = 10;
// Where under the median win and the quick win star 2 stands: a sample of
// 200 runs moves a median by a few percentiles.
constexpr double kStar2Percentile = 0.45;

int NearestTens(double v) {
    return static_cast<int>(std::lround(v / kStep)) * kStep;
}

int TensBelow(double v) {
    return static_cast<int>(std::floor(v / kStep)) * kStep;
}

// The lowest tens at least a tenth above `below`, and the highest at least
// a tenth under `above`, in whole numbers.
int SpacedAbove(int below) {
    return (below * 11 + 10 * kStep - 1) / (10 * kStep) * kStep;
}
int SpacedUnder(int above) {
    return above * 10 / (11 * kStep) * kStep;
}

// The lowest star 3 may stand: out of the median win's reach, and a step
// over star 2 that a player sees.
int LowestStar3(int star2, const std::vector<int>& scores) {
    return std::max(SpacedAbove(star2), TensBelow(Percentile(scores, 0.5)) + kStep);
}

}  // namespace

double Percentile(std::vector<int> values, double p) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const double rank = std::clamp(p, 0.0, 1.0) * double(values.size() - 1);
    const size_t below = static_cast<size_t>(std::floor(rank));
    const size_t above = std::min(below + 1, values.size() - 1);
    const double t = rank - double(below);
    return values[below] + t * (values[above] - values[below]);
}

bool WellSpaced(const StarThresholds& t) {
    return t.star1 > 0 && 10LL * t.star2 >= 11LL * t.star1 && 10LL * t.star3 >= 11LL * t.star2;
}

std::vector<int> QuickWinScores(const std::vector<int>& scores,
                                const std::vector<int>& shotsNeeded) {
    if (shotsNeeded.size() != scores.size()) return scores;
    std::vector<size_t> order(scores.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Fewest shots first; among equals the lower score, so that a tie never
    // flatters the quick wins.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return shotsNeeded[a] != shotsNeeded[b] ? shotsNeeded[a] < shotsNeeded[b]
                                                : scores[a] < scores[b];
    });
    const size_t count = std::max<size_t>(
        1, static_cast<size_t>(std::lround(kQuickShare * static_cast<double>(scores.size()))));
    std::vector<int> quick;
    for (size_t i = 0; i < std::min(count, order.size()); ++i) quick.push_back(scores[order[i]]);
    return quick;
}

double QuickWinScore(const std::vector<int>& scores, const std::vector<int>& shotsNeeded) {
    return Percentile(QuickWinScores(scores, shotsNeeded), 0.5);
}

int StarsOf(int score, const StarThresholds& t) {
    if (score >= t.star3) return 3;
    if (score >= t.star2) return 2;
    return 1;
}

std::optional<StarThresholds> ChooseThresholds(const std::vector<int>& winningScores,
                                               const std::vector<int>& shotsNeeded) {
    if (winningScores.empty()) return std::nullopt;
    const std::vector<int> quick = QuickWinScores(winningScores, shotsNeeded);
    StarThresholds t;
    // Star 2 first: the median win and the quick win must both earn it.
    const double typical =
        std::min(Percentile(winningScores, kStar2Percentile), Percentile(quick, kStar2Percentile));
    t.star2 = std::max(TensBelow(typical), 2 * kStep);
    t.star3 =
        std::max(TensBelow(Percentile(winningScores, 0.85)), LowestStar3(t.star2, winningScores));
    t.star1 = std::max(std::min(NearestTens(Percentile(winningScores, 0.2)), SpacedUnder(t.star2)),
                       kStep);
    return t;
}

bool ThreeStarsInReach(const StarThresholds& t, const std::vector<int>& winningScores) {
    return winningScores.empty() || t.star3 <= Percentile(winningScores, kThreeStarPercentile) ||
           t.star3 <= LowestStar3(t.star2, winningScores);
}

}  // namespace levelcheck
