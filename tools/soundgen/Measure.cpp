/*
 * Measures peak, loudness and loop smoothness straight from interleaved samples, keeping nothing
 * between calls. Both loudness figures share one path: each channel runs through a high-pass and
 * then a shelf, the squares are summed per frame, and the mean power is turned into dB once at the
 * end. They differ only in the stretch averaged, the loudest window or the whole sound. The loop
 * check works on raw samples and compares the join with its surroundings.
 */
#include "Measure.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace soundgen {
namespace {

// One biquad section (direct form I), coefficients from the usual cookbook
// formulas.
struct Biquad {
    double b0 = 1, b1 = 0, b2 = 0, a1 = 0, a2 = 0;
    // The last two inputs and outputs, zero at first as if silence came before. They belong to one
    // signal, so a filter cannot be shared between channels.
    double x1 = 0, x2 = 0, y1 = 0, y2 = 0;

    double Run(double x) {
        double y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2;
        // The older value moves before the newer one is overwritten; the other way round both
        // would hold x.
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
    // Run has no a0 term and takes it as 1, so a design must be divided through by its a0 before
    // use.
    void Normalise(double a0) {
        b0 /= a0;
        b1 /= a0;
        b2 /= a0;
        a1 /= a0;
        a2 /= a0;
    }
    static Biquad HighPass(double rate, double hz, double q) {
        double w = 2 * std::numbers::pi * hz / rate, alpha = std::sin(w) / (2 * q);
        double c = std::cos(w);
        Biquad f;
        f.b0 = (1 + c) / 2;
        f.b1 = -(1 + c);
        f.b2 = (1 + c) / 2;
        f.a1 = -2 * c;
        f.a2 = 1 - alpha;
        f.Normalise(1 + alpha);
        return f;
    }
    static Biquad HighShelf(double rate, double hz, double gainDb) {
        // Dividing by 40, not 20, makes a the square root of the shelf's amplitude gain: for 4 dB
        // a is about 1.26, and a * a about 1.58, which is 4 dB.
        double a = std::pow(10, gainDb / 40), w = 2 * std::numbers::pi * hz / rate;
        double c = std::cos(w), alpha = std::sin(w) / 2 * std::sqrt(2.0);
        double s = 2 * std::sqrt(a) * alpha;
        Biquad f;
        f.b0 = a * ((a + 1) + (a - 1) * c + s);
        f.b1 = -2 * a * ((a - 1) + (a + 1) * c);
        f.b2 = a * ((a + 1) + (a - 1) * c - s);
        f.a1 = 2 * ((a - 1) - (a + 1) * c);
        f.a2 = (a + 1) - (a - 1) * c - s;
        f.Normalise((a + 1) - (a - 1) * c + s);
        return f;
    }
};

// The weighted power of each frame, channels summed.
std::vector<double> WeightedPower(const Pcm& pcm) {
    size_t n = pcm.frames();
    std::vector<double> power(n, 0);
    for (int ch = 0; ch < pcm.channels; ++ch) {
        Biquad high = Biquad::HighPass(pcm.rate, 60, 0.5);
        Biquad shelf = Biquad::HighShelf(pcm.rate, 1700, 4);
        for (size_t i = 0; i < n; ++i) {
            double y = shelf.Run(high.Run(pcm.samples[i * pcm.channels + ch]));
            power[i] += y * y;
        }
    }
    return power;
}

// Power takes 10 * log10, where PeakDb takes 20 because it has an amplitude. Zero is caught first,
// as its logarithm is minus infinity.
double ToDb(double power) {
    return power > 0 ? 10 * std::log10(power) : kSilenceDb;
}

}  // namespace

double PeakDb(const Pcm& pcm) {
    float peak = 0;
    for (float s : pcm.samples) peak = std::max(peak, std::fabs(s));
    return peak > 0 ? 20 * std::log10(peak) : kSilenceDb;
}

double LoudnessDb(const Pcm& pcm) {
    std::vector<double> power = WeightedPower(pcm);
    size_t n = power.size();
    if (n == 0) return kSilenceDb;
    // A sound shorter than the window counts as that window with silence
    // around it, which is how short it sounds.
    size_t window = static_cast<size_t>(pcm.rate / 10);
    // At 44100 Hz the window is 4410 frames and the hop 441, so windows overlap by nine tenths.
    // The floor of 1 keeps the search loop moving at very low rates.
    size_t hop = std::max<size_t>(1, window / 10);
    auto mean = [&](size_t start) {
        double sum = 0;
        for (size_t i = start; i < std::min(n, start + window); ++i) sum += power[i];
        // Divided by the full window even when fewer frames were summed: 2205 frames at 44100 Hz
        // come out 3 dB lower than the same power held for 4410.
        return sum / window;
    };
    double best = mean(0);
    for (size_t start = hop; start + window <= n; start += hop) best = std::max(best, mean(start));
    return ToDb(best);
}

double AverageLoudnessDb(const Pcm& pcm) {
    std::vector<double> power = WeightedPower(pcm);
    if (power.empty()) return kSilenceDb;
    double sum = 0;
    for (double p : power) sum += p;
    return ToDb(sum / power.size());
}

LoopJoin MeasureLoopJoin(const Pcm& pcm) {
    LoopJoin worst;
    const size_t n = pcm.frames();
    const size_t near = static_cast<size_t>(pcm.rate / 50);  // 20 ms each side
    // Too short for two separate stretches around the join: the zeros returned give ratios of 0,
    // which read as a smooth join.
    if (n < 2 * near + 4) return worst;
    for (int ch = 0; ch < pcm.channels; ++ch) {
        // The loop as it plays: the last samples, then the first ones.
        std::vector<double> x;
        for (size_t i = n - near; i < n; ++i) x.push_back(pcm.samples[i * pcm.channels + ch]);
        for (size_t i = 0; i < near; ++i) x.push_back(pcm.samples[i * pcm.channels + ch]);
        const size_t join = near;  // x[join - 1] is the last sample, x[join] the first
        LoopJoin j;
        for (size_t i = 1; i < x.size(); ++i) {
            double step = std::fabs(x[i] - x[i - 1]);
            if (i == join)
                j.step = step;
            else
                j.stepInside = std::max(j.stepInside, step);
        }
        for (size_t i = 2; i < x.size(); ++i) {
            double kink = std::fabs(x[i] - 2 * x[i - 1] + x[i - 2]);
            // A change of slope needs three samples, and two such triples straddle the join: the
            // one ending on x[join] and the one ending just after it.
            if (i == join || i == join + 1)
                j.kink = std::max(j.kink, kink);
            else
                j.kinkInside = std::max(j.kinkInside, kink);
        }
        // Step and kink are judged apart, so the figures returned may come from different
        // channels. Each is copied with its inside value, because the ratio needs the pair.
        // Channel 0 sets the starting point.
        if (ch == 0 || j.StepRatio() > worst.StepRatio()) {
            worst.step = j.step;
            worst.stepInside = j.stepInside;
        }
        if (ch == 0 || j.KinkRatio() > worst.KinkRatio()) {
            worst.kink = j.kink;
            worst.kinkInside = j.kinkInside;
        }
    }
    return worst;
}

}  // namespace soundgen
