#pragma once
// Brings a sound to its level and encodes it, keeping the decoded file's
// peak under the ceiling (encoding can lift a peak a little, so the decoded
// samples are what is checked).
#include <cstdint>
#include <string>
#include <vector>

#include "Pcm.hpp"

namespace soundgen {

// Effects sound about this loud (Measure.hpp's loudness), give or take each
// recipe's own level.
inline constexpr double kEffectLoudnessDb = -15;
// Music sits under the effects, loud enough to be heard under them: its
// level over the whole track. In play that is 6 to 10 dB under the effects
// (the game's LevelMixTest measures it).
inline constexpr double kMusicLevelDb = -19;
// No decoded sample goes above this; the check allows up to -1 dBFS.
inline constexpr double kPeakCeilingDb = -1.3;

struct Encoded {
    std::vector<uint8_t> bytes;
    double peakDb = 0;      // of the decoded file
    double loudnessDb = 0;  // likewise
    double levelDb = 0;     // likewise, over the whole sound
    double seconds = 0;
    bool peakLimited = false;  // the ceiling, not the target, set the level
};

// Scales pcm so that `measured` (a level already taken of it) becomes
// `targetDb`, or less where the peak would pass the ceiling, and encodes.
Encoded LevelAndEncode(Pcm pcm, double measuredDb, double targetDb, float quality,
                       const std::string& title);

}  // namespace soundgen
