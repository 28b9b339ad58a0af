/*
 * Renders a sound recipe into mono samples. RenderRecipe makes a voice of each note in a layer, or
 * of the layer itself when it has no notes, and RenderVoice adds it to one shared buffer of
 * doubles. Within a voice a sample passes from oscillator to filter, then drive, then envelope.
 * The finished mix gets its room, loses its offset and is trimmed and faded, in that order. Random
 * numbers come from seeds built from the recipe's seed and the layer and note indices, so voices
 * do not disturb each other's noise.
 */
#include "Synth.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>

#include "Notes.hpp"
#include "levelgen/Rng.hpp"

namespace soundgen {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;

// The state-variable filter in its trapezoidal form: stays stable while its
// cutoff sweeps, which the recipes do all the time.
class SweptFilter final {
public:
    // k_ is the damping, the inverse of the resonance: a higher q rings longer. The floor keeps a
    // q of 0 from dividing by zero.
    SweptFilter(FilterType type, double q) : type_(type), k_(1 / std::max(q, 0.05)) {}

    double Run(double x, double hz, double rate) {
        // The tangent shoots up to infinity at half the sample rate, so the cutoff stops at 0.45
        // of it, 19845 Hz at 44100.
        double g = std::tan(std::numbers::pi * std::min(hz, 0.45 * rate) / rate);
        double a1 = 1 / (1 + g * (g + k_)), a2 = g * a1, a3 = g * a2;
        double v3 = x - ic2_;
        double v1 = a1 * ic1_ + a2 * v3;
        double v2 = ic2_ + a2 * ic1_ + a3 * v3;
        // The two integrators carry the filter from sample to sample, so Run must see the samples
        // of one voice in order, and voices cannot share a filter.
        ic1_ = 2 * v1 - ic1_;
        ic2_ = 2 * v2 - ic2_;
        switch (type_) {
            case FilterType::LowPass:
                return v2;
            case FilterType::HighPass:
                // v1 is the band and v2 the low part; what is left of the input without them is
                // the high part.
                return x - k_ * v1 - v2;
            case FilterType::BandPass:
                return v1 * k_;  // unity gain at the centre
            case FilterType::None:
                break;
        }
        return x;
    }

private:
    FilterType type_;
    double k_;
    double ic1_ = 0, ic2_ = 0;
};

// Softens the corner of a saw or square wave's jump (a polynomial band-limited
// step), so high notes do not alias into a hiss.
double PolyBlep(double phase, double step) {
    // Phase and step are in cycles. The result runs from 0 to +1 just before the jump and from -1
    // back to 0 just after it. A saw at phase 0 becomes -1 - (-1) = 0, halfway through its jump.
    if (phase < step) {
        double t = phase / step;
        return t + t - t * t - 1;
    }
    if (phase > 1 - step) {
        double t = (phase - 1) / step;
        return t * t + t + t + 1;
    }
    return 0;
}

// Rises in a straight line, then falls exponentially towards sustain: with a decay of 0.2 and a
// sustain of 0.5 the level is about 0.68 at 0.2 s after the attack. The release lies inside the
// length, not after it, and scales whatever level has been reached.
double EnvelopeAt(const Envelope& e, double t, double length) {
    double attack = std::clamp(e.attack, 0.001, length / 2);
    double level = 1;
    if (t < attack)
        level = t / attack;
    else if (e.decay > 0)
        level = e.sustain + (1 - e.sustain) * std::exp(-(t - attack) / e.decay);
    else
        level = e.sustain;
    double release = std::clamp(e.release, 0.003, length / 2);
    if (t > length - release) level *= std::max(0.0, (length - t) / release);
    return level;
}

// A plucked string: a burst of noise circulating in a delay line one period
// long, a little duller and quieter each time round.
class Pluck final {
public:
    Pluck(double hz, double rate, const Layer& layer, levelgen::Rng& rng) {
        // Next averages two taps one sample apart, which adds half a sample of delay. For 441 Hz
        // at 44100 the period is 100, so the taps sit at 99.5 and 100.5.
        delay_ = std::max(2.0, rate / hz - 0.5);
        // The spare room keeps the later tap and its neighbour for interpolation inside the line.
        line_.assign(static_cast<size_t>(delay_) + 4, 0);
        // The sound goes round hz times a second, so this factor alone brings it down by 60 dB in
        // pluckDecay seconds.
        loss_ = std::pow(10.0, -3.0 / (std::max(layer.pluckDecay, 0.01) * hz));
        double smooth = 0.1 + 0.9 * std::clamp(layer.brightness, 0.0, 1.0), y = 0;
        burst_.resize(static_cast<size_t>(rate / hz));
        // A one-pole low-pass over one period of noise: brightness 1 leaves the noise as it is, 0
        // lets just a tenth of each change through.
        for (double& b : burst_) b = y += smooth * ((rng.Unit() * 2 - 1) - y);
    }

