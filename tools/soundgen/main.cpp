// soundgen: writes every sound effect and both music tracks of the game as
// Ogg Vorbis files, the same bytes on every run.
//
//   soundgen --out assets/audio            write them
//   soundgen --check --out assets/audio    make them in a scratch folder and
//                                          fail unless every byte matches
//   soundgen --only sfxPop --out /tmp/x    make some of them, to try a recipe
//
// Sources: <out>/source/effects.json (the recipes) and <out>/source/*.score
// (the music), unless --source names another folder.
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <future>
#include <iostream>
#include <set>
#include <sstream>

#include "Levelling.hpp"
#include "Measure.hpp"
#include "Music.hpp"
#include "Ogg.hpp"
#include "RecipeFile.hpp"
#include "Score.hpp"
#include "Synth.hpp"

namespace fs = std::filesystem;
using namespace soundgen;

namespace {

// Samples per second for effects and music alike; both render paths take their rate from here.
constexpr int kRate = 44100;
// Vorbis qualities: effects are short and mono, music is stereo and long.
constexpr float kEffectQuality = 0.4f;
constexpr float kMusicQuality = 0.1f;

// One clip's result, handed back from a worker thread to main. A non-empty error means the clip
// failed, even if encoded is already filled: MakeMusic can still fail after encoding, when it
// decodes the result to measure it.
struct Made {
    std::string name;
    Encoded encoded;
    std::string error;
    std::string note;  // a further figure worth printing
};

// Reads the whole file unaltered. False means it could not be opened; an empty file succeeds with
// empty text.
bool ReadText(const fs::path& path, std::string& text) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return true;
}

// A file that cannot be opened reads as no bytes. The --check comparison relies on this: clips
// without bytes are refused earlier, so a missing file always counts as a mismatch.
std::vector<uint8_t> ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

bool WriteBytes(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // Closing flushes what is still buffered, so a write that fails only at that point still shows
    // in the stream state returned below.
    out.close();
    return static_cast<bool>(out);
}

// Runs on its own thread and holds the recipe by reference, so main must keep the recipe list
// alive and unchanged until the job is collected.
Made MakeEffect(const Recipe& recipe) {
    Made made;
    made.name = recipe.name;
    Pcm pcm = RenderRecipe(recipe, kRate);
    // Measured in a statement of its own because the next call moves the samples away, and the
    // order in which a call's arguments are evaluated is not fixed.
    double loudness = LoudnessDb(pcm);
    made.encoded = LevelAndEncode(std::move(pcm), loudness, kEffectLoudnessDb + recipe.levelDb,
                                  kEffectQuality, recipe.name);
    return made;
}

// Turns one score into a levelled, encoded track. The first step that fails leaves its message in
// made.error and ends the work.
Made MakeMusic(const fs::path& scoreFile) {
    Made made;
    // The file name without its extension is the clip's name: theme.score becomes theme, is chosen
    // with --only theme and is written as theme.ogg.
    made.name = scoreFile.stem().string();
    std::string text;
    Score score;
    Pcm pcm;
    if (!ReadText(scoreFile, text)) {
        made.error = "cannot read " + scoreFile.string();
        return made;
    }
    if (!ParseScore(text, scoreFile.filename().string(), score, made.error) ||
        !RenderMusic(score, kSoundfont, kRate, pcm, made.error))
        return made;
    made.encoded = LevelAndEncode(pcm, AverageLoudnessDb(pcm), kMusicLevelDb, kMusicQuality,
                                  score.title.empty() ? made.name : score.title);
    // The join is measured on the decoded Ogg data rather than on the rendered samples, so the
    // figures include whatever the encoding did to the two ends.
    Pcm decoded;
    if (!DecodeOgg(made.encoded.bytes, decoded, made.error)) return made;
    LoopJoin join = MeasureLoopJoin(decoded);
    char line[160];
    std::snprintf(line, sizeof line,
                  "loop join: step %.4f (inside: %.4f), kink %.4f (inside: %.4f)", join.step,
                  join.stepInside, join.kink, join.kinkInside);
    made.note = line;
    return made;
}

