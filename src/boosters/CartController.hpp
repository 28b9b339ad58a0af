#pragma once
// The shop of a screen (the game screen and the level map each have one):
// six popups over one dim backdrop and the flows between them, every
// purchase of the booster catalogue, and the wallet shown wherever the
// screen shows it.
//
//   store          the seven stock boosters with their stocks and prices
//   buy-booster    one item: a booster picked on the map with no stock, or a
//                  lantern fill offered by a lantern that is not full
//   extra shots    out of shots: ten more for 40 coins, or for a video when
//                  one is ready; declining asks to confirm
//   confirm        giving up the level, or going back to the offer
//   not enough     a purchase the wallet cannot pay: a video for 15 coins
//                  when one is ready; closing returns to the popup that asked
//   free coins     a video, and a rating
//
// At most one popup shows at a time, always over `background`; while the
// backdrop shows, the level takes no touches and its defeat waits. A popup
// opens by sliding in from the left (0.34 s, ease-out-back) and closes by
// sliding out to the right (0.34 s, ease-in-back); the flows move on on the
// shop's own clock, never on a picture. Every popup shown or hidden is told
// as the app's `popup` event by the popup's object name.
//
// The shop takes the end of a rewarded video (VideoRewardReceiver) while it
// lives; on the game screen it is LevelContext::cart, and the level
// controller's ShopOverlay.
#include <array>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "boosters/BoosterKinds.hpp"
#include "boosters/BoosterTextCount.hpp"
#include "gameplay/ShopOverlay.hpp"
#include "platform/Component.hpp"
#include "platform/Handle.hpp"
#include "platform/Vec.hpp"
#include "services/VideoRewardReceiver.hpp"

namespace hp {
class Button;
class Engine;
class GameObject;
class SpriteRenderer;
class TextRenderer;
}  // namespace hp

class BoosterItem;
class BoosterManager;
class ShopMapDialog;