    double Next() {
        double in = at_ < burst_.size() ? burst_[at_] : 0;
        // Averaging neighbouring samples takes a little off the highs on each round. Both taps are
        // read before the new sample is written.
        double out = in + loss_ * 0.5 * (Tap(delay_) + Tap(delay_ + 1));
        line_[write_] = out;
        write_ = (write_ + 1) % line_.size();
        ++at_;
        return out;
    }

private:
    double Tap(double d) const {
        size_t n = line_.size();
        // Adding twice the length keeps the position positive before it becomes unsigned; the
        // remainder in the return wraps it back.
        double pos = static_cast<double>(write_) - d + 2.0 * static_cast<double>(n);
        size_t i = static_cast<size_t>(pos);
        double frac = pos - static_cast<double>(i);
        return line_[i % n] * (1 - frac) + line_[(i + 1) % n] * frac;
    }
    std::vector<double> line_, burst_;
    double delay_, loss_;
    size_t write_ = 0, at_ = 0;
};

// Times are in seconds from the start of the clip, and gain is a plain factor, not decibels.
struct Voice {
    double start = 0, length = 0, midi = -1, gain = 1;  // midi < 0: the layer's hz curve
};

void RenderVoice(const Layer& layer, const Voice& v, uint64_t seed, int rate,
                 std::vector<double>& mix) {
    levelgen::Rng rng(seed);
    SweptFilter filter(layer.filter, layer.resonance);
    // A negative start drops the whole voice, as it cannot be turned into an unsigned index.
    if (v.length < 0.005 || v.start < 0) return;  // too short to sound (or to shape)
    auto first = static_cast<size_t>(std::lround(v.start * rate));
    auto count = static_cast<size_t>(std::lround(v.length * rate));
    if (first >= mix.size()) return;
    // Cuts a voice that runs past the end of the mix. The envelope still works with the full
    // length, so such a voice may stop before its release.
    count = std::min(count, mix.size() - first);
    double baseHz = v.midi >= 0 ? NoteHz(v.midi) : 0;
    std::unique_ptr<Pluck> pluck;
    // The string takes its pitch once, here; bend and vibrato do not reach it.
    if (layer.wave == Wave::Pluck)
        pluck = std::make_unique<Pluck>(baseHz > 0 ? baseHz : layer.hz.At(0), rate, layer, rng);
    double phase = 0, modPhase = 0;
    // Divides out what tanh takes from a full-scale sample, so 1 stays 1. With a drive of 2, a
    // sample of 0.5 comes out near 0.79: quiet parts get louder.
    double drive = layer.drive > 0 ? std::tanh(layer.drive) : 1;
    for (size_t i = 0; i < count; ++i) {
        double t = static_cast<double>(i) / rate;
        double hz = baseHz > 0 ? baseHz : (layer.hz.empty() ? 440 : layer.hz.At(t));
        double semis = layer.bend.empty() ? 0 : layer.bend.At(t);
        if (layer.vibratoHz > 0)
            semis += layer.vibratoSemitones * std::sin(kTwoPi * layer.vibratoHz * t);
        // Bend and vibrato are summed in semitones first; 12 of them double the frequency.
        hz *= std::exp2(semis / 12);
        // Cycles per sample, held just below the half cycle that a sample rate can carry.
        double step = std::min(hz / rate, 0.49);
        double s = 0;
        switch (layer.wave) {
            case Wave::Sine:
                s = std::sin(kTwoPi * phase);
                break;
            case Wave::Triangle:
                s = 4 * std::fabs(phase - 0.5) - 1;
                break;
            case Wave::Saw:
                s = 2 * phase - 1 - PolyBlep(phase, step);
                break;
            case Wave::Square: {
                double w = std::clamp(layer.pulseWidth, 0.05, 0.95);
                // The phase as seen from the falling edge, 0 where phase equals w. The wave jumps
                // up at 0 and down at w, so the two corrections have opposite signs.
                double shifted = phase + (1 - w) - std::floor(phase + (1 - w));
                s = (phase < w ? 1 : -1) + PolyBlep(phase, step) - PolyBlep(shifted, step);
                break;
            }
            case Wave::Noise:
                s = rng.Unit() * 2 - 1;
                break;
            case Wave::Crackle:
                // density is the average number of crackles a second: 441 at a rate of 44100 gives
                // each sample a chance of 1 in 100.
                s = rng.Unit() < layer.density / rate ? (rng.Unit() * 2 - 1) : 0;
                break;
            case Wave::Pluck:
                s = pluck->Next();
                break;
            case Wave::Fm: {
                double index = layer.fmIndex.empty() ? 1 : layer.fmIndex.At(t);
                s = std::sin(kTwoPi * phase + index * std::sin(kTwoPi * modPhase));
                // The modulator has its own phase, since deriving it from the wrapped carrier
                // phase would make it jump when fmRatio is not whole.
                modPhase += step * layer.fmRatio;
                modPhase -= std::floor(modPhase);
                break;
            }
        }
        phase += step;
        phase -= std::floor(phase);
        if (layer.filter != FilterType::None) s = filter.Run(s, layer.cutoff.At(t), rate);
        // Comes before the envelope, so the amount of distortion stays the same while the voice
        // fades.
        if (layer.drive > 0) s = std::tanh(layer.drive * s) / drive;
        mix[first + i] += s * v.gain * EnvelopeAt(layer.envelope, t, v.length);
    }
}

// A small room: four damped combs in parallel, then two all-passes, after
// the usual plan for a plain algorithmic reverb.
void AddRoom(std::vector<double>& mix, double wet, double size, int rate) {
    if (wet <= 0) return;
    static constexpr std::array<int, 4> kCombs = {1116, 1188, 1277, 1356};
    static constexpr std::array<int, 2> kAllPasses = {556, 441};
    // The delay lengths are samples at 44100 and scale with the rate: 1116 becomes 558 at 22050.
    // Feedback runs from 0.7 to 0.98, below 1 so that the room dies away.
    double scale = rate / 44100.0, feedback = 0.7 + 0.28 * std::clamp(size, 0.0, 1.0);
    std::vector<double> out(mix.size(), 0);
    for (int length : kCombs) {
        std::vector<double> line(static_cast<size_t>(length * scale), 0);
        double low = 0;
        size_t at = 0;
        for (size_t i = 0; i < mix.size(); ++i) {
            double y = line[at];
            low = y * 0.7 + low * 0.3;  // damping: highs die sooner
            line[at] = mix[i] + low * feedback;
            at = (at + 1) % line.size();
            out[i] += y * 0.25;
        }
    }
    for (int length : kAllPasses) {
        std::vector<double> line(static_cast<size_t>(length * scale), 0);
        size_t at = 0;
        for (double& x : out) {
            double y = line[at];
            // The line takes the incoming x, so it has to be written before x is replaced by the
            // output.
            line[at] = x + y * 0.5;
            x = y - x * 0.5;
            at = (at + 1) % line.size();
        }
    }
    // Even fully wet, half of the dry sound stays. The buffer does not grow, so a tail past the
    // recipe's length is lost.
    for (size_t i = 0; i < mix.size(); ++i) mix[i] = mix[i] * (1 - 0.5 * wet) + out[i] * wet;
}

// Cuts what stays 60 dB under the peak to the end, and fades both ends.
void TrimAndFade(std::vector<double>& mix, int rate) {
    double peak = 0;
    for (double x : mix) peak = std::max(peak, std::fabs(x));
    double floor = peak * 1e-3;
    size_t end = mix.size();
    while (end > 0 && std::fabs(mix[end - 1]) <= floor) --end;
    // Keeps 10 ms after the last sample above the floor, as far as the mix has them. A silent mix
    // is cut to nothing first and so ends up as at most 10 ms of silence.
    end = std::min(mix.size(), end + static_cast<size_t>(0.01 * rate));
    mix.resize(end);
    size_t fadeIn = std::min(end, static_cast<size_t>(0.001 * rate));
    // Slightly longer than the 10 ms kept above, so the fade mostly falls on what is already near
    // silence. The limit to end keeps the index in the loop from going below zero.
    size_t fadeOut = std::min(end, static_cast<size_t>(0.012 * rate));
    for (size_t i = 0; i < fadeIn; ++i) mix[i] *= static_cast<double>(i) / fadeIn;
    for (size_t i = 0; i < fadeOut; ++i) {
        double x = static_cast<double>(i) / fadeOut;  // 0 at the last sample
        mix[end - 1 - i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * x);
    }
}

// Takes out any offset from the middle (saturated noise can lean a side),
// which would otherwise click when the clip starts.
void RemoveOffset(std::vector<double>& mix, int rate) {
    // A high-pass at about 15 Hz. At 44100 r is about 0.998, so a constant offset shrinks by that
    // factor with each sample, while audible pitches pass nearly unchanged.
    double r = 1 - kTwoPi * 15.0 / rate, previousIn = 0, previousOut = 0;
    for (double& x : mix) {
        double y = x - previousIn + r * previousOut;
        previousIn = x;
        previousOut = y;
        x = y;
    }
}

}  // namespace

