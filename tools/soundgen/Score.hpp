#pragma once
// A piece of music as the score files write it (format in README.md): parts
// with their General MIDI instruments, sections of bars over chords, and the
// form that strings sections together. Parsing expands the form into notes.
#include <string>
#include <vector>

namespace soundgen {

struct Part {
    std::string name;
    int program = 0;     // General MIDI instrument, 0-based
    bool drums = false;  // the percussion channel; notes are drum names
    int channel = 0;
    int volume = 100, pan = 64, reverb = 40, chorus = 0;  // MIDI controller values
    int velocity = 90;
    double gate = 0.95;  // share of each note's time it sounds
    int octave = 4;      // where chord tones start
};

struct ScoreNote {
    int part = 0;  // index into Score::parts
    double beat = 0, beats = 1;
    int midi = 60;
    int velocity = 90;
};

struct Score {
    std::string title;
    double tempo = 100;  // beats a minute
    int meter = 4;       // beats a bar
    int keyRoot = 0;     // pitch class, 0 = C
    bool minor = false;
    double tailSeconds = 4;  // rendered past the end and folded into the start
    std::vector<Part> parts;
    std::vector<ScoreNote> notes;
    double totalBeats = 0;

    double Seconds(double beat) const { return beat * 60 / tempo; }
};

// `name` only serves the messages ("menuMusic.score:12: ...").
bool ParseScore(const std::string& text, const std::string& name, Score& out, std::string& error);

}  // namespace soundgen
