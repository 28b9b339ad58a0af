#pragma once
// One booster pick of the map's play dialog (Super Aim or Super Swap). A
// tap picks it (one is taken from the stock at once and the level starts
// with it on), a second tap gives it back, and a tap with no stock offers
// it in the shop's buy popup. The slot shows the stock on its badge, the
// tick when picked, the buy mark when the stock is empty.
#include <functional>
#include <string>

#include "boosters/BoosterType.hpp"
#include "platform/Component.hpp"

namespace hp {
class GameObject;
class SpriteRenderer;
class TextRenderer;
}  // namespace hp

class CartController;

class BoosterItem final : public hp::ComponentOf<BoosterItem> {
public:
    int item = SUPERAIM;
    std::string desc;                    // for the buy popup
    hp::SpriteRenderer* icon = nullptr;  // the booster's picture
    hp::SpriteRenderer* slot = nullptr;  // the slot, in its picked look when picked
    hp::TextRenderer* count = nullptr;   // the stock, on the badge
    hp::GameObject* countObj = nullptr;  // the badge
    hp::GameObject* tick = nullptr;      // picked
    hp::GameObject* addObj = nullptr;    // buy more
    CartController* shop = nullptr;
    // Raises or lowers the map's flag for this item (the level reads it).
    std::function<void(bool picked)> onPicked;
    bool isPurchased = false;  // bought from its buy popup: it comes back picked
    bool isSelected = false;

    // Shows the item with its stock; a pick made before stays picked.
    void SetInfo(int booster);
    void SetIcon(const std::string& picture);
    void SetDesc(const std::string& text) { desc = text; }
    void SelectedBooster();
    void OnClickBooster();
    // Gives a pick back to the stock (the dialog closed without playing).
    void UnselectBooster();
    void OnCloned(const hp::CloneMap& map) override;

private:
    int Stock() const;
    // The stock changed by `change` as the store holds it now; the new stock.
    int ChangeStock(int change);
    // One out of the stock, when the store still holds one.
    bool TakeOne();
    void ShowLook(int stock);
    void Raise(bool picked);
};
