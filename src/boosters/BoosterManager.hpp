#pragma once
// The level's booster bar: the stock boosters the level offers, each a
// button with its stock on a badge (or a buy-more mark when it is empty),
// and what each does to the running level:
//
//   Rainbow, Dragon Egg   the loaded bubble becomes a rainbow or dragon-egg shot
//   Super Aim             the long aim guide and the board tinted, to the end of the run
//   Super Swap            a third bubble in the shooter, to the end of the run
//   the three anti ones   every badboon, death or lantern-drain bubble turns clear;
//                         one of the three per run
//
// A tap with no stock opens the store; taps while the level is not running,
// a shot flies, a lesson waits, another booster or lantern shot is loaded,
// or after the once-per-run limit change nothing. The first play of levels
// 12, 13, 14 and 22 gives one booster free. The bar waits below the screen
// until the level's opening pan has ended, then slides in. It stands in the
// world beside the lanterns; its buttons take taps through colliders on the
// world's tap layer. One per game screen: LevelContext::booster, and the
// level controller's BoosterBar.
#include <array>
#include <string_view>
#include <vector>

#include "boosters/BoosterKinds.hpp"
#include "gameplay/BoosterBar.hpp"
#include "platform/Component.hpp"
#include "platform/Vec.hpp"

namespace hp {
class GameObject;
class SpriteRenderer;
class TextRenderer;
}  // namespace hp

class CartController;
class GameplayController;

class BoosterManager final : public hp::ComponentOf<BoosterManager>, public BoosterBar {
public:
    static constexpr float kHiddenY = -6;  // world units: below the screen
    static constexpr float kSlideTime = 0.5f;
    // The Super Aim tint: bubbles worth hitting keep their look, the rest dims.
    static hp::Color NormalColor() { return hp::Color::White(); }
    static hp::Color DimColor() { return hp::Color::Rgba8(202, 205, 205, 150); }

    // One bar button: its object (named for its booster), its picture, the
    // badge with the stock, and the buy-more mark shown instead of the badge
    // when the stock is empty.
    struct BarButton {
        hp::GameObject* obj = nullptr;
        hp::SpriteRenderer* look = nullptr;
        hp::GameObject* badge = nullptr;
        hp::TextRenderer* count = nullptr;
        hp::GameObject* buyMark = nullptr;
    };

    // Laid out with the game screen.
    GameplayController* gamePlayController = nullptr;
    CartController* shop = nullptr;
    std::array<BarButton, kStockBoosters> buttons{};  // by BoosterType
    // Where the shown buttons stand on the bar, taken in order (local).
    std::vector<hp::Vec3> slots;
    // The bar's laid-out place, kept before it is parked below the screen.
    hp::Vec3 orgPosition;

    // The stocks as last read from the store, by BoosterType.
    std::array<int, kStockBoosters> counts{};
    // An anti booster has been spent this run: none of the three can be again.
    bool isUsingAnti = false;
    // Picked (and paid for) on the map's play dialog: on from the start.
    bool startWithSuperAim = false;
    bool startWithSuperSwap = false;

    void Awake() override;
    void OnDestroy() override;
    void Start() override;
    void Update() override;
    void OnCloned(const hp::CloneMap& map) override;

    // Which buttons the level's suiTypes offer, with their stocks, after the
    // gift of this level; false (and the bar hidden) when it offers none.
    bool ShowBooster(const std::vector<int>& suiTypes) override;
    // Back to the laid-out place, after the opening pan.
    void SlideIn() override;
    // The tap on a bar button.
    void UseBooster(hp::GameObject* button);
    // The Super Aim tint for the loaded bubble (0), or its look given back
    // around a lantern shot (the lantern's element bubble).
    void UpdateColor(int effectId = 0) override;
    // Shows one button's stock: the number on its badge, or the buy mark.
    void UpdateBoosterItem(hp::GameObject* obj, int itemNumber);
    // Spends one of `itemCount` from the stock under `keyItem`.
    void SetBoosterItemCount(int itemCount, const char* keyItem, hp::GameObject* boosterItem);
    // The first play of levels 12, 13, 14 and 22 gives a booster free.
    void GetPromotion();
    void SetBoosterProperties(hp::GameObject* obj, const char* keyitem, const char* promotion);
    void ShowStorePopup();
    bool IsBubbleQueue() const;
    // Turns on the boosters picked on the play dialog; nothing more is spent.
    void StartPicked() override;

    hp::GameObject* ButtonNamed(std::string_view name) const;
    // The booster of a bar button, or -1.
    int TypeOf(const hp::GameObject* button) const;

private:
    // Reads a stock into its count; true when there is one to spend.
    bool HasStock(int type);
    // A booster that is on for the rest of the run looks spent.
    void ShowSpent(int type);
    void SuperAimOn();
    void SuperSwapOn();
};
