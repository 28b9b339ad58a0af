/*
 * Moves one booster between the player's stock and the pick on its slot. A pick takes one from the
 * stock and an unpick returns it; then Raise sets `isSelected` and tells the listener, and
 * ShowLook draws the slot. Raise has to come before ShowLook, which reads the flag it sets.
 * Without a preference store the stock reads as 0.
 */
#include "boosters/BoosterItem.hpp"

#include <string>

#include "boosters/CartController.hpp"
#include "boosters/CoinManager.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/PreferenceStore.hpp"
#include "platform/Sprite.hpp"

namespace {
constexpr const char* kSlot = "dialog/booster_slot";
constexpr const char* kSlotPicked = "dialog/booster_slot_selected";
}  // namespace

int BoosterItem::Stock() const {
    const hp::PreferenceStore* prefs = engine().prefs;
    return prefs ? CoinManager::Stock(*prefs, item) : 0;
}

int BoosterItem::ChangeStock(int change) {
    hp::PreferenceStore* prefs = engine().prefs;
    return prefs ? prefs->Add(CoinManager::StockKey(item), change) : 0;
}

bool BoosterItem::TakeOne() {
    hp::PreferenceStore* prefs = engine().prefs;
    return prefs && CoinManager::TakeStock(*prefs, CoinManager::StockKey(item));
}

void BoosterItem::Raise(bool picked) {
    isSelected = picked;
    if (onPicked) onPicked(picked);
}

void BoosterItem::ShowLook(int stock) {
    // Picked: the tick, and the stock left on the badge; not picked: the
    // stock on the badge, or the buy mark when there is none.
    if (slot) slot->sprite = isSelected ? kSlotPicked : kSlot;
    if (tick) tick->SetActive(isSelected);
    // Picking the last one leaves stock 0 with the tick on: neither the badge nor the buy mark
    // shows then.
    if (addObj) addObj->SetActive(!isSelected && stock <= 0);
    if (countObj) countObj->SetActive(stock > 0);
    if (count) count->text = stock > 0 ? std::to_string(stock) : std::string();
}

void BoosterItem::SetInfo(int booster) {
    item = booster;
    if (isPurchased) {
        // Cleared first, so that showing the item again does not take a second one from the stock.
        isPurchased = false;
        SelectedBooster();
        return;
    }
    // An earlier pick has already been paid from the stock, so only the listener is told again.
    if (isSelected) Raise(true);
    ShowLook(Stock());
}

void BoosterItem::SetIcon(const std::string& picture) {
    if (icon) icon->sprite = picture;
}

void BoosterItem::SelectedBooster() {
    const int left = ChangeStock(-1);
    Raise(true);
    ShowLook(left);
}

// TakeOne checks and takes in one step against the store, not against the number on the badge.
// From a stock of 3, one tap leaves 2 and the next brings back 3.
void BoosterItem::OnClickBooster() {
    if (isSelected) {
        const int stock = ChangeStock(1);
        Raise(false);
        ShowLook(stock);
    } else if (!TakeOne()) {
        // None left in the store (another copy of the game may have used
        // the last one): the buy popup, as for an empty stock.
        if (shop)
            shop->ShowBuyBoosterPopup(item, CoinManager::CostOf(item), BoosterKinds::Of(item).icon,
                                      desc, this);
    } else {
        Raise(true);
        ShowLook(Stock());
    }
}

void BoosterItem::UnselectBooster() {
    // Without this check an item that was not picked would add one to the stock.
    if (!isSelected) return;
    const int stock = ChangeStock(1);
    Raise(false);
    ShowLook(stock);
}

// The copy must draw on its own parts, so a pointer member added to the class needs a line here
// too.
void BoosterItem::OnCloned(const hp::CloneMap& map) {
    icon = map.Remap(icon);
    slot = map.Remap(slot);
    count = map.Remap(count);
    countObj = map.Remap(countObj);
    tick = map.Remap(tick);
    addObj = map.Remap(addObj);
    shop = map.Remap(shop);
}
