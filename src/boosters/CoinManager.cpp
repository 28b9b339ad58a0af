#include "boosters/CoinManager.hpp"

#include <string>

#include "leveldata/Const.hpp"
#include "platform/PreferenceStore.hpp"

namespace {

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
    return kItems[static_cast<size_t>(item >= 0 && item < kBoosterTypes ? item : 0)];
}

const std::array<CoinManager::StockBooster, kStockBoosters>& CoinManager::StockBoosters() {
    return kStock;
}

int CoinManager::GiftOfLevel(int level) {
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
    // Paid and given together, or neither: a kill between the two writes
    // must not take the coins without the booster. The wallet is read
    // inside the transaction: another copy of the game may have spent or
    // won coins since this one last looked.
    hp::PreferenceStore::Transaction purchase(prefs);
    if (Coins(prefs) < costCoins) return false;  // given up: nothing written
    prefs.Add(KEY_COIN, -costCoins);
    if (stockKey != KEY_NONE) prefs.Add(stockKey, 1);
    purchase.Commit();
    return true;
}

int CoinManager::AddCoins(hp::PreferenceStore& prefs, int coins) {
    return prefs.Add(KEY_COIN, coins);
}

bool CoinManager::TakeStock(hp::PreferenceStore& prefs, std::string_view stockKey) {
    hp::PreferenceStore::Transaction take(prefs);
    if (prefs.GetInt(stockKey, 0) <= 0) return false;
    prefs.Add(stockKey, -1);
    take.Commit();
    return true;
}

bool CoinManager::KeepGift(hp::PreferenceStore& prefs, std::string_view promotionKey,
                           std::string_view stockKey) {
    // The flag and the gift together, or neither: a gift marked given must
    // have been given (and, read inside, given once by either copy of the game).
    hp::PreferenceStore::Transaction gift(prefs);
    if (prefs.GetInt(promotionKey, 0) != 0) return false;
    prefs.SetInt(promotionKey, 1);
    prefs.Add(stockKey, 1);
    gift.Commit();
    return true;
}
