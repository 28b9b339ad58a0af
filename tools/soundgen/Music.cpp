#include "Music.hpp"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace soundgen {
namespace {

// Where in the last beat the file may start, in 64-sample steps (the
// synth's own block), and how much sound either side of a point counts.
constexpr long kStartStep = 64;
constexpr double kJoinWindowSeconds = 0.01;

// The quietest point of the loop's last beat (frames of an interleaved
// stereo loop). Encoding a stream starts with a little error, which is
// least where the music is quietest: the file starts there, and the join
// falls there too.
long QuietestStart(const std::vector<float>& loop, long frames, long beat, long window) {
    long best = 0;
    double bestEnergy = -1;
    for (long k = frames - beat; k <= frames; k += kStartStep) {
        double energy = 0;
        for (long i = k - window; i < k + window; ++i) {
            size_t at = static_cast<size_t>(((i % frames) + frames) % frames) * 2;
            energy += loop[at] * loop[at] + loop[at + 1] * loop[at + 1];
        }
        if (bestEnergy < 0 || energy < bestEnergy) {
            bestEnergy = energy;
            best = k % frames;
        }
    }
    return best;
}

struct Event {
    long sample;
    bool on;
    int channel, key, velocity;
};

struct Synth {
    fluid_settings_t* settings = new_fluid_settings();
    fluid_synth_t* synth = nullptr;
    ~Synth() {
        if (synth) delete_fluid_synth(synth);
        delete_fluid_settings(settings);
    }
};

}  // namespace

bool RenderMusic(const Score& score, const std::string& soundfont, int rate, Pcm& out,
                 std::string& error) {
    Synth s;
    fluid_settings_setnum(s.settings, "synth.sample-rate", rate);
    fluid_settings_setnum(s.settings, "synth.gain", 0.4);
    fluid_settings_setint(s.settings, "synth.polyphony", 256);
    fluid_settings_setint(s.settings, "synth.cpu-cores", 1);  // one thread: the same mix each run
    fluid_settings_setint(s.settings, "synth.reverb.active", 1);
    fluid_settings_setint(s.settings, "synth.chorus.active", 1);
    fluid_settings_setnum(s.settings, "synth.reverb.room-size", 0.55);
    fluid_settings_setnum(s.settings, "synth.reverb.damp", 0.4);
    fluid_settings_setnum(s.settings, "synth.reverb.width", 0.9);
    fluid_settings_setnum(s.settings, "synth.reverb.level", 0.7);
    s.synth = new_fluid_synth(s.settings);
    if (!s.synth) {
        error = "FluidSynth could not start";
        return false;
    }
    if (fluid_synth_sfload(s.synth, soundfont.c_str(), 1) == FLUID_FAILED) {
        error = "cannot load the soundfont " + soundfont + " (Debian's fluid-soundfont-gm)";
        return false;
    }
    for (const Part& p : score.parts) {
        if (!p.drums) fluid_synth_program_change(s.synth, p.channel, p.program);
        fluid_synth_cc(s.synth, p.channel, 7, p.volume);
        fluid_synth_cc(s.synth, p.channel, 10, p.pan);
        fluid_synth_cc(s.synth, p.channel, 91, p.reverb);
        fluid_synth_cc(s.synth, p.channel, 93, p.chorus);
    }

    auto toSample = [&](double beat) {
        return static_cast<long>(std::lround(score.Seconds(beat) * rate));
    };
    std::vector<Event> events;
    for (const ScoreNote& n : score.notes) {
        const Part& p = score.parts[n.part];
        long on = toSample(n.beat);
        long off = std::max(on + 1, toSample(n.beat + n.beats * p.gate));
        events.push_back({on, true, p.channel, n.midi, n.velocity});
        events.push_back({off, false, p.channel, n.midi, 0});
    }
    // In time order; at the same sample a note ends before the next begins.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
        return a.sample != b.sample ? a.sample < b.sample : (!a.on && b.on);
    });

    const long loop = toSample(score.totalBeats);
    const long total = loop + static_cast<long>(score.tailSeconds * rate);
    std::vector<float> left(static_cast<size_t>(total)), right(static_cast<size_t>(total));
    long done = 0;
    auto renderTo = [&](long sample) {
        while (done < sample) {
            int n = static_cast<int>(std::min<long>(sample - done, 4096));
            fluid_synth_write_float(s.synth, n, left.data(), static_cast<int>(done), 1,
                                    right.data(), static_cast<int>(done), 1);
            done += n;
        }
    };
    for (const Event& e : events) {
        renderTo(std::min(e.sample, total));
        if (e.on)
            fluid_synth_noteon(s.synth, e.channel, e.key, e.velocity);
        else
            fluid_synth_noteoff(s.synth, e.channel, e.key);
    }
    renderTo(total);

    // The loop: its own samples, plus the ring past the end laid on its
    // start; then turned so that the file starts at the quietest point of
    // the last beat (just before bar one).
    std::vector<float> folded(static_cast<size_t>(loop) * 2, 0);
    for (long i = 0; i < total; ++i) {
        size_t at = static_cast<size_t>(i % loop) * 2;
        folded[at] += left[i];
        folded[at + 1] += right[i];
    }
    const long start =
        QuietestStart(folded, loop, toSample(1), static_cast<long>(kJoinWindowSeconds * rate));
    out.rate = rate;
    out.channels = 2;
    out.samples.resize(folded.size());
    for (long i = 0; i < loop; ++i) {
        size_t from = static_cast<size_t>((i + start) % loop) * 2;
        out.samples[static_cast<size_t>(i) * 2] = folded[from];
        out.samples[static_cast<size_t>(i) * 2 + 1] = folded[from + 1];
    }
    return true;
}

}  // namespace soundgen
