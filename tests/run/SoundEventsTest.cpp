// The sounds of a played level, told as `sound` events: each effect the
// sound service plays, by its operation, and none with sound switched off.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "leveldata/Const.hpp"
#include "platform/PreferenceStore.hpp"
#include "run/RunHelpers.hpp"
#include "services/AudioClipManager.hpp"

namespace {

// A set drops repeats: the test asks whether a sound was heard, not how often.
std::set<std::string> SoundsOf(const apptest::Run& run) {
    std::set<std::string> names;
    for (const auto& e : run.Named("sound")) names.insert(e["name"].get<std::string>());
    return names;
}

// Plays the same game twice with the bot. Between the runs just the store changes, so the shot
// counts can be compared and a difference in sounds comes from the setting.
TEST(SoundEvents, AWonLevelSoundsItsShotsPopsAndWinAndIsSilentWithSoundOff) {
    HeadlessOptions o;
    o.dataFolder = apptest::Simple();
    o.level = 3;
    o.bot = true;
    const apptest::Run loud = apptest::RunLevel(o);
    // Win and MamaHappy are expected below, so a game that is not won stops the test here with the
    // runner's message.
    ASSERT_EQ(loud.result.result, "win") << loud.result.message;
    const std::set<std::string> heard = SoundsOf(loud);
    for (const char* op : {"ReadyGo", "Throw", "Pop", "Win", "MamaHappy"})
        EXPECT_TRUE(heard.count(op)) << op;

    apptest::Scratch dir;
    o.prefsFile = dir.path() / "prefs.sqlite3";
    {
        // The braces end this store's life before RunLevel is given the same file, so the setting
        // is written by one owner and then read by the next.
        hp::PreferenceStore::OpenResult opened = hp::PreferenceStore::Open(o.prefsFile);
        opened.store.SetInt("AudioEnable", 0);
    }
    const apptest::Run quiet = apptest::RunLevel(o);
    EXPECT_EQ(quiet.result.result, "win");
    EXPECT_EQ(quiet.Named("sound").size(), 0u);
    EXPECT_EQ(quiet.Named("shot").size(), loud.Named("shot").size());  // the same game, unheard
}

TEST(SoundEvents, AFallingBubbleSoundsByItsKind) {
    const struct {
        int id;
        std::string sound;
    } cases[] = {{Const::Spike, "SpikePop"},
                 {Const::Metal, "MetaPop"},
                 {Const::Bumper_Left_Top, "BounceHit"},
                 {Const::Normal_Red, "Pop"}};
    // Asks for the sound by bubble id directly, with no level or engine, as playing one until each
    // kind falls would be slow and uncertain.
    for (const auto& c : cases) EXPECT_EQ(AudioClipManager::DropSound(c.id), c.sound) << c.id;
}

}  // namespace
