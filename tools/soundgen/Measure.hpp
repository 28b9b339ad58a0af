#pragma once
// The figures soundgen levels its output by and the audio tests check: how
// high a sound peaks, how loud it sounds, and how smoothly a loop's end runs
// into its start.
//
// Loudness is the loudest 100 ms of the sound, as an RMS level in dB, after
// a weighting that follows the ear roughly: a high-pass at 60 Hz (rumble
// counts for little) and a +4 dB shelf above 1.7 kHz (presence counts a bit
// more). Channel powers add. 100 ms is about the time the ear sums over, so a
// short tap and a long fanfare that measure the same sound about as loud.
#include <algorithm>

#include "Pcm.hpp"

namespace soundgen {

// Level for silence and the like: well below anything audible.
inline constexpr double kSilenceDb = -200;

// The highest absolute sample, in dBFS.
double PeakDb(const Pcm& pcm);
// The loudest 100 ms, weighted (see above), in dB.
double LoudnessDb(const Pcm& pcm);
// The weighted level over the whole sound, in dB: a music track's level.
double AverageLoudnessDb(const Pcm& pcm);

// How the last samples of a loop lead into its first ones, the worst
// channel taken. A jump shows as a step across the join bigger than any the
// waveform makes in the 20 ms either side of it; a kink as a change of
// slope bigger than any there. Changes under -54 dBFS count as that much
// (in near silence the codec's own noise is bigger than the music's
// steps, and inaudible). Ratios of 1 or less: the join looks like any other
// point of the waveform around it.
struct LoopJoin {
    static constexpr double kInaudible = 0.002;

    double step = 0;        // |first - last|
    double stepInside = 0;  // the biggest |x[n+1] - x[n]| near the join
    double kink = 0;        // |change of slope| at the join
    double kinkInside = 0;  // the biggest change of slope near the join
    double StepRatio() const { return step / std::max(stepInside, kInaudible); }
    double KinkRatio() const { return kink / std::max(kinkInside, kInaudible); }
};
LoopJoin MeasureLoopJoin(const Pcm& pcm);

}  // namespace soundgen
