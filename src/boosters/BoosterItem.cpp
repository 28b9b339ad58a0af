/*
 * Keeps one booster pick in step with the stock in the preference store: picking writes one less,
 * giving back writes one more. Each change writes the stock, then calls Raise, then ShowLook,
 * which reads the flag Raise has set. With no stock the tap goes to the shop, which is handed this
 * item.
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

void BoosterItem::WriteStock(int stock) {
    if (hp::PreferenceStore* prefs = engine().prefs)
        prefs->SetInt(CoinManager::StockKey(item), stock);
}

void BoosterItem::Raise(bool picked) {
    isSelected = picked;
    if (onPicked) onPicked(picked);
}

// Picking the last one passes 0: the badge hides, but the buy mark stays off because the item is
// picked.
void BoosterItem::ShowLook(int stock) {
    // Picked: the tick, and the stock left on the badge; not picked: the
    // stock on the badge, or the buy mark when there is none.
    if (slot) slot->sprite = isSelected ? kSlotPicked : kSlot;
    if (tick) tick->SetActive(isSelected);
    if (addObj) addObj->SetActive(!isSelected && stock <= 0);
    if (countObj) countObj->SetActive(stock > 0);
    if (count) count->text = stock > 0 ? std::to_string(stock) : std::string();
}

void BoosterItem::SetInfo(int booster) {
    // Set first, since Stock and WriteStock build their key from it.
    item = booster;
    if (isPurchased) {
        // Cleared before the pick, so one purchase is picked only once.
        isPurchased = false;
        SelectedBooster();
        return;
    }
    // This pick was already taken from the stock, so only the flag is raised again.
    if (isSelected) Raise(true);
    ShowLook(Stock());
}

void BoosterItem::SetIcon(const std::string& picture) {
    if (icon) icon->sprite = picture;
}

void BoosterItem::SelectedBooster() {
    const int left = Stock() - 1;
    WriteStock(left);
    Raise(true);
    ShowLook(left);
}

void BoosterItem::OnClickBooster() {
    const int stock = Stock();
    // Tested before the stock, so the last one can be given back when the stock reads 0.
    if (isSelected) {
        WriteStock(stock + 1);
        Raise(false);
        ShowLook(stock + 1);
    } else if (stock <= 0) {
        if (shop)
            shop->ShowBuyBoosterPopup(item, CoinManager::CostOf(item), CoinManager::Info(item).icon,
                                      desc, this);
    } else {
        WriteStock(stock - 1);
        Raise(true);
        ShowLook(stock - 1);
    }
}

void BoosterItem::UnselectBooster() {
    // Without this test a second call would add to the stock again.
    if (!isSelected) return;
    const int stock = Stock() + 1;
    WriteStock(stock);
    Raise(false);
    ShowLook(stock);
}

// Without the remap a copy would draw on its template's slot and badge.
void BoosterItem::OnCloned(const hp::CloneMap& map) {
    icon = map.Remap(icon);
    slot = map.Remap(slot);
    count = map.Remap(count);
    countObj = map.Remap(countObj);
    tick = map.Remap(tick);
    addObj = map.Remap(addObj);
    shop = map.Remap(shop);
}