void PrintRow(const Made& m) {
    std::printf(
        "  %-18s %7.2f s %8zu bytes  peak %6.2f dBFS  loudness %6.1f dB  level %6.1f dB%s\n",
        m.name.c_str(), m.encoded.seconds, m.encoded.bytes.size(), m.encoded.peakDb,
        m.encoded.loudnessDb, m.encoded.levelDb,
        m.encoded.peakLimited ? "  (held down by its peak)" : "");
    // The empty name is padded to the same 18 columns, which lines the note up under the figures.
    if (!m.note.empty()) std::printf("  %-18s %s\n", "", m.note.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Writes Hatchpop's sound effects and music as Ogg Vorbis files"};
    std::string out = "assets/audio", source;
    std::vector<std::string> only;
    bool check = false;
    app.add_option("--out", out, "Folder of the .ogg files");
    app.add_option("--source", source,
                   "Folder of effects.json and the .score files (default: <out>/source)");
    app.add_option("--only", only, "Make only these clips");
    app.add_flag(
        "--check", check,
        "Write into a scratch folder and fail unless every file matches --out byte for byte");
    CLI11_PARSE(app, argc, argv);
    // Worked out after parsing so that it follows --out: with --out build the sources are looked
    // for in build/source.
    if (source.empty()) source = (fs::path(out) / "source").string();
    auto started = std::chrono::steady_clock::now();

    std::string text, error;
    std::vector<Recipe> recipes;
    fs::path recipeFile = fs::path(source) / "effects.json";
    if (!ReadText(recipeFile, text)) {
        std::cerr << "soundgen: cannot read " << recipeFile.string() << "\n";
        return 1;
    }
    if (!ParseRecipes(text, recipes, error)) {
        std::cerr << "soundgen: " << recipeFile.string() << ": " << error << "\n";
        return 1;
    }
    std::vector<fs::path> scores;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(source, ec))
        if (entry.path().extension() == ".score") scores.push_back(entry.path());
    // Directory order is unspecified; sorting keeps the order of tracks and printed rows the same
    // on every run.
    std::sort(scores.begin(), scores.end());

    // An empty --only list selects everything; otherwise the name must match exactly.
    auto wanted = [&](const std::string& name) {
        return only.empty() || std::find(only.begin(), only.end(), name) != only.end();
    };
    // Every effect is made on its own thread, each one's bytes depending on
    // its recipe alone. The music is rendered on one thread, one track after
    // the other: FluidSynth sets up its shared defaults on first use without
    // a lock, and two synths starting at once can garble them.
    std::vector<fs::path> tracks;
    for (const fs::path& s : scores)
        if (wanted(s.stem().string())) tracks.push_back(s);
    // The task reads tracks by reference, so that list must not change before music.get() returns.
    auto music = std::async(std::launch::async, [&tracks] {
        std::vector<Made> out;
        for (const fs::path& s : tracks) out.push_back(MakeMusic(s));
        return out;
    });
    std::vector<std::future<Made>> jobs;
    // std::async copies its arguments unless they are wrapped; std::cref passes the recipe itself,
    // which stays valid because recipes is not touched again.
    for (const Recipe& r : recipes)
        if (wanted(r.name))
            jobs.push_back(std::async(std::launch::async, MakeEffect, std::cref(r)));
    // Results are collected in a fixed order, music first and then effects as the recipes list
    // them, whichever thread finishes first.
    std::vector<Made> made = music.get();
    for (auto& job : jobs) made.push_back(job.get());
    // A name given to --only that matches nothing, such as a misspelt one, ends the run before any
    // file is written.
    for (const std::string& name : only)
        if (std::none_of(made.begin(), made.end(), [&](const Made& m) { return m.name == name; })) {
            std::cerr << "soundgen: no recipe or score makes " << name << "\n";
            return 1;
        }

    int faults = 0;
    size_t totalBytes = 0;
    // Goes through every clip before giving up, so one run reports all failures. Nothing is
    // written if even one clip failed.
    for (const Made& m : made) {
        if (m.error.empty() && m.encoded.bytes.empty()) {
            std::cerr << "soundgen: " << m.name << " makes no sound\n";
            ++faults;
            continue;
        }
        if (!m.error.empty()) {
            std::cerr << "soundgen: " << m.error << "\n";
            ++faults;
            continue;
        }
        PrintRow(m);
        totalBytes += m.encoded.bytes.size();
    }
    if (faults) return 1;

    fs::path target = out;
    if (check) {
        // The process id keeps the scratch folders of runs going on at the same time apart.
        target = fs::temp_directory_path() / ("soundgen-check-" + std::to_string(::getpid()));
    }
    // The error code is not looked at here; a folder that could not be made shows up as a failed
    // write in the loop below.
    fs::create_directories(target, ec);
    for (const Made& m : made)
        if (!WriteBytes(target / (m.name + ".ogg"), m.encoded.bytes)) {
            std::cerr << "soundgen: cannot write " << (target / (m.name + ".ogg")).string() << "\n";
            return 1;
        }
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    std::printf("soundgen: %zu clips, %zu bytes, made in %.1f s\n", made.size(), totalBytes,
                seconds);
    if (!check) return 0;

    std::set<std::string> names;
    for (const Made& m : made) {
        names.insert(m.name + ".ogg");
        // Compares the file in --out with the bytes in memory. The scratch copy is there so the
        // message can point to something to listen to or compare.
        if (ReadBytes(fs::path(out) / (m.name + ".ogg")) != m.encoded.bytes) {
            std::cerr << "soundgen: " << (fs::path(out) / (m.name + ".ogg")).string()
                      << " is not what the recipes make (made now: "
                      << (target / (m.name + ".ogg")).string() << ")\n";
            ++faults;
        }
    }
    // Only a full run knows every name that should exist; with --only, all the clips left out
    // would be reported as having no source.
    if (only.empty())
        for (const auto& entry : fs::directory_iterator(out, ec))
            if (entry.path().extension() == ".ogg" &&
                !names.count(entry.path().filename().string())) {
                std::cerr << "soundgen: " << entry.path().string() << " has no source\n";
                ++faults;
            }
    // Returning here leaves the scratch folder in place, since the messages above name files in
    // it; it is removed only when everything matches.
    if (faults) return 1;
    fs::remove_all(target, ec);
    std::printf("soundgen: every file in %s is what the sources make\n", out.c_str());
    return 0;
}
