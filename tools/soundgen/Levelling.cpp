/*
 * Turns a wanted level into a gain, then encodes, decodes and measures the sound, lowering the
 * gain and repeating while the decoded peak stays above the ceiling.
 */
#include "Levelling.hpp"

#include <algorithm>
#include <cmath>

#include "Measure.hpp"
#include "Ogg.hpp"

namespace soundgen {

Encoded LevelAndEncode(Pcm pcm, double measuredDb, double targetDb, float quality,
                       const std::string& title) {
    Encoded result;
    double gainDb = targetDb - measuredDb;
    double peakAfter = PeakDb(pcm) + gainDb;
    if (peakAfter > kPeakCeilingDb - 0.3) {
        gainDb -= peakAfter - (kPeakCeilingDb - 0.3);
        result.peakLimited = true;
    }
    Pcm levelled = pcm;
    // A few tries at most: each takes off what the encoder added on top.
    for (int attempt = 0; attempt < 6; ++attempt) {
        float gain = static_cast<float>(std::pow(10.0, gainDb / 20));
        // Scaled from the untouched pcm each time, so a new gain replaces the last one instead of
        // multiplying onto it.
        for (size_t i = 0; i < pcm.samples.size(); ++i) levelled.samples[i] = pcm.samples[i] * gain;
        result.bytes = EncodeOgg(levelled, quality, title);
        if (result.bytes.empty()) break;
        Pcm decoded;
        std::string error;
        DecodeOgg(result.bytes, decoded, error);
        result.peakDb = PeakDb(decoded);
        result.loudnessDb = LoudnessDb(decoded);
        result.levelDb = AverageLoudnessDb(decoded);
        result.seconds = decoded.seconds();
        if (result.peakDb <= kPeakCeilingDb) break;
        // A decoded peak of -0.9 dB against the -1.3 ceiling takes off 0.4 + 0.1 = 0.5 dB for the
        // next try.
        gainDb -= result.peakDb - kPeakCeilingDb + 0.1;
        result.peakLimited = true;
    }
    return result;
}

}  // namespace soundgen
