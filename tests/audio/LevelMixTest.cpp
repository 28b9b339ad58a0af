// What a player hears through a level: the window game plays level 1 with
// the bot (its win ends in a cascade of pops and the shots flying up) with
// SDL's disk audio driver in place of a sound card, and the captured mix is
// measured. No sample reaches full scale, and the music sits 6 to 10 dB under
// the effects, loud enough to be heard under them and no louder.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "common/DiskAudio.hpp"
#include "platform/PreferenceStore.hpp"

namespace fs = std::filesystem;

namespace {

// Game seconds of level 1 as the bot plays it: its win comes at about 14.5.
constexpr double kSeconds = 15.5;

struct Capture {
    soundgen::Pcm mix;
    std::string events;
    int exitCode = -1;
};

// One run of the window game on a store of its own, with the sound and
// music switches given, its mixed sound and its event lines kept.
Capture PlayLevelOne(const fs::path& dir, const std::string& name, bool sound, bool music) {
    const fs::path prefs = dir / (name + ".sqlite3");
    const fs::path mix = dir / (name + ".f32");
    const fs::path events = dir / (name + ".jsonl");
    {
        hp::PreferenceStore::OpenResult opened = hp::PreferenceStore::Open(prefs);
        opened.store.SetInt("AudioEnable", sound ? 1 : 0);
        opened.store.SetInt("MusicEnable", music ? 1 : 0);
    }
    const std::string command =
        "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE='" + mix.string() + "' '" +
        HATCHPOP_BINARY + "' --assets '" + HATCHPOP_SOURCE_ASSETS + "' --level 1 --bot --ads off" +
        " --quit-after " + std::to_string(kSeconds) + " --prefs '" + prefs.string() +
        "' --events '" + events.string() + "' >/dev/null 2>&1";
    Capture c;
    const int status = std::system(command.c_str());
    c.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    c.mix = diskaudio::Read(mix.string());
    std::ifstream in(events);
    c.events.assign(std::istreambuf_iterator<char>(in), {});
    return c;
}

TEST(LevelMixTest, LevelOneNeverClipsAndItsMusicSitsUnderTheEffects) {
    const fs::path dir = fs::temp_directory_path() / ("hatchpop-mix-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // The three play in real time, side by side.
    auto both = std::async(std::launch::async, PlayLevelOne, dir, "both", true, true);
    auto effects = std::async(std::launch::async, PlayLevelOne, dir, "effects", true, false);
    auto music = std::async(std::launch::async, PlayLevelOne, dir, "music", false, true);
    const Capture all = both.get(), fx = effects.get(), tune = music.get();
    fs::remove_all(dir);

    for (const Capture* c : {&all, &fx, &tune}) {
        EXPECT_EQ(c->exitCode, 0);
        ASSERT_GT(c->mix.seconds(), kSeconds - 1) << "the disk driver wrote too little";
    }
    ASSERT_NE(all.events.find("\"event\":\"win\""), std::string::npos) << "no win, no cascade";
    EXPECT_EQ(diskaudio::Clipped(all.mix), 0u);
    EXPECT_LE(soundgen::PeakDb(all.mix), -0.99);
    EXPECT_EQ(diskaudio::Clipped(fx.mix), 0u);
    // Both over the whole level, from the first frame to the win popup.
    const double gap = diskaudio::RmsDb(fx.mix) - diskaudio::RmsDb(tune.mix);
    EXPECT_GE(gap, 6) << "effects " << diskaudio::RmsDb(fx.mix) << " dBFS, music "
                      << diskaudio::RmsDb(tune.mix);
    EXPECT_LE(gap, 10) << "effects " << diskaudio::RmsDb(fx.mix) << " dBFS, music "
                       << diskaudio::RmsDb(tune.mix);
}

}  // namespace
