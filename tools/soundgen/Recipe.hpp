#pragma once
// A sound effect as data: layers of voices (oscillators, noise, plucked
// strings, two-operator FM), each shaped by an envelope, a filter and pitch
// and filter sweeps, summed, given a little room, trimmed and levelled.
// Written in assets/audio/source/effects.json; the format is described in
// tools/soundgen/README.md.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace soundgen {

// A value that moves over a voice's life: points (seconds, value), held flat
// before the first and after the last. Frequencies glide exponentially,
// everything else linearly.
struct Curve {
    std::vector<std::pair<double, double>> points;
    bool exponential = false;

    double At(double t) const;
    bool empty() const { return points.empty(); }
};

enum class Wave { Sine, Triangle, Square, Saw, Noise, Crackle, Pluck, Fm };
enum class FilterType { None, LowPass, HighPass, BandPass };

struct Envelope {
    double attack = 0.003;  // linear rise, s
    double decay = 0;       // time constant of the fall to sustain, s (0: no fall)
    double sustain = 0;     // level the decay falls to
    double release = 0.01;  // linear fade at the end of the voice, s
};

struct Note {
    double at = 0;  // s, from the layer's start
    double midi = 60;
    double length = 0;  // s; 0: the layer's length
    double gainDb = 0;
};

struct Layer {
    Wave wave = Wave::Sine;
    double at = 0;      // s, from the clip's start
    double length = 0;  // s; 0: to the end of the clip
    double gainDb = 0;
    Curve hz;  // pitch when the layer has no notes
    std::vector<Note> notes;
    Curve bend;  // semitones added over each voice's life
    double vibratoHz = 0, vibratoSemitones = 0;
    double pulseWidth = 0.5;  // square
    double fmRatio = 1;       // modulator frequency / carrier frequency
    Curve fmIndex;            // modulation depth over the voice's life
    double density = 200;     // crackle: clicks a second
    double pluckDecay = 0.5;  // pluck: seconds to fade by 60 dB
    double brightness = 0.5;  // pluck: 0 dull .. 1 bright
    Envelope envelope;
    FilterType filter = FilterType::None;
    Curve cutoff;  // Hz
    double resonance = 0.707;
    double drive = 0;  // soft saturation; 0: none
};

struct Recipe {
    std::string name;
    double length = 1;   // s, at most; the quiet tail is trimmed
    double levelDb = 0;  // loudness against the common target
    double reverb = 0;   // wet share of a small room, 0..1
    double roomSize = 0.5;
    uint64_t seed = 1;  // noise of every layer comes from here
    std::vector<Layer> layers;
};

}  // namespace soundgen
