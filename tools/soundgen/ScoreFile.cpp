/*
 * Turns score text into a time-ordered list of notes in two stages. The first reads the text line
 * by line: settings and parts go straight into the Score, while patterns, sections and the form
 * are kept as raw words. The second walks the form, lays the sections end to end and plays their
 * words into notes against the chords sounding at that beat. Because expansion waits for the last
 * line, a pattern or section may be defined below the place that uses it. Problems travel as
 * BadScore exceptions, which ParseScore turns into a false result and a message.
 */
#include "Score.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "Notes.hpp"
#include "levelgen/Rng.hpp"

namespace soundgen {
namespace {

// Steps of MIDI velocity. A part at velocity 90 plays about 96 on the first beat of a bar, 90 on
// the other beats and 85 between them, before the random jitter.
constexpr int kDownbeatAccent = 6, kOffbeatLightening = 5;

// The helpers outside Parser throw this without a position. Parser catches it around them and
// throws again through Fail, which puts the score's name and line in front.
struct BadScore : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Splits at white space alone, so a bar line has to stand apart: "c5 | d5" is three words, "c5|d5"
// is one.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// A comment starts with a # that begins a word; inside one (c#5) it is a sharp.
std::string WithoutComment(const std::string& line) {
    // The cast matters because isspace is undefined for negative values, which a plain char can
    // hold in UTF-8 text.
    for (size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1]))))
            return line.substr(0, i);
    return line;
}

// Accepts a word only if the number fills it. For "4x" stod stops after one character of two, so
// the word is refused. An empty word needs its own test, since there 0 characters used equals the
// size.
double ToNumber(const std::string& word) {
    size_t used = 0;
    double v = 0;
    try {
        v = std::stod(word, &used);
    } catch (const std::exception&) {
        used = 0;
    }
    if (used != word.size() || word.empty()) throw BadScore("\"" + word + "\" is not a number");
    return v;
}

// General MIDI percussion, by the names the scores use.
const std::map<std::string, int>& DrumNames() {
    // Built on the first call and kept for the whole run, so the reference and iterators into it
    // stay valid.
    static const std::map<std::string, int> kDrums = {
        {"kick", 36},     {"rim", 37},     {"snare", 38},   {"clap", 39},    {"hat", 42},
        {"pedalhat", 44}, {"openhat", 46}, {"lowtom", 45},  {"midtom", 47},  {"hightom", 50},
        {"crash", 49},    {"ride", 51},    {"bell", 53},    {"tamb", 54},    {"cowbell", 56},
        {"bongohi", 60},  {"bongolo", 61}, {"congahi", 63}, {"congalo", 64}, {"cabasa", 69},
        {"maracas", 70},  {"claves", 75},  {"woodhi", 76},  {"woodlo", 77},  {"mutetri", 80},
        {"triangle", 81}, {"shaker", 82},  {"chimes", 84}};
    return kDrums;
}

struct Chord {
    int root = 0;  // pitch class
    std::string quality;
};

// Reads a root letter, an optional # or b, and takes the rest as the quality. "Bbm7" gives B = 11,
// lowered to 10, with quality "m7". The root must be a capital, so a lower-case note name in the
// chords line is an error.
Chord ParseChord(const std::string& symbol) {
    // The octave is there to make a complete note for ParseNote; the remainder by 12 below drops
    // it again.
    std::optional<int> root = ParseNote(symbol.substr(0, 1) + "4");
    if (!root || !std::isupper(static_cast<unsigned char>(symbol[0])))
        throw BadScore("\"" + symbol + "\" is not a chord (F, Dm, Bb, C7, Gsus4, ...)");
    Chord c;
    c.root = *root % 12;
    size_t at = 1;
    if (at < symbol.size() && (symbol[at] == '#' || symbol[at] == 'b')) {
        // Adding 11 lowers by a semitone without going negative: Cb is (0 + 11) % 12 = 11.
        c.root = (c.root + (symbol[at] == '#' ? 1 : 11)) % 12;
        ++at;
    }
    c.quality = symbol.substr(at);
    static const char* kQualities[] = {"", "m", "7", "maj7", "m7", "sus2", "sus4", "6", "add9"};
    // c.quality is a std::string, so this compares the text and not the pointers.
    if (std::find(std::begin(kQualities), std::end(kQualities), c.quality) == std::end(kQualities))
        throw BadScore("unknown chord quality in \"" + symbol + "\"");
    return c;
}

