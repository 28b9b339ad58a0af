#include "platform/MixLimiter.hpp"

#include <algorithm>
#include <cmath>

namespace hp {

MixLimiter::MixLimiter(Settings settings)
    : settings_(settings),
      length_(std::max(1, static_cast<int>(std::lround(settings.lookaheadSeconds *
                                                       static_cast<float>(settings.rate)))) +
              1),
      releaseStep_(static_cast<float>(
          1 - std::exp(-1.0 / std::max(1.0, static_cast<double>(settings.releaseSeconds) *
                                                settings.rate)))),
      delay_(static_cast<size_t>(length_) * static_cast<size_t>(std::max(1, settings.channels))),
      minAt_(static_cast<size_t>(length_)),
      minGain_(static_cast<size_t>(length_)),
      released_(static_cast<size_t>(length_), 1.f),
      releasedSum_(length_) {
    settings_.channels = std::max(1, settings_.channels);
}

void MixLimiter::Process(float* samples, size_t frames, float makeup) {
    const size_t channels = static_cast<size_t>(settings_.channels);
    const float ceiling = settings_.ceiling;
    const auto ring = [this](int i) { return static_cast<size_t>(i % length_); };
    for (size_t f = 0; f < frames; ++f, ++n_) {
        float* frame = samples + f * channels;
        // The gain this frame needs to stay under the ceiling.
        float peak = 0;
        for (size_t c = 0; c < channels; ++c) {
            frame[c] *= makeup;
            peak = std::max(peak, std::fabs(frame[c]));
        }
        const float need = peak > ceiling ? ceiling / peak : 1.f;
        // The lowest need of the window: the frame that left it goes, and so
        // does every queued need no lower than this one.
        if (minCount_ > 0 && minAt_[ring(minFront_)] <= n_ - length_) {
            minFront_ = static_cast<int>(ring(minFront_ + 1));
            --minCount_;
        }
        while (minCount_ > 0 && minGain_[ring(minFront_ + minCount_ - 1)] >= need) --minCount_;
        minAt_[ring(minFront_ + minCount_)] = n_;
        minGain_[ring(minFront_ + minCount_)] = need;
        ++minCount_;
        const float held = minGain_[ring(minFront_)];
        // Down at once, back up slowly; never above what the window holds.
        const float released =
            held < lastReleased_ ? held : lastReleased_ + (held - lastReleased_) * releaseStep_;
        lastReleased_ = released;
        releasedSum_ += released - released_[ring(pos_)];
        released_[ring(pos_)] = released;
        std::copy(frame, frame + channels, &delay_[ring(pos_) * channels]);
        // Out goes the oldest frame of the ring. Each of the window's released
        // gains is no higher than what that frame needs (the frame is inside
        // each one's window), so neither is their average: the ramp down
        // ends as the peak leaves.
        const float gain = static_cast<float>(releasedSum_ / length_);
        const float* oldest = &delay_[ring(pos_ + 1) * channels];
        for (size_t c = 0; c < channels; ++c)
            frame[c] = std::clamp(oldest[c] * gain, -ceiling, ceiling);
        pos_ = static_cast<int>(ring(pos_ + 1));
    }
}

}  // namespace hp