// Holds the first value before the first point and the last value after the last one. Points must
// be in rising order of time, as the first that is not before t ends the search.
double Curve::At(double t) const {
    if (points.empty()) return 0;
    if (t <= points.front().first) return points.front().second;
    for (size_t i = 1; i < points.size(); ++i) {
        auto [t1, v1] = points[i];
        if (t > t1) continue;
        auto [t0, v0] = points[i - 1];
        double x = t1 > t0 ? (t - t0) / (t1 - t0) : 1;
        // Halfway from 100 to 400 the exponential curve gives 200, an even glide to the ear, and
        // the straight one 250. The exponential form needs values that are not 0 and share a sign.
        return exponential ? v0 * std::pow(v1 / v0, x) : v0 + (v1 - v0) * x;
    }
    return points.back().second;
}

Pcm RenderRecipe(const Recipe& recipe, int rate) {
    std::vector<double> mix(static_cast<size_t>(recipe.length * rate), 0);
    for (size_t l = 0; l < recipe.layers.size(); ++l) {
        const Layer& layer = recipe.layers[l];
        double gain = std::pow(10.0, layer.gainDb / 20);
        // A length of 0 means to the end of the recipe: a layer at 0.5 in a recipe of 3 s lasts
        // 2.5 s.
        double layerLength = layer.length > 0 ? layer.length : recipe.length - layer.at;
        if (layer.notes.empty()) {
            RenderVoice(layer, {layer.at, layerLength, -1, gain},
                        levelgen::Rng::Mix(recipe.seed, l), rate, mix);
            continue;
        }
        for (size_t n = 0; n < layer.notes.size(); ++n) {
            const Note& note = layer.notes[n];
            double start = layer.at + note.at;
            // A note without a length lasts to the end of its layer. In that example a note at 1
            // gets 1.5 s.
            double length = note.length > 0 ? note.length : layerLength - note.at;
            RenderVoice(layer, {start, length, note.midi, gain * std::pow(10.0, note.gainDb / 20)},
                        levelgen::Rng::Mix(recipe.seed, l, n + 1), rate, mix);
        }
    }
    // The room goes first so its tail counts when the end is sought. The offset goes before the
    // trim, which would otherwise take it for sound and keep it.
    AddRoom(mix, recipe.reverb, recipe.roomSize, rate);
    RemoveOffset(mix, rate);
    TrimAndFade(mix, rate);
    Pcm pcm;
    pcm.rate = rate;
    pcm.channels = 1;
    pcm.samples.assign(mix.begin(), mix.end());
    return pcm;
}

}  // namespace soundgen