// Semitones above the root of chord tone n: 1 root, 3 third, 5 fifth, 7
// seventh, 8 and on the same an octave up, -n an octave down.
int ChordTone(const Chord& c, int n) {
    // Tone -5 of a major chord is 7 - 12 = -5, the fifth below the root.
    if (n < 0) return ChordTone(c, -n) - 12;
    if (n == 0) throw BadScore("chord tones count from 1");
    // Seven degrees make an octave, counted from 1: tone 10 is octave 1, degree 3, so in a major
    // chord 4 + 12 = 16 semitones.
    int octave = (n - 1) / 7, degree = (n - 1) % 7 + 1;
    int semis = 0;
    const std::string& q = c.quality;
    switch (degree) {
        case 1:
            semis = 0;
            break;
        case 2:
            semis = 2;
            break;
        case 3:
            // A suspended chord has no third, so degree 3 gives the note that replaces it.
            // WholeChord relies on this and asks for 1, 3, 5 whatever the quality.
            semis = q == "sus2" ? 2 : q == "sus4" ? 5 : (q == "m" || q == "m7") ? 3 : 4;
            break;
        case 4:
            semis = 5;
            break;
        case 5:
            semis = 7;
            break;
        case 6:
            semis = 9;
            break;
        case 7:
            // A triad does not say which seventh is meant, so the score has to name one. Tones 14,
            // 21 and -7 end up here too.
            if (q == "maj7")
                semis = 11;
            else if (q == "7" || q == "m7")
                semis = 10;
            else
                throw BadScore("chord tone 7 needs a seventh chord");
            break;
    }
    return semis + 12 * octave;
}

// Returns tone numbers for ChordTone, not semitones. The search for '7' covers "7", "m7" and
// "maj7", so tone 7 is never asked of a chord that lacks it. The 9 of "add9" is degree 2 an octave
// up, 14 semitones.
std::vector<int> WholeChord(const Chord& c) {
    std::vector<int> tones = {1, 3, 5};
    if (c.quality.find('7') != std::string::npos) tones.push_back(7);
    if (c.quality == "6") tones.push_back(6);
    if (c.quality == "add9") tones.push_back(9);
    return tones;
}

// Has no end: a chord holds until the next span starts, or to the end of the section. Chords
// appends them in rising order of beat, which ChordAt depends on.
struct ChordSpan {
    double beat;  // from the section's start
    Chord chord;
};

// Kept as unread words, so one pattern takes its pitches from the part, octave and chord at each
// place it is played.
struct Pattern {
    std::vector<std::string> tokens;
};

// Stays unparsed until the form calls for it, and is expanded afresh for each appearance. The line
// numbers are kept so that errors found then can still point into the text.
struct SectionSource {
    int line = 0;
    std::vector<std::string> chords;                                            // words, with "|"
    std::vector<std::tuple<int, std::string, std::vector<std::string>>> lines;  // line, part, words
};

// Serves a single text: the line count, the channel count, the definitions and the random sequence
// all run on from one call to the next.
class Parser final {
public:
    Parser(Score& score, std::string name) : score_(score), name_(std::move(name)) {}

