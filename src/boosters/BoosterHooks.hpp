#pragma once
// Where the lanterns reach the shop's buy popup and the booster bar's Super
// Aim tint. The shop and the bar set these when the screen is built; until
// then a tap on a lantern that is not full offers nothing.
#include <functional>

struct BoosterHooks final {
    // Opens the buy popup for a booster index (8..11: the lantern fills).
    std::function<void(int index)> offerPurchase;
    // Re-applies the Super Aim tint for an effect ID (BoosterManager.UpdateColor).
    std::function<void(int effectId)> updateColor;

    void OfferPurchase(int index) const {
        if (offerPurchase) offerPurchase(index);
    }
    void UpdateColor(int effectId) const {
        if (updateColor) updateColor(effectId);
    }
};