class CartController final : public hp::ComponentOf<CartController>,
                             public VideoRewardReceiver,
                             public ShopOverlay {
public:
    // Where a popup comes in from and goes out to, in canvas units.
    static constexpr hp::Vec3 inPositon{-400, 0, 0};
    static constexpr hp::Vec3 outPositon{400, 0, 0};
    // Which popup a not-enough or free-coin popup returns to.
    static constexpr int kNone = -1;

    // Laid out by the screen's builder.
    hp::GameObject* background = nullptr;
    hp::GameObject* StorePopup = nullptr;
    hp::GameObject* GetFreeCoinPopup = nullptr;
    hp::GameObject* NotEnoughPopup = nullptr;
    hp::GameObject* _10ExtraPopup = nullptr;
    hp::GameObject* ConfirmPopup = nullptr;
    hp::GameObject* BuyBoosterPopup = nullptr;
    // Every text that shows the wallet (each beside a coin).
    std::vector<hp::TextRenderer*> coinNumbers;
    // The store's price labels, by BoosterType.
    std::vector<hp::TextRenderer*> ItemPrices;
    BoosterTextCount boosterTextCount;
    hp::TextRenderer* txtPrice10Extra = nullptr;
    // The buy-booster popup's picture, name, price and text.
    hp::SpriteRenderer* icon = nullptr;
    hp::TextRenderer* title = nullptr;
    hp::TextRenderer* price = nullptr;
    hp::TextRenderer* desc = nullptr;
    hp::Button* rateApp = nullptr;        // free coins: rate the game
    hp::Button* btnBuy = nullptr;         // extra shots: for coins
    hp::Button* btnWatch = nullptr;       // extra shots: for a video
    hp::Button* btnWatchNE = nullptr;     // not enough: a video for coins
    hp::GameObject* noVideoNE = nullptr;  // not enough: shown instead when no video is ready
    // The level's booster bar (game screen) or the map's play dialog (map).
    BoosterManager* booster = nullptr;
    ShopMapDialog* levelSelectController = nullptr;
    // Opens the game's page in the app store (the rate button).
    std::function<void()> openStorePage;
    // Tells the player a rate could not go out (the device is offline).
    std::function<void()> showOffline;

    // The stocks as last read, by BoosterType.
    std::array<int, kStockBoosters> counts{};
    // The item of the buy-booster popup.
    int item = RAINBOW;
    int PrevOfNotEnoughCoin = kNone;
    int PrevOfFreeCoin = kNone;
    int prevOfBuyBooster = 0;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void OnCloned(const hp::CloneMap& map) override;

    // ---- The store.
    void OpenStorePopup();
    void CloseStorePopup();
    // ---- The buy-booster popup. `pick`: the play dialog's pick button that
    // asked; once the purchase is made it comes back picked.
    void ShowBuyBoosterPopup(int item, int price, const std::string& icon, const std::string& desc,
                             BoosterItem* pick = nullptr);
    void CloseBuyBoosterPopup();
    void BuyBooster();
    // ---- Out of shots.
    void ShowAddExtraBubblePopup();
    void CloseAddExtraBubble();
    void OpenConfirmPopup();   // the offer declined: are you sure?
    void CloseConfirmPopup();  // yes: the level is lost
    void KeepGoing();          // no: back to the offer
    // ---- Not enough coins (opened by a purchase that cannot be paid).
    void CloseWarning();
    // ---- Free coins.
    void OpenFreeCoinPopup();
    void CloseFreeCoinPopup();
    void PlayVideo();
    void GetRewardRateApp();

    // Buys one item of the catalogue at its price from the popup showing
    // it; a purchase the wallet cannot pay opens the not-enough popup.
    void BuyItem(int item);
    // Every stock into the store's labels and the bar.
    void SetTextItem();
    // The wallet into every wallet text.
    void SetcoinNumber(int coins);
    void SetItemPrices();

    bool IsBackgroundShown() const override;
    // Shown: from the start of its slide in to the end of its slide out.
    bool IsOpen(const hp::GameObject* popup) const;
    // Shown, arrived, and nothing moving or awaited: it waits for the player.
    bool IsWaiting(const hp::GameObject* popup) const;
    // The back key: closes the popup on show the way its close button
    // does; false when none shows.
    bool CloseOnBack();

    static bool IsInternetConnection(hp::Engine& engine);

    // The end of a rewarded video, by the popup that asked for it.
    bool FinishExtraShotsVideo(bool rewarded) override;
    bool FinishNotEnoughVideo(bool rewarded) override;
    bool FinishFreeCoinVideo(bool rewarded) override;
    void ShowWallet(int coins) override;

private:
    struct BuyOffer {
        int item = RAINBOW;
        int price = 0;
        std::string icon, desc;
    };

    bool BuyChecker(int itemCost, const char* keyItem);
    void Warning();
    void GiveRewardCoins(int coins);
    // True when a button of the popup may act: shown and not leaving.
    bool Takes(const hp::GameObject* popup) const;
    void ShowBackground(bool shown);
    void SlideIn(hp::GameObject* popup);
    // Slides out; once it has left it is hidden and `then` runs.
    void SlideOut(hp::GameObject* popup, std::function<void()> then = {});
    // Runs `fn` after `seconds` on the shop's clock, unless the shop has gone.
    void After(float seconds, std::function<void()> fn);
    void ShowBuyPopup();
    int Coins() const;
    // Where a closed not-enough or free-coin popup goes back to.
    enum class Asker { Nobody, Store, ExtraShots, BuyBooster, PlayDialog };
    // Leaves the popup that asked (`left`, or the map's play dialog) and
    // then slides `popup` in; at once when there is none to leave.
    void LeaveFor(hp::GameObject* popup, hp::GameObject* left, bool fromPlayDialog);
    // Back to the popup that asked; with none, the backdrop goes.
    void BackTo(Asker asker);

    BuyOffer offer_;
    hp::Ref<BoosterItem> pick_;
    std::set<const hp::GameObject*> leaving_;
    int moves_ = 0;  // slides and switches under way
    bool videoPending_ = false;
};