    void Run(const std::string& text) {
        std::istringstream in(text);
        std::string raw;
        // May point into sections_ while more sections are added, because a std::map never moves
        // its elements.
        SectionSource* section = nullptr;
        std::vector<std::string> form;
        int formLine = 0;
        while (std::getline(in, raw)) {
            ++line_;
            std::string text = WithoutComment(raw);
            std::vector<std::string> w = Words(text);
            if (w.empty()) continue;
            const std::string& head = w[0];
            // The title comes from the line and not from the words, which keeps the spacing inside
            // it.
            if (head == "title")
                score_.title = text.substr(text.find("title") + 6);
            else if (head == "tempo")
                score_.tempo = Arg(w, 1);
            else if (head == "meter")
                score_.meter = static_cast<int>(Arg(w, 1));
            else if (head == "tail")
                score_.tailSeconds = Arg(w, 1);
            else if (head == "key")
                Key(w);
            else if (head == "part")
                AddPart(w);
            else if (head == "pattern") {
                if (w.size() < 3) Fail("a pattern needs a name and notes");
                // A second pattern of the same name replaces the first, even for sections written
                // above it, as nothing is expanded yet.
                patterns_[w[1]].tokens.assign(w.begin() + 2, w.end());
            } else if (head == "section") {
                if (w.size() != 2) Fail("section NAME");
                // A repeated name reopens the section: a new chords line replaces the old one,
                // while part lines are added to those already there.
                section = &sections_[w[1]];
                section->line = line_;
            } else if (head == "chords") {
                if (!section) Fail("chords outside a section");
                section->chords.assign(w.begin() + 1, w.end());
            } else if (head == "form") {
                form.assign(w.begin() + 1, w.end());
                formLine = line_;
            } else if (head.back() == ':') {
                if (!section) Fail("a part's notes outside a section");
                // The source line goes with the words, since by the time they are played line_ has
                // long moved on.
                section->lines.emplace_back(line_, head.substr(0, head.size() - 1),
                                            std::vector<std::string>(w.begin() + 1, w.end()));
            } else {
                Fail("unknown line \"" + head + "\"");
            }
        }
        line_ = formLine;
        if (form.empty()) Fail("no form line");
        double beat = 0;
        for (const std::string& s : form) {
            auto it = sections_.find(s);
            if (it == sections_.end()) Fail("form names an unknown section \"" + s + "\"");
            // Expand returns the section's length, which is where the next one starts: after two
            // sections of 16 beats the third begins at beat 32.
            beat += Expand(it->second, beat);
        }
        score_.totalBeats = beat;
        // Notes arrive section by section and part by part. The stable sort interleaves the parts
        // and keeps notes of the same beat in the order they were made.
        std::stable_sort(score_.notes.begin(), score_.notes.end(),
                         [](const ScoreNote& a, const ScoreNote& b) { return a.beat < b.beat; });
    }

private:
    // Reports whatever line_ holds, so line_ must be set before work that can fail. Being
    // noreturn, it lets PartIndex and Arg end without a return value.
    [[noreturn]] void Fail(const std::string& message) const {
        throw BadScore(name_ + ":" + std::to_string(line_) + ": " + message);
    }
    // w[0] names the setting in the message. Token and PlayPattern therefore build a small
    // two-word list, such as {"/", "2"}, to use the same check for a value cut out of a token.
    double Arg(const std::vector<std::string>& w, size_t i) const {
        if (i >= w.size()) Fail(w[0] + " needs a value");
        try {
            return ToNumber(w[i]);
        } catch (const BadScore& e) {
            Fail(e.what());
        }
    }

    void Key(const std::vector<std::string>& w) {
        if (w.size() != 3 || (w[2] != "major" && w[2] != "minor")) Fail("key NOTE major|minor");
        std::optional<int> root = ParseNote(w[1] + "4");
        if (!root) Fail("key NOTE major|minor");
        score_.keyRoot = *root % 12;
        score_.minor = w[2] == "minor";
    }

