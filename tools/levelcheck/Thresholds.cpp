#include "levelcheck/Thresholds.hpp"

#include <algorithm>
#include <cmath>

namespace levelcheck {

namespace {

constexpr int kStep = 10;

int NearestTens(double v) {
    return static_cast<int>(std::lround(v / kStep)) * kStep;
}

int TensBelow(double v) {
    return static_cast<int>(std::floor(v / kStep)) * kStep;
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

std::optional<StarThresholds> ChooseThresholds(const std::vector<int>& winningScores) {
    if (winningScores.empty()) return std::nullopt;
    StarThresholds t;
    // From the top down, so star 3 never rises above what the best runs score.
    t.star3 = std::max(TensBelow(Percentile(winningScores, 0.85)), 3 * kStep);
    t.star2 = std::min(NearestTens(Percentile(winningScores, 0.5)), t.star3 - kStep);
    t.star1 = std::min(NearestTens(Percentile(winningScores, 0.2)), t.star2 - kStep);
    // Scores too close together for three steps of ten below star 3.
    if (t.star1 < kStep) {
        t.star1 = kStep;
        t.star2 = std::max(t.star2, 2 * kStep);
    }
    return t;
}

}  // namespace levelcheck
