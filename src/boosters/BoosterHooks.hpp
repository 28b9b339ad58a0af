#pragma once
// Where the lanterns reach the shop's buy popup and the booster bar's Super
// Aim tint. The shop and the bar set these when their screens are built;
// until then a tap on a lantern that is not full offers nothing.
#include <functional>

struct BoosterHooks {
    // Opens the buy popup for a booster index (8..11: the lantern fills).
    static inline std::function<void(int index)> offerPurchase;
    // Re-applies the Super Aim tint for an effect ID (BoosterManager.UpdateColor).
    static inline std::function<void(int effectId)> updateColor;

    static void OfferPurchase(int index) {
        if (offerPurchase) offerPurchase(index);
    }
    static void UpdateColor(int effectId) {
        if (updateColor) updateColor(effectId);
    }
};