    void AddPart(const std::vector<std::string>& w) {
        if (w.size() < 3) Fail("part NAME program N | drums, then settings");
        Part p;
        p.name = w[1];
        size_t i = 2;
        if (w[i] == "drums") {
            p.drums = true;
            p.channel = 9;
            ++i;
        } else if (w[i] == "program") {
            p.program = static_cast<int>(Arg(w, i + 1));
            i += 2;
            // Channel 9 belongs to percussion, so the tenth instrument part moves on to 10.
            // Fifteen parts fill 0 to 8 and 10 to 15; the next would get 16 and fails. Drum parts
            // share channel 9 and use up no number here.
            p.channel = nextChannel_++;
            if (p.channel == 9) p.channel = nextChannel_++;
            if (p.channel > 15) Fail("more than 15 instrument parts");
        } else {
            Fail("part NAME program N | drums");
        }
        // Settings come in pairs of key and value, and a key at the end of the line without a
        // value fails in Arg.
        for (; i < w.size(); i += 2) {
            const std::string& key = w[i];
            double v = Arg(w, i + 1);
            if (key == "volume")
                p.volume = static_cast<int>(v);
            else if (key == "pan")
                p.pan = static_cast<int>(v);
            else if (key == "reverb")
                p.reverb = static_cast<int>(v);
            else if (key == "chorus")
                p.chorus = static_cast<int>(v);
            else if (key == "velocity")
                p.velocity = static_cast<int>(v);
            else if (key == "gate")
                p.gate = v;
            else if (key == "octave")
                p.octave = static_cast<int>(v);
            else
                Fail("unknown part setting \"" + key + "\"");
        }
        score_.parts.push_back(p);
    }

    // Gives an index and not a pointer, which is also what ScoreNote stores. If two parts share a
    // name, the first is found.
    int PartIndex(const std::string& name) const {
        for (size_t i = 0; i < score_.parts.size(); ++i)
            if (score_.parts[i].name == name) return static_cast<int>(i);
        Fail("unknown part \"" + name + "\"");
    }

    // The section's chords, and its length in beats.
    double Chords(const SectionSource& s, std::vector<ChordSpan>& spans) {
        double bar = 0;
        std::vector<std::string> inBar;
        // The chords of a bar share it evenly: in a meter of 4, "F C" puts F on beat 0 and C on
        // beat 2 of the bar. A bar line with no chord before it, at the start or doubled, is an
        // error.
        auto closeBar = [&] {
            if (inBar.empty()) Fail("an empty bar in the chords");
            double each = static_cast<double>(score_.meter) / inBar.size();
            for (size_t i = 0; i < inBar.size(); ++i) {
                try {
                    spans.push_back({bar * score_.meter + i * each, ParseChord(inBar[i])});
                } catch (const BadScore& e) {
                    Fail(e.what());
                }
            }
            inBar.clear();
            ++bar;
        };
        for (const std::string& w : s.chords) {
            if (w == "|")
                closeBar();
            else
                inBar.push_back(w);
        }
        // The last bar may end with or without a bar line: "F | C" and "F | C |" are both two
        // bars.
        if (!inBar.empty()) closeBar();
        return bar * score_.meter;
    }

    double Expand(const SectionSource& s, double start) {
        line_ = s.line;
        std::vector<ChordSpan> chords;
        double length = Chords(s, chords);
        // Has to come before the parts are played, as ChordAt takes the first chord without asking
        // whether there is one.
        if (length <= 0) Fail("a section needs a chords line");
        for (const auto& [line, partName, words] : s.lines) {
            line_ = line;
            int part = PartIndex(partName);
            // Each line starts afresh at beat 0 with a duration of 1, so two lines for the same
            // part in a section sound together, not one after the other.
            LineState state{part, score_.parts[part].octave, 0, 1};
            std::vector<std::string> tokens = words;
            for (size_t i = 0; i < tokens.size(); ++i) {
                const std::string& t = tokens[i];
                if (t == "|") {
                    // A bar line takes no time; it just checks the counting. Rounding may leave
                    // the beat a hair under the bar, where fmod gives almost the full meter
                    // instead of 0, so both ends are accepted.
                    double inBar = std::fmod(state.beat, score_.meter);
                    if (std::fabs(inBar) > 1e-6 && std::fabs(inBar - score_.meter) > 1e-6)
                        Fail("bar line at beat " + Beat(state.beat) + ", inside a bar");
                } else if (t[0] == '*') {
                    PlayPattern(t, state, chords, start, length);
                } else {
                    Token(t, state, chords, start);
                }
            }
            // A part may stop early and stay silent for the rest, but notes running past the end
            // would overlap the next section.
            if (state.beat > length + 1e-6)
                Fail("part " + partName + " runs " + Beat(state.beat) + " beats in a section of " +
                     Beat(length));
        }
        return length;
    }

