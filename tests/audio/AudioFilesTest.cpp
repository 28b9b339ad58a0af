// The game's sound files (assets/audio, written by tools/soundgen): every
// clip the game asks for is there and decodes, nothing peaks above -1 dBFS,
// the effects sound about equally loud, and each music track lasts a minute
// or more and runs from its end into its start without a jump.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <numbers>
#include <set>

#include "Measure.hpp"
#include "Ogg.hpp"
#include "leveldata/Const.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/headless/RecordingAudio.hpp"
#include "services/AudioClipManager.hpp"

namespace fs = std::filesystem;
using soundgen::Pcm;

namespace {

const fs::path kAudio = fs::path(HATCHPOP_SOURCE_ASSETS) / "audio";

// How far an effect's loudness may stray from the effects' median.
constexpr double kLoudnessSpreadDb = 3;

// Every clip name the sound service asks the backend for, by playing each
// of its operations once.
std::set<std::string> ClipsTheGameAsksFor() {
    hp::Engine engine;
    hp::RecordingAudio audio;
    engine.audio = &audio;
    auto* sound = engine.scene().CreateObject("Audio")->AddComponent<AudioClipManager>();
    for (auto op : {&AudioClipManager::TapButton,     &AudioClipManager::ReleaseButton,
                    &AudioClipManager::PopupApprear,  &AudioClipManager::ReadyGo,
                    &AudioClipManager::Swap,          &AudioClipManager::Throw,
                    &AudioClipManager::Bounce,        &AudioClipManager::SpikeHit,
                    &AudioClipManager::Pop,           &AudioClipManager::MetaPop,
                    &AudioClipManager::SpikePop,      &AudioClipManager::BounceHit,
                    &AudioClipManager::DeathActive,   &AudioClipManager::DeathHit,
                    &AudioClipManager::Explosion,     &AudioClipManager::BadBoonHit,
                    &AudioClipManager::BadBoonLaugh,  &AudioClipManager::Win,
                    &AudioClipManager::Fail,          &AudioClipManager::TallyStar,
                    &AudioClipManager::MorphChange,   &AudioClipManager::LanternTap,
                    &AudioClipManager::LanternFill,   &AudioClipManager::LanternFull,
                    &AudioClipManager::MamaHappy,     &AudioClipManager::MamaSad,
                    &AudioClipManager::Cry,           &AudioClipManager::UnLockEnd,
                    &AudioClipManager::Vine,          &AudioClipManager::Fire,
                    &AudioClipManager::Sun,           &AudioClipManager::Water,
                    &AudioClipManager::Dragon1,       &AudioClipManager::Dragon2,
                    &AudioClipManager::Burst,         &AudioClipManager::Shoot,
                    &AudioClipManager::PlayMenuMusic, &AudioClipManager::PauseMusic,
                    &AudioClipManager::PlayGameMusic})
        (sound->*op)();
    for (int id : {1, Const::Metal, Const::Spike}) sound->Drop(id);
    std::set<std::string> names;
    for (const hp::RecordingAudio::Played& p : audio.played)
        if (!p.clip.empty()) names.insert(p.clip);
    return names;
}

bool IsMusic(const std::string& name) {
    return name.ends_with("Music");
}

Pcm Decode(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    Pcm pcm;
    std::string error;
    EXPECT_TRUE(soundgen::DecodeOgg(bytes, pcm, error)) << path << ": " << error;
    return pcm;
}

// Every .ogg of the folder, decoded once for all the checks.
const std::map<std::string, Pcm>& Files() {
    static const std::map<std::string, Pcm> files = [] {
        std::map<std::string, Pcm> out;
        for (const auto& entry : fs::directory_iterator(kAudio))
            if (entry.path().extension() == ".ogg")
                out[entry.path().stem().string()] = Decode(entry.path());
        return out;
    }();
    return files;
}

Pcm Sine(double hz, double amplitude, double seconds, int channels = 1) {
    Pcm pcm;
    pcm.channels = channels;
    size_t n = static_cast<size_t>(seconds * pcm.rate);
    for (size_t i = 0; i < n; ++i)
        for (int ch = 0; ch < channels; ++ch)
            pcm.samples.push_back(
                static_cast<float>(amplitude * std::sin(2 * std::numbers::pi * hz *
                                                        static_cast<double>(i) / pcm.rate)));
    return pcm;
}

TEST(AudioFilesTest, EveryClipTheGameAsksForIsThereAndDecodes) {
    std::set<std::string> asked = ClipsTheGameAsksFor();
    ASSERT_GE(asked.size(), 38u);  // the effects of every operation and both tracks
    for (const std::string& name : asked) {
        SCOPED_TRACE(name);
        auto it = Files().find(name);
        ASSERT_NE(it, Files().end()) << "no " << (kAudio / (name + ".ogg"));
        const Pcm& pcm = it->second;
        EXPECT_EQ(pcm.rate, 44100);
        EXPECT_EQ(pcm.channels, IsMusic(name) ? 2 : 1);
        EXPECT_GT(pcm.seconds(), 0.05);
        EXPECT_GT(soundgen::PeakDb(pcm), -30);  // not silent
    }
}

TEST(AudioFilesTest, NothingPeaksAboveMinusOneDbfs) {
    ASSERT_FALSE(Files().empty());
    for (const auto& [name, pcm] : Files()) EXPECT_LE(soundgen::PeakDb(pcm), -1.0) << name;
}

// The effects' loudness, quietest first.
std::vector<std::pair<double, std::string>> EffectLoudness() {
    std::vector<std::pair<double, std::string>> loudness;
    for (const auto& [name, pcm] : Files())
        if (!IsMusic(name)) loudness.push_back({soundgen::LoudnessDb(pcm), name});
    std::sort(loudness.begin(), loudness.end());
    return loudness;
}

TEST(AudioFilesTest, EffectsSoundAboutEquallyLoud) {
    auto loudness = EffectLoudness();
    ASSERT_GE(loudness.size(), 30u);
    double median = loudness[loudness.size() / 2].first;
    for (const auto& [db, name] : loudness)
        EXPECT_NEAR(db, median, kLoudnessSpreadDb) << name << " against the effects' median";
}

// A clip cut off while it sounds clicks. What the codec puts before a sharp
// attack stays far under the peak; the end is faded to near silence.
TEST(AudioFilesTest, EffectsStartAndEndQuietly) {
    for (const auto& [name, pcm] : Files()) {
        if (IsMusic(name) || pcm.samples.empty()) continue;
        float peak = 0;
        for (float x : pcm.samples) peak = std::max(peak, std::fabs(x));
        EXPECT_LT(std::fabs(pcm.samples.front()), peak * 0.1f) << name;
        EXPECT_LT(std::fabs(pcm.samples.back()), peak * 0.01f) << name;
    }
}

TEST(AudioFilesTest, MusicLastsAMinuteAndItsEndRunsIntoItsStart) {
    for (const char* name : {"menuMusic", "gameMusic"}) {
        SCOPED_TRACE(name);
        auto it = Files().find(name);
        ASSERT_NE(it, Files().end());
        EXPECT_GE(it->second.seconds(), 60);
        soundgen::LoopJoin join = soundgen::MeasureLoopJoin(it->second);
        EXPECT_LE(join.StepRatio(), 1) << "step " << join.step << " against " << join.stepInside;
        EXPECT_LE(join.KinkRatio(), 1) << "kink " << join.kink << " against " << join.kinkInside;
        // Under the effects, but heard: the track's level a few dB under the
        // effects' loudness (each one's loudest 100 ms), which puts the music
        // 6 to 10 dB under the effects over a level's play (LevelMixTest).
        auto effects = EffectLoudness();
        ASSERT_FALSE(effects.empty());
        const double under =
            effects[effects.size() / 2].first - soundgen::AverageLoudnessDb(it->second);
        EXPECT_GE(under, 2);
        EXPECT_LE(under, 6);
    }
}

// The measures themselves, on sounds whose figures are known.
TEST(AudioMeasureTest, KnownSoundsMeasureAsExpected) {
    // A 1 kHz tone peaking at -20 dBFS: RMS -23 dB, lifted a little by the
    // presence shelf.
    Pcm tone = Sine(1000, 0.1, 1);
    EXPECT_NEAR(soundgen::PeakDb(tone), -20, 0.01);
    EXPECT_NEAR(soundgen::LoudnessDb(tone), -22, 1.0);
    EXPECT_NEAR(soundgen::AverageLoudnessDb(tone), soundgen::LoudnessDb(tone), 0.2);
    // Rumble counts for less; a 20 ms blip sounds quieter than the same held.
    EXPECT_LT(soundgen::LoudnessDb(Sine(30, 0.1, 1)), soundgen::LoudnessDb(tone) - 6);
    EXPECT_LT(soundgen::LoudnessDb(Sine(1000, 0.1, 0.02)), soundgen::LoudnessDb(tone) - 6);
    // Both channels of a stereo sound add.
    EXPECT_NEAR(soundgen::LoudnessDb(Sine(1000, 0.1, 1, 2)), soundgen::LoudnessDb(tone) + 3, 0.1);
    EXPECT_EQ(soundgen::PeakDb(Pcm{}), soundgen::kSilenceDb);
}

TEST(AudioMeasureTest, ALoopCutMidWaveShowsAJumpOrAKink) {
    // 1 s of 441 Hz holds 441 whole periods of 100 samples: a clean loop.
    Pcm clean = Sine(441, 0.5, 1);
    EXPECT_LE(soundgen::MeasureLoopJoin(clean).StepRatio(), 1);
    EXPECT_LE(soundgen::MeasureLoopJoin(clean).KinkRatio(), 1);
    // Cut a quarter period short, the end sits at the bottom of the wave.
    Pcm cut = clean;
    cut.samples.resize(cut.samples.size() - 25);
    EXPECT_GT(soundgen::MeasureLoopJoin(cut).StepRatio(), 5);
    // Cut half a period short, the end meets the start at zero but heading
    // down: no step, a corner.
    Pcm corner = clean;
    corner.samples.resize(corner.samples.size() - 50);
    EXPECT_LE(soundgen::MeasureLoopJoin(corner).StepRatio(), 1);
    EXPECT_GT(soundgen::MeasureLoopJoin(corner).KinkRatio(), 5);
}

TEST(AudioMeasureTest, DamagedFilesAreReportedNotDecoded) {
    Pcm pcm;
    std::string error;
    EXPECT_FALSE(soundgen::DecodeOgg({'O', 'g', 'g', 'S', 0, 1, 2}, pcm, error));
    EXPECT_FALSE(error.empty());
    std::vector<uint8_t> good = soundgen::EncodeOgg(Sine(440, 0.5, 0.5), 0.4f, "tone");
    ASSERT_TRUE(soundgen::DecodeOgg(good, pcm, error)) << error;
    EXPECT_NEAR(pcm.seconds(), 0.5, 1e-3);
    EXPECT_TRUE(soundgen::EncodeOgg(Pcm{}, 0.4f, "nothing").empty());
    good.resize(good.size() / 2);  // cut off: what is there decodes, never more
    if (soundgen::DecodeOgg(good, pcm, error)) {
        EXPECT_LT(pcm.seconds(), 0.5);
    }
}

}  // namespace
