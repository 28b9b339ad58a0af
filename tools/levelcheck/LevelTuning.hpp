#pragma once
// One level through the tuning rounds: a batch with plenty of shots, then
// re-checks that play exactly what would be written (moves and thresholds:
// the thresholds change the game's random draws, so a level is only known
// with both in place) until the win rate lies in the band.
#include <vector>

#include "levelcheck/LevelBand.hpp"
#include "levelcheck/Thresholds.hpp"

namespace levelcheck {

// What one re-check played and what it won.
struct Recheck final {
    int moves = 0;
    StarThresholds stars;
    bool starsFit = false;  // the thresholds came from the wins of a batch with these moves
    // Star 3 within the best tenth of this batch's wins (or as low as star 2
    // lets it), its median win earning two stars and its quick win two or more.
    bool starsReached = false;
    double rate = 0;
};

struct LevelTuning final {
    int level = 0;
    WinBand band;
    std::vector<int> shotsNeeded;   // of the wins of the batch with plenty of shots
    int runs = 0;                   // runs of that batch
    int plentyMoves = 0;            // the moves it was played with
    std::vector<Recheck> rechecks;  // in the order played
    // What the next re-check plays.
    int moves = 0;
    StarThresholds stars;
    bool starsFit = false;
    bool settled = false;  // no further re-check: BestRecheck is the level's result
};

// The rates expected with 0 to the plenty of moves: what the batch with
// plenty of shots predicts, shifted near each re-check by what it found
// (figures that take shots, and the bot, need not act the same with fewer
// shots), and never below a rate found with fewer moves nor above one found
// with more. A re-checked count keeps the rate it last won.
std::vector<double> EstimatedRates(const LevelTuning& tuning);

// Starts from the batch with plenty of shots: the file's moves stay when
// they should give a rate in the band with room to spare; otherwise
// ChooseMoves. The first re-check plays the file's thresholds.
LevelTuning StartTuning(int level, std::vector<int> shotsNeeded, int runs, int plentyMoves,
                        int fileMoves, const StarThresholds& fileStars);

// The re-check of `tuning.moves` and `tuning.stars` won `rate` of its runs
// with these scores. In band: settled when it played thresholds fitting its
// moves that its wins bore out (starsReached); otherwise it is played
// again with thresholds from its own wins. Out of band: other moves are
// chosen from the estimates, with thresholds from these wins; when none
// promise better the level settles the same way as in band, and when only
// moves already re-checked do, at once.
// `shotsNeeded` runs beside the scores: what each win needed (may be empty).
void Retune(LevelTuning& tuning, double rate, const std::vector<int>& winningScores,
            const std::vector<int>& shotsNeeded = {});

// What starsReached says of thresholds over a batch's wins.
bool StarsHold(const StarThresholds& stars, const std::vector<int>& winningScores,
               const std::vector<int>& shotsNeeded);

// The re-check to keep (an index into `rechecks`, which must not be empty):
// in band first, then thresholds fitting the moves and reached, then the
// rate nearest the target (or the band), then the latest.
size_t BestRecheck(const LevelTuning& tuning);

}  // namespace levelcheck