    // Passed by reference, so an octave, a duration or the position changed inside a pattern still
    // holds for the words after it.
    struct LineState {
        int part;
        int octave;
        double beat;      // from the section's start
        double duration;  // carried to notes that give none
    };

    // A stream writes 3.5 where std::to_string would write 3.500000.
    static std::string Beat(double b) {
        std::ostringstream s;
        s << b;
        return s.str();
    }

    void PlayPattern(const std::string& token, LineState& state,
                     const std::vector<ChordSpan>& chords, double start, double length) {
        std::string name = token.substr(1);
        int times = 1;
        bool fill = false;
        // "*groove" plays once, "*groove:3" three times, and "*groove:all" until the section is
        // full.
        if (size_t colon = name.find(':'); colon != std::string::npos) {
            std::string count = name.substr(colon + 1);
            name = name.substr(0, colon);
            if (count == "all")
                fill = true;
            else
                times = static_cast<int>(Arg({"*", count}, 1));
        }
        auto it = patterns_.find(name);
        if (it == patterns_.end()) Fail("unknown pattern \"" + name + "\"");
        // When filling, the end is tested before each token as well as each round: a pattern of
        // three one-beat notes in a section of 4 beats plays once, then its first note again.
        for (int n = 0; fill ? state.beat < length - 1e-6 : n < times; ++n)
            for (const std::string& t : it->second.tokens) {
                // Bar lines inside a pattern are for the reader; they are not checked, because a
                // pattern may start anywhere in a bar.
                if (t == "|") continue;
                if (fill && state.beat >= length - 1e-6) break;
                Token(t, state, chords, start);
            }
    }

    const Chord& ChordAt(const std::vector<ChordSpan>& chords, double beat) const {
        const Chord* c = &chords.front().chord;
        // The last chord that has begun wins. The tolerance gives a note at 1.9999999 the chord
        // that starts on beat 2.
        for (const ChordSpan& span : chords)
            if (span.beat <= beat + 1e-6) c = &span.chord;
        return *c;
    }

