// A purchase and a gift are kept whole: killed after any of their writes,
// the store holds the coins paid and the booster given, or neither.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <functional>
#include <string>

#include "boosters/CoinManager.hpp"
#include "common/KilledAfterWrite.hpp"
#include "platform/PreferenceStore.hpp"

namespace {

namespace fs = std::filesystem;


// Each case is run again and again on a new store, stopped one write later each time, until a run
// gets through to its end. After every run the file is opened afresh and must match one of the two
// whole states.
TEST(PurchaseKeptWhole, AKillAfterAnyWriteLeavesAllOfItOrNone) {
    // The process number in the folder's name keeps test programs running side by side out of each
    // other's files.
    const fs::path dir =
        fs::temp_directory_path() / ("hatchpop-purchase-" + std::to_string(getpid()));
    fs::create_directories(dir);
    struct Case {
        const char* what;
        std::function<void(hp::PreferenceStore&)> keep;
        // The two states allowed on disk. A store matching neither, such as coins paid and no egg,
        // is a purchase cut in half.
        std::function<bool(const hp::PreferenceStore&)> all, none;
    };
    const Case cases[] = {
        {"a dragon egg bought",
         [](hp::PreferenceStore& s) {
             // A Dragon Egg costs 100, so the 120 coins and one egg set below become 20 coins and
             // two eggs.
             CoinManager::KeepPurchase(s, CoinManager::CostOf(DRAGONEGG), "dragonegg");
         },
         [](const hp::PreferenceStore& s) {
             return s.GetInt("coin") == 20 && s.GetInt("dragonegg") == 2;
         },
         [](const hp::PreferenceStore& s) {
             return s.GetInt("coin") == 120 && s.GetInt("dragonegg") == 1;
         }},
        {"the rainbow of level 12 given",
         [](hp::PreferenceStore& s) {
             CoinManager::KeepGift(s, BoosterKinds::Of(RAINBOW).promotion, "rainbow");
         },
         [](const hp::PreferenceStore& s) {
             return s.GetInt("Promo_Rainbow") == 1 && s.GetInt("rainbow") == 1;
         },
         [](const hp::PreferenceStore& s) {
             // Asks for the keys themselves, not for zeros: a gift that was cut short must not
             // leave even an empty entry behind.
             return !s.HasKey("Promo_Rainbow") && !s.HasKey("rainbow");
         }},
    };
    for (const Case& c : cases) {
        int writes = 0;
        // A result of 0 means the run was stopped before it was through, so the loop tries one
        // write more. A positive result is the number of writes of a finished run and ends the
        // loop.
        for (int stopAfter = 1; writes == 0; ++stopAfter) {
            SCOPED_TRACE(std::string(c.what) + ", killed after write " + std::to_string(stopAfter));
            const fs::path file = dir / ("at-" + std::to_string(stopAfter) + ".sqlite3");
            // Both cases use the same file names, so the second would otherwise start on the store
            // the first one left.
            fs::remove(file);
            {
                // The braces close this store before the run opens the same file.
                hp::PreferenceStore before = hp::PreferenceStore::Open(file).store;
                before.SetInt("coin", 120);
                before.SetInt("dragonegg", 1);
            }
            writes = RunKilledAfter(file, stopAfter, c.keep);
            ASSERT_GE(writes, 0);
            const hp::PreferenceStore after = hp::PreferenceStore::Open(file).store;
            EXPECT_TRUE(writes == 0 ? c.none(after) : c.all(after));
            // Ends the test if no run ever finishes, which would keep writes at 0 and the loop
            // going for good.
            ASSERT_LT(stopAfter, 5);
        }
        // Two writes make up each case: coins and stock for the purchase, flag and stock for the
        // gift. A third would be something new to keep whole with them.
        EXPECT_EQ(writes, 2) << c.what;
    }
    fs::remove_all(dir);
}

// Stocks stop at the largest count: a gift or a purchase on a full stock
// never wraps it round.
TEST(PurchaseKeptWhole, AFullStockStaysFull) {
    hp::PreferenceStore store = hp::PreferenceStore::OpenInMemory();
    store.SetInt("coin", 100);
    store.SetInt("rainbow", INT_MAX);
    store.SetInt("superaim", INT_MAX);
    // Both calls still report success on a full stock: the gift's flag and the price are settled
    // although the count cannot grow.
    EXPECT_TRUE(CoinManager::KeepGift(store, BoosterKinds::Of(RAINBOW).promotion, "rainbow"));
    EXPECT_TRUE(CoinManager::KeepPurchase(store, CoinManager::CostOf(SUPERAIM), "superaim"));
    EXPECT_EQ(store.GetInt("rainbow"), INT_MAX);
    EXPECT_EQ(store.GetInt("superaim"), INT_MAX);
    // The wallet has the same ceiling. With coins left after the 25 paid, adding INT_MAX would
    // overflow an int, so the sum stops at INT_MAX.
    EXPECT_EQ(CoinManager::AddCoins(store, INT_MAX), INT_MAX);
}

// Two copies of the game on one store, both open with 30 coins: the first
// purchase pays, the second finds 10 coins and is refused; a stock the
// other copy emptied gives nothing.
TEST(PurchaseKeptWhole, APurchasePaysFromWhatTheStoreHoldsNow) {
    const fs::path dir =
        fs::temp_directory_path() / ("hatchpop-wallets-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const fs::path file = dir / "prefs.sqlite3";
    {
        hp::PreferenceStore setup = hp::PreferenceStore::Open(file).store;
        // Enough for the Rainbow at 20 or the Super Aim at 25, but not for both at 45.
        setup.SetInt("coin", 30);
        setup.SetInt("superswap", 1);
    }
    // Both are opened before either buys, so the second has had its chance to read 30 coins and
    // must not rely on that.
    hp::PreferenceStore first = hp::PreferenceStore::Open(file).store;
    hp::PreferenceStore second = hp::PreferenceStore::Open(file).store;

    EXPECT_TRUE(CoinManager::KeepPurchase(first, CoinManager::CostOf(RAINBOW), "rainbow"));
    EXPECT_FALSE(CoinManager::KeepPurchase(second, CoinManager::CostOf(SUPERAIM), "superaim"));
    EXPECT_EQ(CoinManager::Coins(second), 10) << "the refusal shows the wallet as it is";
    EXPECT_TRUE(CoinManager::TakeStock(first, "superswap"));
    EXPECT_FALSE(CoinManager::TakeStock(second, "superswap"));

    // A third opening reads what the file holds, apart from anything the first two keep in memory.
    hp::PreferenceStore after = hp::PreferenceStore::Open(file).store;
    EXPECT_EQ(after.GetInt("coin"), 10);
    EXPECT_EQ(after.GetInt("rainbow"), 1);
    EXPECT_EQ(after.GetInt("superaim"), 0);
    EXPECT_EQ(after.GetInt("superswap"), 0);
    fs::remove_all(dir);
}

}  // namespace
