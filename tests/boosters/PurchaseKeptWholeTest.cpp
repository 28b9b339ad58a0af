// A purchase and a gift are kept whole: killed after any of their writes,
// the store holds the coins paid and the booster given, or neither.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "boosters/CoinManager.hpp"
#include "common/KilledAfterWrite.hpp"
#include "platform/PreferenceStore.hpp"

namespace {

namespace fs = std::filesystem;


TEST(PurchaseKeptWhole, AKillAfterAnyWriteLeavesAllOfItOrNone) {
    // The process id in the name keeps test processes running at the same time out of each other's
    // files.
    const fs::path dir =
        fs::temp_directory_path() / ("hatchpop-purchase-" + std::to_string(getpid()));
    fs::create_directories(dir);
    struct Case {
        const char* what;
        std::function<void(hp::PreferenceStore&)> keep;
        // Both look at the store as reopened after the kill. A half-kept state, such as coins paid
        // and no egg, satisfies neither.
        std::function<bool(const hp::PreferenceStore&)> all, none;
    };
    const Case cases[] = {
        {"a dragon egg bought",
         [](hp::PreferenceStore& s) {
             CoinManager::KeepPurchase(s, CoinManager::COST_DRAGONEGG, "dragonegg");
         },
         [](const hp::PreferenceStore& s) {
             // The egg costs 100: 120 coins become 20, and the one egg becomes two.
             return s.GetInt("coin") == 20 && s.GetInt("dragonegg") == 2;
         },
         [](const hp::PreferenceStore& s) {
             return s.GetInt("coin") == 120 && s.GetInt("dragonegg") == 1;
         }},
        {"the rainbow of level 12 given",
         [](hp::PreferenceStore& s) {
             CoinManager::KeepGift(s, CoinManager::PROMOTION_RAINBOW, "rainbow");
         },
         [](const hp::PreferenceStore& s) {
             return s.GetInt("Promo_Rainbow") == 1 && s.GetInt("rainbow") == 1;
         },
         [](const hp::PreferenceStore& s) {
             // The keys must be absent, not just zero, because nothing wrote them before the gift.
             return !s.HasKey("Promo_Rainbow") && !s.HasKey("rainbow");
         }},
    };
    for (const Case& c : cases) {
        int writes = 0;
        // Moves the kill one write later each round. A result of 0 goes with the untouched state;
        // the first other result is the count of writes, goes with the finished state and ends the
        // loop.
        for (int stopAfter = 1; writes == 0; ++stopAfter) {
            SCOPED_TRACE(std::string(c.what) + ", killed after write " + std::to_string(stopAfter));
            const fs::path file = dir / ("at-" + std::to_string(stopAfter) + ".sqlite3");
            fs::remove(file);
            {
                hp::PreferenceStore before = hp::PreferenceStore::Open(file).store;
                before.SetInt("coin", 120);
                before.SetInt("dragonegg", 1);
            }
            writes = RunKilledAfter(file, stopAfter, c.keep);
            ASSERT_GE(writes, 0);
            const hp::PreferenceStore after = hp::PreferenceStore::Open(file).store;
            EXPECT_TRUE(writes == 0 ? c.none(after) : c.all(after));
            // Bounds the loop, which would otherwise go on for as long as the result stays 0.
            ASSERT_LT(stopAfter, 5);
        }
        EXPECT_EQ(writes, 2) << c.what;
    }
    fs::remove_all(dir);
}

}  // namespace
