// One store file shared by two copies of the game (two windows, a headless
// run beside the player's game), and the counts kept in it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <climits>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/Count.hpp"
#include "common/TempFolder.hpp"
#include "leveldata/LogCapture.hpp"
#include "platform/Log.hpp"
#include "platform/PreferenceStore.hpp"

namespace {

namespace fs = std::filesystem;
using hp::PreferenceStore;
using ::testing::HasSubstr;

TEST(Count, StopsAtTheLargestCountAndNeverGoesBelowNone) {
    const struct {
        int count;
        int64_t change;
        int want;
    } cases[] = {
        {2147483640, 12, INT_MAX},   // a full wallet after a win
        {INT_MAX, 1, INT_MAX},       // the streak at its top
        {INT_MAX, -1, INT_MAX - 1},  // and down again
        {0, -1, 0},                  // a booster used from an empty stock
        {5, -20, 0},                 // a price above the wallet
        {-7, 3, 0},                  // a hand-edited store below none
        {-7, 10, 3},
        {INT_MIN, INT64_MIN, 0},  // nothing overflows on the way
        {INT_MAX, INT64_MAX, INT_MAX},
        {120, -100, 20},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hp::AddCount(c.count, c.change), c.want) << c.count << " + " << c.change;
}

class SharedStoreTest : public ::testing::Test {
protected:
    fs::path File() const { return dir_ / "prefs.sqlite3"; }

    TempFolder folder_{"shared"};
    const fs::path dir_ = folder_.path();
    LogCapture capture_;
    std::vector<std::string>& log_ = capture_.lines;
};

// Both copies open the file first (each reads it whole), then each changes
// it: neither change may undo the other's.
TEST_F(SharedStoreTest, TwoCopiesOnOneFileKeepEachOthersChanges) {
    PreferenceStore::Open(File()).store.SetInt("coin", 100);
    PreferenceStore first = PreferenceStore::Open(File()).store;
    PreferenceStore second = PreferenceStore::Open(File()).store;

    {
        // A win, written as the game writes one: read and changed inside.
        PreferenceStore::Transaction win(first);
        first.SetInt("LevelStar-3", 2);
        first.SetInt("coin", first.GetInt("coin") + 8);
        EXPECT_TRUE(win.Commit());
    }
    EXPECT_EQ(second.Add("coin", -20), 88) << "a purchase pays from what the file holds now";
    EXPECT_EQ(second.GetInt("LevelStar-3"), 2) << "and shows what the other copy committed";
    EXPECT_EQ(first.Add("coin", 15), 103);
    EXPECT_EQ(first.Add("rainbow", -1), 0);  // never below none

    // Outside a change, a look shows the other's commits too.
    EXPECT_EQ(second.GetInt("coin"), 88);
    second.Refresh();
    EXPECT_EQ(second.GetInt("coin"), 103);

    EXPECT_EQ(PreferenceStore::Open(File()).store.GetInt("coin"), 103);
    EXPECT_TRUE(log_.empty());
}

// Another program holds the file's write lock past the store's wait: the
// write is refused and said so, and once the file is free again the next
// change starts from what the file holds, not from the refused values.
TEST_F(SharedStoreTest, AWriteHeldOffPastTheWaitIsReportedAndTheNextStartsFromTheFile) {
    PreferenceStore::Open(File()).store.SetInt("coin", 10);
    PreferenceStore store = PreferenceStore::Open(File()).store;
    std::vector<std::string> refused;
    store.onWriteFailed = [&](std::string_view line) { refused.emplace_back(line); };
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(File().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    EXPECT_EQ(store.Add("coin", 5), 15);  // what the game shows meanwhile
    store.SetInt("MusicEnable", 0);

    ASSERT_EQ(refused.size(), 2u);
    EXPECT_THAT(refused[0], HasSubstr("cannot save"));
    EXPECT_THAT(refused[1], HasSubstr("cannot save 'MusicEnable'"));
    EXPECT_EQ(log_.size(), 1u) << "one line for a run of refusals";

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(store.Add("coin", 1), 11);
    EXPECT_EQ(refused.size(), 2u);
    EXPECT_EQ(PreferenceStore::Open(File()).store.GetInt("coin"), 11);
}

}  // namespace
