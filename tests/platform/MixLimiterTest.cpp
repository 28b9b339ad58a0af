// The limiter of the final mix: nothing it gives out reaches the ceiling,
// however far over it the mix goes; a mix under it passes untouched, only
// delayed; and the gain falls before a peak and comes back after it.
#include "platform/MixLimiter.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace {

// Stereo frames of a sine at `amplitude`, both channels alike.
std::vector<float> Sine(double hz, double amplitude, int frames, int from = 0) {
    std::vector<float> out;
    for (int i = from; i < from + frames; ++i) {
        const float x =
            static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hz * i / 44100.0));
        out.push_back(x);
        out.push_back(x);
    }
    return out;
}

float Peak(const std::vector<float>& v, size_t from = 0, size_t to = SIZE_MAX) {
    float peak = 0;
    for (size_t i = from; i < std::min(to, v.size()); ++i) peak = std::max(peak, std::fabs(v[i]));
    return peak;
}

TEST(MixLimiterTest, AMixUnderTheCeilingPassesUntouchedOnlyDelayed) {
    hp::MixLimiter limiter({});
    const int lag = limiter.lookaheadFrames();
    EXPECT_GT(lag, 100);  // about 3 ms
    std::vector<float> in = Sine(440, 0.25, 4000);
    std::vector<float> out = in;
    // In uneven blocks, as the audio thread hands them over; times 2 on the way.
    limiter.Process(out.data(), 1000, 2);
    limiter.Process(out.data() + 2000, 3000, 2);
    for (int i = 0; i < lag * 2; ++i) ASSERT_EQ(out[i], 0) << i;
    for (size_t i = static_cast<size_t>(lag) * 2; i < out.size(); ++i)
        ASSERT_FLOAT_EQ(out[i], 2 * in[i - static_cast<size_t>(lag) * 2]) << i;
}

// A burst far over full scale, in the middle of quiet music: held under the
// ceiling from its first sample, the music before it untouched, and the
// music after it back to its own level within a second.
TEST(MixLimiterTest, ABurstOverFullScaleStaysUnderTheCeilingAndTheGainComesBack) {
    for (double burst : {1.0, 4.0, 40.0}) {
        SCOPED_TRACE(burst);
        hp::MixLimiter limiter({});
        const int lag = limiter.lookaheadFrames();
        std::vector<float> mix = Sine(220, 0.1, 88200);
        std::vector<float> pop = Sine(1000, burst, 2205);  // 50 ms
        for (size_t i = 0; i < pop.size(); ++i) mix[44100 * 2 / 2 + i] += pop[i];
        std::vector<float> out = mix;
        limiter.Process(out.data(), out.size() / 2, 1);
        EXPECT_LE(Peak(out), limiter.settings().ceiling);
        EXPECT_GT(Peak(out), limiter.settings().ceiling * 0.95f);  // loud still
        // The quiet music before the burst's look-ahead is as it was.
        const size_t burstAt = 44100 + static_cast<size_t>(lag) * 2;
        for (size_t i = static_cast<size_t>(lag) * 2; i < burstAt - static_cast<size_t>(lag) * 2;
             ++i)
            ASSERT_FLOAT_EQ(out[i], mix[i - static_cast<size_t>(lag) * 2]) << i;
        // Half a second after it, the music has come back to within 1 dB.
        const size_t after = burstAt + pop.size() + 44100;
        EXPECT_GT(Peak(out, after, after + 4000), 0.1f * 0.89f);
    }
}

// Frames over the ceiling in one channel only bring both down alike, so the
// sound does not swing to one side.
TEST(MixLimiterTest, BothChannelsAreHeldAlike) {
    hp::MixLimiter limiter({});
    std::vector<float> mix;
    for (int i = 0; i < 20000; ++i) {
        const float x = static_cast<float>(std::sin(2 * std::numbers::pi * 500 * i / 44100.0));
        mix.push_back(3 * x);
        mix.push_back(0.5f * x);
    }
    std::vector<float> out = mix;
    limiter.Process(out.data(), out.size() / 2, 1);
    const size_t lag = static_cast<size_t>(limiter.lookaheadFrames()) * 2;
    for (size_t i = 10000; i + 1 < out.size(); i += 2) {
        if (std::fabs(mix[i - lag]) < 0.5f) continue;
        ASSERT_NEAR(out[i] / mix[i - lag], out[i + 1] / mix[i + 1 - lag], 1e-4) << i;
    }
    EXPECT_LE(Peak(out), limiter.settings().ceiling);
}

}  // namespace
