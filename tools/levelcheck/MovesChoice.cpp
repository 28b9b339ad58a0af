/*
 * Predicts win rates from the shots that earlier wins needed, and picks the moves whose rate suits
 * a band best. Candidates are scored as tuples compared part by part, and the smallest wins.
 */
#include "levelcheck/MovesChoice.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

namespace levelcheck {

namespace {

// Smaller is better: out of band first, then the miss (in millionths, so
// misses equal but for rounding are equal), then the change of moves.
using Fitness = std::tuple<bool, long long, int>;

Fitness FitnessOf(double rate, const WinBand& band, int moves, int currentMoves) {
    return {!band.Holds(rate), std::llround(MissOf(band, rate) * 1e6),
            std::abs(moves - currentMoves)};
}

}  // namespace

double MissOf(const WinBand& band, double rate) {
    if (band.Holds(rate)) return std::abs(rate - band.target);
    return rate < band.low ? band.low - rate : rate - band.high;
}

int PlentyMoves(int fileMoves) {
    const int shots = fileMoves + kShotsAdded;
    // With 20 moves in the file there are 30 shots; the larger of 60 and 70 is 70, which makes 60
    // moves.
    return std::max(2 * shots, shots + 40) - kShotsAdded;
}

double RateWithMoves(const std::vector<int>& shotsNeeded, int runs, int moves) {
    if (runs <= 0) return 0;
    const auto wins = std::count_if(shotsNeeded.begin(), shotsNeeded.end(),
                                    [moves](int n) { return n <= moves + kShotsAdded; });
    return double(wins) / runs;
}

MovesChoice ChooseMoves(const std::vector<double>& rates, const WinBand& band, int currentMoves) {
    MovesChoice best;
    Fitness bestFitness;
    const int first = std::min(kFewestMoves, currentMoves);
    for (int moves = first; moves < static_cast<int>(rates.size()); ++moves) {
        const Fitness f = FitnessOf(rates[moves], band, moves, currentMoves);
        // The first candidate is taken untested, since bestFitness starts at the smallest score
        // there is. Later equals are skipped, so fewer moves win a full tie.
        if (moves > first && f >= bestFitness) continue;
        bestFitness = f;
        best = MovesChoice{moves, rates[moves], band.Holds(rates[moves])};
    }
    return best;
}

bool HoldsWithRoom(const WinBand& band, double rate) {
    // For the band 0.95 to 1.00 the room is 0.0125, so a rate needs 0.9625, while the limit of 1
    // stays.
    const double room = std::min(0.025, (band.high - band.low) / 4);
    const double low = band.low > 0 ? band.low + room : band.low;
    const double high = band.high < 1 ? band.high - room : band.high;
    return band.Holds(rate) && rate >= low - 1e-9 && rate <= high + 1e-9;
}

}  // namespace levelcheck
