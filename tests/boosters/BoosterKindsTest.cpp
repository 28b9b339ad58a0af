// The boosters' table: every row is what the game has always kept, sold
// and shown, and every name in it reaches something that exists.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <string_view>

#include "boosters/BoosterKinds.hpp"
#include "boosters/CoinManager.hpp"
#include "leveldata/LevelBounds.hpp"
#include "leveldata/MapDataList.hpp"
#include "platform/PictureCatalog.hpp"
#include "platform/PreferenceStore.hpp"
#include "tutorial/TutorialArrowTable.hpp"

namespace {

// What the store held and the shop charged before the boosters had a table
// of their own. Saved games hold these names; they never change.
struct Kept {
    int type;
    const char* stockKey;
    const char* promotion;  // nullptr: never given free
    int price;
};
constexpr Kept kKept[] = {
    {RAINBOW, "rainbow", "Promo_Rainbow", 20},
    {SUPERAIM, "superaim", "Promo_SuperAim", 25},
    {SUPERSWAP, "superswap", "Promo_SuperSwap", 10},
    {DRAGONEGG, "dragonegg", "Promo_DragonEgg", 100},
    {ANTI_BADBOON, "antibadboon", nullptr, 20},
    {ANTI_DEATH, "antideath", nullptr, 20},
    {ANTI_LATERNDRAIN, "antilaterndrain", nullptr, 20},
    {_10EXTRA, "none", nullptr, 40},
    {LANDTERNFILL_BLUE, "none", nullptr, 15},
    {LANDTERNFILL_RED, "none", nullptr, 15},
    {LANDTERNFILL_YELLOW, "none", nullptr, 15},
    {LANDTERNFILL_GREEN, "none", nullptr, 15},
};

std::string Text(const char* s) {
    return s ? s : "(none)";
}

TEST(BoosterKinds, KeepEveryBoosterUnderTheNameAndPriceASavedGameKnows) {
    ASSERT_EQ(std::size(kKept), static_cast<size_t>(kBoosterTypes));
    hp::PreferenceStore store = hp::PreferenceStore::OpenInMemory();
    int count = 1;
    for (const Kept& k : kKept) {
        const BoosterKind& kind = BoosterKinds::Of(k.type);
        SCOPED_TRACE(kind.title);
        EXPECT_EQ(kind.type, k.type);
        EXPECT_EQ(std::string_view(CoinManager::StockKey(k.type)), std::string_view(k.stockKey));
        EXPECT_EQ(Text(kind.promotion), Text(k.promotion));
        EXPECT_EQ(CoinManager::CostOf(k.type), k.price);
        if (std::string_view(k.stockKey) != "none") store.SetInt(k.stockKey, count++);
    }
    // A saved game's stocks read back, each under its own name.
    count = 1;
    for (const Kept& k : kKept)
        EXPECT_EQ(CoinManager::Stock(store, k.type),
                  std::string_view(k.stockKey) == "none" ? 0 : count++)
            << k.stockKey;

    // One name, one thing: no stock or gift flag shares a name with another or the wallet.
    std::set<std::string> names = {CoinManager::KEY_COIN};
    for (const BoosterKind& kind : BoosterKinds::Stock()) {
        EXPECT_TRUE(names.insert(kind.stockKey).second) << kind.stockKey;
        if (kind.promotion) {
            EXPECT_TRUE(names.insert(kind.promotion).second) << kind.promotion;
        }
    }
}

TEST(BoosterKinds, EveryBoosterSoldHasAPriceAPictureAndWhereItIsShown) {
    hp::PictureCatalog art;
    art.SetArtFolder(HATCHPOP_SOURCE_ASSETS "/art");
    std::set<std::string> buttons, buyButtons, picks;
    std::set<int> rows, flags, lanterns;
    for (const BoosterKind& kind : BoosterKinds::kAll) {
        SCOPED_TRACE(kind.title);
        EXPECT_GT(kind.price, 0);
        EXPECT_TRUE(art.Has(kind.icon)) << kind.icon << " has no picture";
        EXPECT_FALSE(std::string_view(kind.title).empty());
        EXPECT_FALSE(std::string_view(kind.desc).empty());
        // A stock booster is on the bar and in the store; nothing else is.
        const bool stock = kind.IsStock();
        EXPECT_EQ(stock, kind.soldIn == BoosterSale::Store);
        EXPECT_EQ(stock, kind.buttonName != nullptr);
        EXPECT_EQ(stock, kind.buyButton != nullptr);
        EXPECT_EQ(stock, kind.shopRow >= 0);
        if (stock) {
            EXPECT_TRUE(buttons.insert(kind.buttonName).second) << kind.buttonName;
            EXPECT_TRUE(buyButtons.insert(kind.buyButton).second) << kind.buyButton;
            EXPECT_TRUE(rows.insert(kind.shopRow).second) << kind.shopRow;
            EXPECT_TRUE(flags.insert(kind.levelFlag).second) << kind.levelFlag;
        }
        if (kind.pickButton) {
            EXPECT_TRUE(stock) << "a pick is taken from the stock";
            EXPECT_TRUE(picks.insert(kind.pickButton).second) << kind.pickButton;
        }
        switch (kind.use) {
            case BoosterUse::LoadShot:
                EXPECT_NE(kind.effect, 0) << "a shot with no effect is a plain bubble";
                break;
            case BoosterUse::ClearBubbles:
                EXPECT_NE(kind.clears, 0);
                break;
            case BoosterUse::FillLantern:
                EXPECT_TRUE(lanterns.insert(kind.lantern).second) << kind.lantern;
                EXPECT_EQ(BoosterKinds::FillOf(kind.lantern), kind.type);
                break;
            default:
                break;
        }
    }
    // The store's rows stand one under the other from the top, none missing.
    EXPECT_EQ(rows.size(), static_cast<size_t>(kStockBoosters));
    if (!rows.empty()) {
        EXPECT_EQ(*rows.begin(), 0);
        EXPECT_EQ(*rows.rbegin(), kStockBoosters - 1);
    }
    // Every booster code a level file may list offers one of them, and only those.
    const std::set<int> codes(Const::suiTypes.begin(), Const::suiTypes.end());
    EXPECT_EQ(flags, codes);
    EXPECT_EQ(lanterns, (std::set<int>{0, 1, 2, 3}));
}

TEST(BoosterKinds, EveryBoosterLessonIsOnTheLevelThatGivesItFreeAndPointsAtItsButton) {
    MapDataList list;
    ASSERT_TRUE(list.LoadTutorial().ok);
    std::set<std::string> named;
    for (const BoosterKind& kind : BoosterKinds::Stock()) {
        if (kind.freeAtLevel == 0) {
            EXPECT_EQ(kind.promotion, nullptr);
            EXPECT_EQ(kind.lessonSui, nullptr);
            continue;
        }
        SCOPED_TRACE(kind.title);
        ASSERT_NE(kind.promotion, nullptr) << "a gift needs its flag to be given once";
        EXPECT_EQ(BoosterKinds::GiftOfLevel(kind.freeAtLevel), kind.type);
        ASSERT_NE(kind.lessonSui, nullptr);
        named.insert(kind.lessonSui);
        const bool there = std::any_of(
            list.lstTutorial.begin(), list.lstTutorial.end(), [&](const TutorialItem& t) {
                return t.sui == kind.lessonSui &&
                       t.world == MapDataList::WorldOf(kind.freeAtLevel) &&
                       t.level == MapDataList::IndexOf(kind.freeAtLevel);
            });
        EXPECT_TRUE(there) << "no lesson " << kind.lessonSui << " on level " << kind.freeAtLevel;
        const auto arrows = TutorialArrowsOfLevel(kind.freeAtLevel);
        ASSERT_EQ(arrows.size(), 1u);
        EXPECT_EQ(arrows[0].kind, TutorialArrowTarget::Kind::Booster);
        EXPECT_EQ(arrows[0].which, kind.type);
    }
    // A lesson naming no booster would give nothing.
    for (const TutorialItem& t : list.lstTutorial)
        if (!t.sui.empty()) {
            EXPECT_TRUE(named.count(t.sui)) << t.sui << " names no booster";
        }
}

}  // namespace
