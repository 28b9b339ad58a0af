// A won level is kept whole by the game's own keeper of progress: killed
// after any of its writes, the store holds the whole win or none of it.
#include <gtest/gtest.h>

#include <climits>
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

// A win at the top of the counts keeps them there: coins and the streak
// never wrap round to a debt.
TEST(WinKeptWhole, AWinAtTheTopOfTheCountsStopsThere) {
    hp::PreferenceStore store = hp::PreferenceStore::OpenInMemory();
    store.SetInt("coin", 2147483640);
    store.SetInt("WinStreak", INT_MAX);
    ProgressSaver::KeepWin(store, GameEvents::Win{7, 4200, 4200, 3, 12});
    EXPECT_EQ(store.GetInt("coin"), INT_MAX);
    EXPECT_EQ(store.GetInt("WinStreak"), INT_MAX);
    EXPECT_EQ(store.GetInt("LevelStar-7"), 3);
}

// Two copies of the game on one store, both open before either wins: each
// win adds to what the other left.
TEST(WinKeptWhole, TwoCopiesWinningOnOneStoreKeepBothWins) {
    const fs::path dir = fs::temp_directory_path() / ("hatchpop-wins-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.sqlite3";
    hp::PreferenceStore::Open(file).store.SetInt("coin", 30);
    hp::PreferenceStore first = hp::PreferenceStore::Open(file).store;
    hp::PreferenceStore second = hp::PreferenceStore::Open(file).store;
    ProgressSaver::KeepWin(first, GameEvents::Win{7, 4200, 4200, 2, 8});
    ProgressSaver::KeepWin(second, GameEvents::Win{9, 900, 900, 3, 12});
    hp::PreferenceStore after = hp::PreferenceStore::Open(file).store;
    EXPECT_EQ(after.GetInt("coin"), 50);
    EXPECT_EQ(after.GetInt("WinStreak"), 2);
    EXPECT_EQ(after.GetInt("LevelStar-7"), 2);
    EXPECT_EQ(after.GetInt("LevelUnlocked-10"), 1);
    EXPECT_EQ(second.GetInt("coin"), 50) << "the copy shows what it committed";
    fs::remove_all(dir);
}

}  // namespace
