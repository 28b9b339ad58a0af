#include "boosters/CoinManager.hpp"

#include "platform/PreferenceStore.hpp"

int CoinManager::Coins(const hp::PreferenceStore& prefs) {
    return prefs.GetInt(KEY_COIN, 0);
}

int CoinManager::Stock(const hp::PreferenceStore& prefs, int item) {
    return IsStockBooster(item) ? prefs.GetInt(StockKey(item), 0) : 0;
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
