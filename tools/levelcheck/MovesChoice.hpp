#pragma once
// Choosing a level's shots from how many the bot needed to win it.
#include <vector>

#include "levelcheck/LevelBand.hpp"

namespace levelcheck {

// The game gives a level its "@remainingBubble" plus this many shots.
constexpr int kShotsAdded = 10;
// A level file always grants some shots of its own.
constexpr int kFewestMoves = 1;

// The moves of the first batch: enough that running out of shots is rarely
// why the bot loses (twice the file's shots, at least 40 more).
int PlentyMoves(int fileMoves);

// `shotsNeeded` holds, for each winning run of `runs` runs played with
// plenty of shots, the shots it took to win (shots at the start less those
// left at the win, so plus and badboon figures are counted). The same seed
// should win with any count from that on and lose below it.
double RateWithMoves(const std::vector<int>& shotsNeeded, int runs, int moves);

struct MovesChoice final {
    int moves = 0;
    double expectedRate = 0;
    bool inBand = false;
};

// How far a rate lies from the band's target when in the band, or from the
// band when outside it.
double MissOf(const WinBand& band, double rate);

// `rates[m]` is the win rate expected with m moves. Among kFewestMoves (or
// `currentMoves` if fewer) and up, the moves whose rate lies in the band
// nearest its target; when none does, those nearest the band. Ties go to
// the moves nearest `currentMoves`, so a level gains or loses no shot for
// nothing.
MovesChoice ChooseMoves(const std::vector<double>& rates, const WinBand& band, int currentMoves);

// Whether `rate` lies in the band with room to spare: a couple of points
// inside each limit strictly between 0 and 1, so that another sample of
// runs most likely lies in it too.
bool HoldsWithRoom(const WinBand& band, double rate);

}  // namespace levelcheck
