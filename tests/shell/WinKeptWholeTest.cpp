// A won level is kept whole by the game's own keeper of progress: killed
// after any of its writes, the store holds the whole win or none of it.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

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
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            hp::PreferenceStore::OpenResult opened = hp::PreferenceStore::Open(file);
            int written = 0;
            opened.store.onWrite = [&](std::string_view, int) {
                if (++written != stopAfter) return;
                if (write(ready[1], "k", 1) != 1) _exit(1);
                for (;;) pause();  // killed here, in the middle of the win
            };
            ProgressSaver::KeepWin(opened.store, win);
            // Every write done: say how many there were, and wait to be killed.
            const char count = static_cast<char>('0' + written);
            if (write(ready[1], &count, 1) != 1) _exit(1);
            for (;;) pause();
        }
        close(ready[1]);
        char byte = 0;
        ASSERT_EQ(read(ready[0], &byte, 1), 1);
        kill(child, SIGKILL);
        waitpid(child, nullptr, 0);
        close(ready[0]);

        hp::PreferenceStore after = hp::PreferenceStore::Open(file).store;
        const bool all = after.GetInt("LevelStar-7") == 2 &&
                         after.GetInt("LevelHighScore-7") == 4200 &&
                         after.GetInt("LevelUnlocked-8") == 1 && after.GetInt("coin") == 38 &&
                         after.GetInt("WinStreak") == 1;
        const bool none = !after.HasKey("LevelStar-7") && !after.HasKey("LevelHighScore-7") &&
                          !after.HasKey("LevelUnlocked-8") && after.GetInt("coin") == 30 &&
                          !after.HasKey("WinStreak");
        EXPECT_TRUE(byte == 'k' ? none : all);
        if (byte != 'k') {
            writes = byte - '0';
            break;
        }
    }
    EXPECT_EQ(writes, 5);  // stars, best score, unlock, streak, coins
    fs::remove_all(dir);
}

}  // namespace
