// A won level is kept whole by the game's own keeper of progress: killed
// after any of its writes, the store holds the whole win or none of it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/KilledAfterWrite.hpp"
#include "platform/PreferenceStore.hpp"
#include "shell/ProgressSaver.hpp"

namespace {

namespace fs = std::filesystem;

TEST(WinKeptWhole, AKillAfterAnyWriteOfAWinLeavesAllOfItOrNone) {
    const fs::path dir = fs::temp_directory_path() / ("hatchpop-win-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const GameEvents::Win win{7, 4200, 4200, 2, 8};
    int writes = 0;
    for (int stopAfter = 1;; ++stopAfter) {
        SCOPED_TRACE("killed after write " + std::to_string(stopAfter));
        const fs::path file = dir / ("at-" + std::to_string(stopAfter) + ".sqlite3");
        {
            // A player who has played before: level 6 won, some coins.
            hp::PreferenceStore::OpenResult before = hp::PreferenceStore::Open(file);
            before.store.SetInt("LevelUnlocked-7", 1);
            before.store.SetInt("coin", 30);
        }
        const int ranToEnd = RunKilledAfter(file, stopAfter, [&](hp::PreferenceStore& store) {
            ProgressSaver::KeepWin(store, win);
        });
        ASSERT_GE(ranToEnd, 0);

        hp::PreferenceStore after = hp::PreferenceStore::Open(file).store;
        const bool all = after.GetInt("LevelStar-7") == 2 &&
                         after.GetInt("LevelHighScore-7") == 4200 &&
                         after.GetInt("LevelUnlocked-8") == 1 && after.GetInt("coin") == 38 &&
                         after.GetInt("WinStreak") == 1;
        const bool none = !after.HasKey("LevelStar-7") && !after.HasKey("LevelHighScore-7") &&
                          !after.HasKey("LevelUnlocked-8") && after.GetInt("coin") == 30 &&
                          !after.HasKey("WinStreak");
        EXPECT_TRUE(ranToEnd == 0 ? none : all);
        if (ranToEnd > 0) {
            writes = ranToEnd;
            break;
        }
    }
    EXPECT_EQ(writes, 5);  // stars, best score, unlock, streak, coins
    fs::remove_all(dir);
}

}  // namespace