    // One note, rest or chord: PITCH[+PITCH...][/BEATS][!VELOCITY], or @N
    // for the octave of chord tones from here on.
    void Token(const std::string& token, LineState& state, const std::vector<ChordSpan>& chords,
               double start) {
        if (token[0] == '@') {
            state.octave = static_cast<int>(Arg({"@", token.substr(1)}, 1));
            return;
        }
        std::string body = token;
        const Part& part = score_.parts[state.part];
        int velocity = part.velocity;
        // Suffixes are cut from the back: "c5+e5/2!100" gives velocity 100, then 2 beats, and
        // leaves "c5+e5". The velocity counts for this token alone, while the duration stays in
        // state for those that follow.
        if (size_t bang = body.find('!'); bang != std::string::npos) {
            velocity = static_cast<int>(Arg({"!", body.substr(bang + 1)}, 1));
            body = body.substr(0, bang);
        }
        if (size_t slash = body.find('/'); slash != std::string::npos) {
            state.duration = Arg({"/", body.substr(slash + 1)}, 1);
            body = body.substr(0, slash);
        }
        if (state.duration <= 0) Fail("a note lasts more than 0 beats");
        std::vector<int> pitches;
        const Chord& chord = ChordAt(chords, state.beat);
        // MIDI puts C of octave 4 at 60, so an F chord at octave 4 has its root at 12 * 5 + 5 =
        // 65, and tone -1 is 53.
        int chordRoot = 12 * (state.octave + 1) + chord.root;
        std::istringstream parts(body);
        for (std::string p; std::getline(parts, p, '+');) {
            // A rest adds no pitch, yet the beat still moves on below.
            if (p == "r") continue;
            if (part.drums) {
                auto it = DrumNames().find(p);
                if (it == DrumNames().end()) Fail("unknown drum \"" + p + "\"");
                pitches.push_back(it->second);
            } else if (p == "chord") {
                for (int n : WholeChord(chord)) pitches.push_back(chordRoot + ChordTone(chord, n));
            } else if (std::isdigit(static_cast<unsigned char>(p[0])) || p[0] == '-') {
                try {
                    pitches.push_back(chordRoot + ChordTone(chord, static_cast<int>(ToNumber(p))));
                } catch (const BadScore& e) {
                    Fail(e.what());
                }
            } else if (std::optional<int> midi = ParseNote(p)) {
                pitches.push_back(*midi);
            } else {
                Fail("\"" + p + "\" is not a note, a chord tone, a drum or a rest");
            }
        }
        for (int midi : pitches) {
            // Holds for chord tones as well as written notes: the third of an E chord, G#, is
            // refused in C major. Drum numbers choose an instrument, not a pitch, so they are
            // exempt.
            if (!part.drums && !InKey(midi))
                Fail("note " + std::to_string(midi) + " of \"" + token + "\" is not in the key");
            // The remainder is made an int before 3 is taken off, giving -3 to 3. Every pitch
            // draws once, so adding a note shifts the jitter of those played after it.
            int jitter = static_cast<int>(rng_.Next() % 7) - 3;  // a player's hand is never even
            // The velocity stops at 1 because MIDI treats a note-on of velocity 0 as a note-off.
            score_.notes.push_back({state.part, start + state.beat, state.duration, midi,
                                    std::clamp(velocity + Accent(state.beat) + jitter, 1, 127)});
        }
        // Moves once, after the loop, so the pitches of a chord start together.
        state.beat += state.duration;
    }

    // Players lean on the first beat of a bar and lighten what falls
    // between the beats; a whole row of even notes sounds like a machine.
    int Accent(double beat) const {
        // The nudge counts a beat just under the bar line as the downbeat. In a meter of 4, beat 8
        // gets +6, beat 9 gets 0 and beat 9.5 gets -5.
        double inBar = std::fmod(beat + 1e-6, score_.meter);
        if (inBar < 1e-3) return kDownbeatAccent;
        return std::fmod(inBar, 1.0) < 1e-3 ? 0 : -kOffbeatLightening;
    }

    bool InKey(int midi) const {
        static constexpr int kMajor[] = {0, 2, 4, 5, 7, 9, 11};
        static constexpr int kMinor[] = {0, 2, 3, 5, 7, 8, 10};
        // The remainder of a negative number is negative in C++, hence the second step: midi 4 in
        // A (9) gives -5, then 7.
        int degree = ((midi - score_.keyRoot) % 12 + 12) % 12;
        const int* scale = score_.minor ? kMinor : kMajor;
        return std::find(scale, scale + 7, degree) != scale + 7;
    }

    Score& score_;
    std::string name_;
    // Counts up while reading, then is set back to stored line numbers during expansion.
    int line_ = 0;
    int nextChannel_ = 0;
    std::map<std::string, Pattern> patterns_;
    std::map<std::string, SectionSource> sections_;
    // A fixed seed, so parsing the same score again gives the same velocities.
    levelgen::Rng rng_{20240101};
};

}  // namespace

bool ParseScore(const std::string& text, const std::string& name, Score& out, std::string& error) {
    // Clears what an earlier parse left behind. After a failure it holds whatever was read before
    // the error, so use it only when the result is true.
    out = Score{};
    try {
        Parser(out, name).Run(text);
    } catch (const BadScore& e) {
        error = e.what();
        return false;
    }
    return true;
}

}  // namespace soundgen
