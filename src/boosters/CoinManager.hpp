#pragma once
// The booster catalogue and the wallet: every item's stock key, price, level
// flag, bar button, free first-time gift, picture and texts, and the few
// writes that change coins and stocks in the player's store. Nothing here
// holds state; the store is the only lasting place of coins and stocks.
//
//     if (CoinManager::Coins(prefs) >= CoinManager::CostOf(DRAGONEGG))
//         CoinManager::KeepPurchase(prefs, CoinManager::COST_DRAGONEGG,
//         CoinManager::KEYITEM[DRAGONEGG]);
#include <array>
#include <string_view>

#include "boosters/BoosterType.hpp"

namespace hp {
class PreferenceStore;
}

class CoinManager final {
public:
    CoinManager() = delete;

    static constexpr const char* KEY_COIN = "coin";
    // A purchase with this key changes no stock (ten extra shots, lantern fills).
    static constexpr const char* KEY_NONE = "none";
    // Every popup of the shop slides in or out in this time.
    static constexpr float POPUP_DELAY_TIME = 0.34f;
    // What a rewarded video watched for coins gives.
    static constexpr int VIDEO_REWARD_COINS = 15;
    static constexpr int EXTRA_SHOTS = 10;

    // The amounts the shop charges.
    static constexpr int COST_RAINBOW = 20;
    static constexpr int COST_SUPERAIM = 25;
    static constexpr int COST_SUPERSWAP = 10;
    static constexpr int COST_DRAGONEGG = 100;
    static constexpr int COST_ANTI_BADBOON = 20;
    static constexpr int COST_ANTI_DEATH = 20;
    static constexpr int COST_ANTI_LATERNDRAIN = 20;
    static constexpr int COST_10EXTRA = 40;
    static constexpr int COST_BLUE_LANTERN = 15;
    static constexpr int COST_RED_LANTERN = 15;
    static constexpr int COST_YELLOW_LANTERN = 15;
    static constexpr int COST_GREEN_LANTERN = 15;

    // By BoosterType: what every price label shows (the amounts charged).
    static constexpr std::array<int, kBoosterTypes> BOOSTER_PRICE = {
        COST_RAINBOW,      COST_SUPERAIM,    COST_SUPERSWAP,        COST_DRAGONEGG,
        COST_ANTI_BADBOON, COST_ANTI_DEATH,  COST_ANTI_LATERNDRAIN, COST_10EXTRA,
        COST_BLUE_LANTERN, COST_RED_LANTERN, COST_YELLOW_LANTERN,   COST_GREEN_LANTERN};

    // By BoosterType 0..7: the stock keys of the seven stock boosters, then
    // "none" for everything bought without a stock.
    static constexpr std::array<const char*, kStockBoosters + 1> KEYITEM = {
        "rainbow",     "superaim",  "superswap",       "dragonegg",
        "antibadboon", "antideath", "antilaterndrain", KEY_NONE};

    // Set to 1 once the free booster of that kind has been given.
    static constexpr const char* PROMOTION_RAINBOW = "Promo_Rainbow";
    static constexpr const char* PROMOTION_SUPERAIM = "Promo_SuperAim";
    static constexpr const char* PROMOTION_SUPERSWAP = "Promo_SuperSwap";
    static constexpr const char* PROMOTION_DRAGONEGG = "Promo_DragonEgg";

    // How the shop, the bar and the play dialog show an item.
    struct Item {
        const char* icon;   // picture name
        const char* title;  // the store row's and the buy popup's name
        const char* desc;   // the buy popup's text, in short lines
    };
    // Everything about a stock booster on the level's bar.
    struct StockBooster {
        BoosterType type;
        int levelFlag;           // the value in a level's suiTypes that offers it
        const char* buttonName;  // the bar button's object name
        int freeAtLevel;         // 0: never given free
        const char* promotion;   // nullptr: no gift
    };

    static const Item& Info(int item);
    // The seven in the bar's order.
    static const std::array<StockBooster, kStockBoosters>& StockBoosters();
    // The booster given free the first time this level is played, or -1.
    static int GiftOfLevel(int level);

    static int CostOf(int item) { return BOOSTER_PRICE[static_cast<size_t>(item)]; }
    // The stock key of an item, or "none".
    static const char* StockKey(int item) {
        return IsStockBooster(item) ? KEYITEM[static_cast<size_t>(item)] : KEY_NONE;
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
