#pragma once
// The wallet: the few writes that change coins and stocks in the player's
// store, at the prices and under the keys of the boosters' table. Nothing
// here holds state; the store is the only lasting place of coins and stocks.
//
//     if (CoinManager::Coins(prefs) >= CoinManager::CostOf(DRAGONEGG))
//         CoinManager::KeepPurchase(prefs, CoinManager::CostOf(DRAGONEGG),
//                                   CoinManager::StockKey(DRAGONEGG));
#include <string_view>

#include "boosters/BoosterKinds.hpp"

namespace hp {
class PreferenceStore;
}

class CoinManager final {
public:
    CoinManager() = delete;

    static constexpr const char* KEY_COIN = "coin";
    // A purchase with this key changes no stock (ten extra shots, lantern fills).
    static constexpr const char* KEY_NONE = BoosterKind::kNoStock;
    // Every popup of the shop slides in or out in this time.
    static constexpr float POPUP_DELAY_TIME = 0.34f;
    // What a rewarded video watched for coins gives.
    static constexpr int VIDEO_REWARD_COINS = 15;
    static constexpr int EXTRA_SHOTS = 10;

    // What the shop charges for an item.
    static int CostOf(int item) { return BoosterKinds::Of(item).price; }
    // The stock key of an item, or "none".
    static const char* StockKey(int item) {
        return IsStockBooster(item) ? BoosterKinds::Of(item).stockKey : KEY_NONE;
    }

    static int Coins(const hp::PreferenceStore& prefs);
    static int Stock(const hp::PreferenceStore& prefs, int item);

    // One purchase: `costCoins` off the wallet and, unless the key is "none",
    // one more in the stock under `stockKey`, in one transaction of the
    // store (both kept or neither). Every purchase of the game is written
    // here and nowhere else. False, and nothing written, when the wallet
    // holds less than the cost, as the store holds it at the purchase.
    static bool KeepPurchase(hp::PreferenceStore& prefs, int costCoins, std::string_view stockKey);
    // Adds coins to the wallet at once (held at the largest count); the new amount.
    static int AddCoins(hp::PreferenceStore& prefs, int coins);
    // One booster out of the stock under `stockKey` as the store holds it
    // now; false, and nothing written, when none is left there.
    static bool TakeStock(hp::PreferenceStore& prefs, std::string_view stockKey);
    // The one-time gift: the promotion flag and one more in the stock, in
    // one transaction. False, and nothing written, when it was given before.
    static bool KeepGift(hp::PreferenceStore& prefs, std::string_view promotionKey,
                         std::string_view stockKey);
};
