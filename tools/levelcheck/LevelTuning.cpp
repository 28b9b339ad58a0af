/*
 * Decides, from the wins of each batch, which moves and thresholds a level plays next and when it
 * is done. StartTuning picks the first values from the plenty batch; after every re-check the
 * caller passes the results to Retune, which records them, corrects the estimates and either
 * changes the next values or settles the level. BestRecheck then picks among everything recorded.
 * Repeats are limited by the caller's rounds, not here.
 */
#include "levelcheck/LevelTuning.hpp"

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "levelcheck/MovesChoice.hpp"

namespace levelcheck {

namespace {

// The rate each re-checked count last won.
std::map<int, double> Observed(const LevelTuning& t) {
    std::map<int, double> observed;
    // A count played twice keeps its later rate, as later entries overwrite earlier ones.
    for (const Recheck& r : t.rechecks) observed[r.moves] = r.rate;
    return observed;
}

bool AlreadyChecked(const LevelTuning& t, int moves) {
    return std::any_of(t.rechecks.begin(), t.rechecks.end(),
                       [moves](const Recheck& r) { return r.moves == moves; });
}

// Plays the same moves again with thresholds from the wins just seen,
// unless the thresholds played already fit and were reached: then what was
// played is the level's result.
void ConfirmOrSettle(LevelTuning& t, const StarThresholds& fitted) {
    // Reads the last entry, so Retune must have recorded the batch first.
    const Recheck& played = t.rechecks.back();
    if ((played.starsFit || fitted == played.stars) && played.starsReached) {
        t.settled = true;
        return;
    }
    t.stars = fitted;
    t.starsFit = true;
}

}  // namespace

bool StarsHold(const StarThresholds& stars, const std::vector<int>& winningScores,
               const std::vector<int>& shotsNeeded) {
    // With no wins there is nothing to judge thresholds by; true lets such a level settle.
    if (winningScores.empty()) return true;
    const int median = static_cast<int>(std::floor(Percentile(winningScores, 0.5)));
    const int quick = static_cast<int>(std::floor(QuickWinScore(winningScores, shotsNeeded)));
    return ThreeStarsInReach(stars, winningScores) && StarsOf(median, stars) == 2 &&
           StarsOf(quick, stars) >= 2;
}

// Example: 20 moves were predicted 50 % but won 40 %, and 26 moves won the 80 % predicted. For 22
// moves the nearer re-check is 20, so a predicted 60 % drops by 10 points to 50 %. For 23, equally
// far from both, the misses average to 5 points, and a predicted 65 % becomes 60 %.
std::vector<double> EstimatedRates(const LevelTuning& t) {
    const std::map<int, double> observed = Observed(t);
    // Sized to include t.moves even when it exceeds the plenty count, since callers index by it.
    std::vector<double> rates(static_cast<size_t>(std::max(t.plentyMoves, t.moves) + 1));
    const auto predicted = [&t](int m) { return RateWithMoves(t.shotsNeeded, t.runs, m); };
    const auto shiftOf = [&predicted](auto it) { return it->second - predicted(it->first); };
    for (int m = 0; m < static_cast<int>(rates.size()); ++m) {
        const auto above = observed.lower_bound(m);
        if (above != observed.end() && above->first == m) {
            rates[m] = above->second;
            continue;
        }
        const bool hasAbove = above != observed.end(), hasBelow = above != observed.begin();
        const auto below = hasBelow ? std::prev(above) : observed.end();
        // The miss of the nearest re-check carries over; both sides' when equally near.
        double rate = predicted(m);
        if (hasAbove && hasBelow) {
            const int toAbove = above->first - m, toBelow = m - below->first;
            rate += toAbove < toBelow   ? shiftOf(above)
                    : toBelow < toAbove ? shiftOf(below)
                                        : (shiftOf(above) + shiftOf(below)) / 2;
        } else if (hasAbove) {
            rate += shiftOf(above);
        } else if (hasBelow) {
            rate += shiftOf(below);
        }
        if (hasBelow) rate = std::max(rate, below->second);
        if (hasAbove) rate = std::min(rate, above->second);
        rates[m] = std::clamp(rate, 0.0, 1.0);
    }
    return rates;
}

LevelTuning StartTuning(int level, std::vector<int> shotsNeeded, int runs, int plentyMoves,
                        int fileMoves, const StarThresholds& fileStars) {
    LevelTuning t;
    t.level = level;
    t.band = BandForLevel(level);
    t.shotsNeeded = std::move(shotsNeeded);
    t.runs = runs;
    t.plentyMoves = plentyMoves;
    // The moves index the rates, so a negative count from the file is raised to 0.
    t.moves = std::max(fileMoves, 0);
    t.stars = fileStars;
    const std::vector<double> rates = EstimatedRates(t);
    if (!HoldsWithRoom(t.band, rates[t.moves])) t.moves = ChooseMoves(rates, t.band, t.moves).moves;
    return t;
}

void Retune(LevelTuning& t, double rate, const std::vector<int>& winningScores,
            const std::vector<int>& shotsNeeded) {
    if (t.settled) return;
    const bool reached = StarsHold(t.stars, winningScores, shotsNeeded);
    // Recorded before the moves and thresholds change, and before EstimatedRates runs, so the new
    // estimates include this rate.
    t.rechecks.push_back(Recheck{t.moves, t.stars, t.starsFit, reached, rate});
    const StarThresholds fitted = ChooseThresholds(winningScores, shotsNeeded).value_or(t.stars);
    if (!t.band.Holds(rate)) {
        const int next = ChooseMoves(EstimatedRates(t), t.band, t.moves).moves;
        if (next != t.moves) {
            // Going back to a count already played could swing between the same counts round after
            // round, so the level settles.
            if (AlreadyChecked(t, next)) {
                t.settled = true;
                return;
            }
            t.moves = next;
            t.stars = fitted;
            // These thresholds come from wins with another number of moves, so they do not yet
            // count as fitting.
            t.starsFit = false;
            return;
        }
    }
    ConfirmOrSettle(t, fitted);
}

size_t BestRecheck(const LevelTuning& t) {
    // Smaller is better; the miss in millionths, so misses equal but for
    // rounding are equal.
    const auto key = [&t](size_t i) {
        const Recheck& r = t.rechecks[i];
        // Tuples compare from the left and false sorts before true. The last field falls as i
        // grows: of three re-checks the first gets 3 and the last 1, so a full tie goes to the
        // latest.
        return std::make_tuple(!t.band.Holds(r.rate), !(r.starsFit && r.starsReached),
                               std::llround(MissOf(t.band, r.rate) * 1e6), t.rechecks.size() - i);
    };
    size_t best = 0;
    for (size_t i = 1; i < t.rechecks.size(); ++i)
        if (key(i) < key(best)) best = i;
    return best;
}

}  // namespace levelcheck
