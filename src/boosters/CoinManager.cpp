/*
 * Answers what a booster looks like, which level gives one free, and how many coins and boosters
 * the player has, and writes purchases, rewards and gifts. Two constant tables serve the lookups,
 * while amounts are read from the preference store on every call and never cached here. A write
 * therefore reads the present amount, works out the new one and stores it. Purchases and gifts
 * touch two keys and wrap both writes in a transaction ended by Commit, while adding coins is a
 * single write and has none.
 */
#include "boosters/CoinManager.hpp"

#include <string>

#include "leveldata/Const.hpp"
#include "platform/PreferenceStore.hpp"

namespace {

// Found by position, so the rows must keep the order of BOOSTER_PRICE: row 3 is the dragon egg,
// priced 100. A row too few still compiles and leaves null pointers at the end.
const std::array<CoinManager::Item, kBoosterTypes> kItems = {{
    {"booster/rainbow", "Rainbow",
     "Your next bubble turns into a rainbow:\nit pops the colours it touches."},
    {"booster/superaim", "Super Aim",
     "A long aim line to the end of the level,\nand the bubbles worth hitting stand out."},
    {"booster/superswap", "Super Swap",
     "Hold a third bubble to the end of the level\nand swap through all three."},
    {"booster/dragonegg", "Dragon Egg",
     "Your next bubble is a dragon egg:\nfire, water, vine and sun at once."},
    {"booster/antibadboon", "No Badboon", "Clears every badboon from the board."},
    {"booster/antideath", "No Death", "Clears every death bubble from the board."},
    {"booster/antilanterndrain", "No Drain", "Clears every lantern drain from the board."},
    {"booster/10extra", "10 Extra Shots", "Ten more bubbles to throw."},
    {"booster/lanternfill_blue", "Blue Lantern", "Fills the blue lantern at once."},
    {"booster/lanternfill_red", "Red Lantern", "Fills the red lantern at once."},
    {"booster/lanternfill_yellow", "Yellow Lantern", "Fills the yellow lantern at once."},
    {"booster/lanternfill_green", "Green Lantern", "Fills the green lantern at once."},
}};

// Searched or walked rather than indexed by item. A free level of 0 goes with a null promotion
// key, as in the last three rows.
const std::array<CoinManager::StockBooster, kStockBoosters> kStock = {{
    {RAINBOW, Const::suiType_Rainbow, "RainbowBubble", 12, CoinManager::PROMOTION_RAINBOW},
    {SUPERAIM, Const::suiType_SuperAim, "SuperAim", 13, CoinManager::PROMOTION_SUPERAIM},
    {SUPERSWAP, Const::suiType_SuperSwap, "SuperSwap", 14, CoinManager::PROMOTION_SUPERSWAP},
    {DRAGONEGG, Const::suiType_Dragon, "DragonEgg", 22, CoinManager::PROMOTION_DRAGONEGG},
    {ANTI_BADBOON, Const::suiType_AntiBadboon, "AntiBadboon", 0, nullptr},
    {ANTI_DEATH, Const::suiType_AntiDeath, "AntiDeath", 0, nullptr},
    {ANTI_LATERNDRAIN, Const::suiType_AntiLanternDrain, "AntiLanternDrain", 0, nullptr},
}};

}  // namespace

const CoinManager::Item& CoinManager::Info(int item) {
    // An item out of range gets row 0 rather than reading past the table, so -1 shows the
    // rainbow's texts.
    return kItems[static_cast<size_t>(item >= 0 && item < kBoosterTypes ? item : 0)];
}

const std::array<CoinManager::StockBooster, kStockBoosters>& CoinManager::StockBoosters() {
    return kStock;
}

int CoinManager::GiftOfLevel(int level) {
    // Level 22 gives DRAGONEGG and level 15 gives -1. Without the test for 0, asking for level 0
    // would match the first booster that has no gift.
    for (const StockBooster& b : kStock)
        if (b.freeAtLevel != 0 && b.freeAtLevel == level) return b.type;
    return -1;
}

int CoinManager::Coins(const hp::PreferenceStore& prefs) {
    return prefs.GetInt(KEY_COIN, 0);
}

int CoinManager::Stock(const hp::PreferenceStore& prefs, int item) {
    return IsStockBooster(item) ? prefs.GetInt(KEYITEM[static_cast<size_t>(item)], 0) : 0;
}

bool CoinManager::KeepPurchase(hp::PreferenceStore& prefs, int costCoins,
                               std::string_view stockKey) {
    const int coins = Coins(prefs);
    // Having exactly the cost is enough: 20 coins pay for a 20-coin booster and leave 0.
    if (coins < costCoins) return false;
    // Paid and given together, or neither: a kill between the two writes
    // must not take the coins without the booster.
    hp::PreferenceStore::Transaction purchase(prefs);
    prefs.SetInt(KEY_COIN, coins - costCoins);
    // The key is a string_view, so this compares the text and not the pointers. A stock never
    // written counts as 0, so the first purchase stores 1.
    if (stockKey != KEY_NONE) prefs.SetInt(stockKey, prefs.GetInt(stockKey, 0) + 1);
    purchase.Commit();
    return true;
}

int CoinManager::AddCoins(hp::PreferenceStore& prefs, int coins) {
    const int total = Coins(prefs) + coins;
    prefs.SetInt(KEY_COIN, total);
    return total;
}

bool CoinManager::KeepGift(hp::PreferenceStore& prefs, std::string_view promotionKey,
                           std::string_view stockKey) {
    // Any value but 0 means given, and the test comes before the transaction is opened.
    if (prefs.GetInt(promotionKey, 0) != 0) return false;
    // The flag and the gift together, or neither: a gift marked given must
    // have been given.
    hp::PreferenceStore::Transaction gift(prefs);
    prefs.SetInt(promotionKey, 1);
    prefs.SetInt(stockKey, prefs.GetInt(stockKey, 0) + 1);
    gift.Commit();
    return true;
}
