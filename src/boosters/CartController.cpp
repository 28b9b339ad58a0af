/*
 * Runs the shop: its popups, the coins and prices on show, purchases, and the rewards for watched
 * videos, both in a level and beside the map's play dialog. Popups move through SlideIn and
 * SlideOut; leaving_ holds those on their way out and moves_ counts the timed steps still running.
 * BuyItem checks that the item is really on offer, BuyChecker charges for it, and a refusal leads
 * to Warning. When one popup replaces another, LeaveFor sends the old one off and a PrevOf field
 * remembers it, so that closing the new one can go back through BackTo. PlayVideo starts a video,
 * and the Finish methods end it according to the popup on show.
 */
#include "boosters/CartController.hpp"

#include <string>
#include <string_view>

#include "boosters/BoosterItem.hpp"
#include "boosters/BoosterManager.hpp"
#include "boosters/CoinManager.hpp"
#include "boosters/ShopMapDialog.hpp"
#include "gameplay/GameplayController.hpp"
#include "gameplay/LessonGate.hpp"
#include "level/LevelContext.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/PreferenceStore.hpp"
#include "platform/Sprite.hpp"
#include "platform/Tween.hpp"
#include "platform/ui/Button.hpp"
#include "services/AppServices.hpp"
#include "services/AudioClipManager.hpp"
#include "services/CommonLib.hpp"

namespace {

// Both the slides and the waits that follow them use this time, so a popup is hidden when its
// slide ends and not halfway.
constexpr float kSlide = CoinManager::POPUP_DELAY_TIME;
// Where a not-enough or free-coin popup came from.
constexpr int kFromStore = 0;
constexpr int kFromExtraShots = 1;
constexpr int kFromBuyBooster = 2;
constexpr int kFromPlayDialog = 3;
// These numbers belong to PrevOfFreeCoin and the ones above to PrevOfNotEnoughCoin. The two sets
// must not be mixed: 1 means the store here but the extra-shots offer above.
constexpr int kFreeFromStore = 1;
constexpr int kFreeFromNotEnough = 2;
constexpr int kFreeFromPlayDialog = 3;

bool Shown(const hp::GameObject* obj) {
    // A popup that is sliding out still counts as shown until its slide has ended.
    return obj && obj->activeSelf();
}

void SetShown(hp::GameObject* obj, bool shown) {
    if (obj) obj->SetActive(shown);
}

void PopupSound(hp::Engine& engine) {
    if (AudioClipManager* audio = AudioClipManager::GetInstance(engine)) audio->PopupApprear();
}

bool VideoReady(hp::Engine& engine) {
    const CommonLib* ads = CommonLib::GetInstance(engine);
    // Without the advertising service the answer is no, and the popups fall back to their look
    // without a video.
    return ads && ads->IsVideoAvailable();
}

}  // namespace

// ------------------------------------------------------------ life

void CartController::Awake() {
    AppServices::Of(engine()).videoReward = this;
    // There may be no level around this shop, so everything that needs one is looked up and
    // checked first.
    if (LevelContext* level = LevelContext::Find(scene())) {
        level->cart = this;
        if (GameplayController* gc = level->controller) gc->Attach(this);
    }
}

void CartController::Start() {
    SetcoinNumber(Coins());
    SetItemPrices();
    SetTextItem();
}

void CartController::OnDestroy() {
    AppServices& app = AppServices::Of(engine());
    // Another cart may have registered itself before this one goes, and its entry must survive.
    if (app.videoReward == this) app.videoReward = nullptr;
    if (LevelContext* level = LevelContext::Find(scene())) {
        if (level->cart == this) level->cart = nullptr;
        if (GameplayController* gc = level->controller) gc->Detach(this);
    }
}

void CartController::OnCloned(const hp::CloneMap& map) {
    // The list holds the addresses of the members, so the remapped pointer is written back into
    // each of them.
    for (hp::GameObject** p : {&background, &StorePopup, &GetFreeCoinPopup, &NotEnoughPopup,
                               &_10ExtraPopup, &ConfirmPopup, &BuyBoosterPopup, &noVideoNE})
        *p = map.Remap(*p);
    for (hp::TextRenderer*& t : coinNumbers) t = map.Remap(t);
    for (hp::TextRenderer*& t : ItemPrices) t = map.Remap(t);
    for (hp::TextRenderer*& t : boosterTextCount.counts) t = map.Remap(t);
    for (hp::TextRenderer** t : {&txtPrice10Extra, &title, &price, &desc}) *t = map.Remap(*t);
    icon = map.Remap(icon);
    for (hp::Button** b : {&rateApp, &btnBuy, &btnWatch, &btnWatchNE}) *b = map.Remap(*b);
    booster = map.Remap(booster);
    // The clone starts at rest. Steps already under way report to the original, so a copied moves_
    // would not come back to zero and IsWaiting would stay false.
    leaving_.clear();
    moves_ = 0;
}

int CartController::Coins() const {
    const hp::PreferenceStore* prefs = engine().prefs;
    return prefs ? CoinManager::Coins(*prefs) : 0;
}

bool CartController::IsInternetConnection(hp::Engine& engine) {
    return engine.device && engine.device->IsNetworkReachable();
}

// ------------------------------------------------------------ motion

bool CartController::IsBackgroundShown() const {
    return background && background->activeInHierarchy();
}

bool CartController::IsOpen(const hp::GameObject* popup) const {
    return Shown(popup);
}

bool CartController::Takes(const hp::GameObject* popup) const {
    // Narrower than IsOpen: halfway through its closing slide a popup is still open but no longer
    // takes presses. This is what stops a double press from acting twice.
    return Shown(popup) && leaving_.count(popup) == 0;
}

bool CartController::IsWaiting(const hp::GameObject* popup) const {
    // Narrower still: a popup that is sliding in already takes presses, but it is not waiting
    // until the running steps have ended and no video is pending.
    return Takes(popup) && moves_ == 0 && !videoPending_;
}

void CartController::ShowBackground(bool shown) {
    SetShown(background, shown);
}

void CartController::After(float seconds, std::function<void()> fn) {
    // The step counts as running from now until its callback, even when it has nothing to call.
    ++moves_;
    // The callback may come after the cart is gone, so it holds a reference that it can test
    // instead of a bare pointer.
    hp::Ref<CartController> self(this);
    engine().tweens.DelayedCall(seconds, [self, fn = std::move(fn)] {
        CartController* c = self.get();
        if (!c) return;
        // Counted down before fn runs, since fn may start the next step and count it up again.
        --c->moves_;
        if (fn) fn();
    });
}

void CartController::SlideIn(hp::GameObject* popup) {
    if (!popup) return;
    hp::Engine& e = engine();
    // A popup may be called back while it is still leaving. Its old slide must stop, or two moves
    // would pull it in different directions.
    e.tweens.CancelAll(popup);
    // Taking the mark away also disarms the pending end of an earlier SlideOut, which would
    // otherwise hide the popup that has just come back.
    leaving_.erase(popup);
    // Shown first, so that its layout is in place before it is moved.
    popup->SetActive(true);
    popup->transform.localPosition = inPositon;
    e.tweens.MoveLocal(popup, {0, 0, 0}, kSlide, hp::Ease::OutBack);
    AppServices::Of(e).events.popup.Emit(popup->name, true);
    // Nothing follows the arrival. The wait is there to keep moves_ above zero, and so IsWaiting
    // false, while the popup moves.
    After(kSlide, nullptr);  // arrived
}

void CartController::SlideOut(hp::GameObject* popup, std::function<void()> then) {
    // A popup that is missing, hidden or already leaving has no slide to wait for, so the next
    // step runs at once.
    if (!Takes(popup)) {
        if (then) then();
        return;
    }
    hp::Engine& e = engine();
    e.tweens.CancelAll(popup);
    leaving_.insert(popup);
    e.tweens.MoveLocal(popup, outPositon, kSlide, hp::Ease::InBack);
    // The popup can be destroyed during its slide, so it too is held by a reference that is tested
    // at the end.
    hp::Ref<hp::GameObject> gone(popup);
    hp::Ref<CartController> self(this);
    After(kSlide, [self, gone, then = std::move(then)] {
        CartController* c = self.get();
        hp::GameObject* p = gone.get();
        // Brought back meanwhile: it stays, and what was to follow does not.
        if (!c || !p || c->leaving_.erase(p) == 0) return;
        // Hidden before the follow-up runs, so that whatever opens next finds this popup closed
        // and may even open it again.
        p->SetActive(false);
        AppServices::Of(c->engine()).events.popup.Emit(p->name, false);
        if (then) then();
    });
}

// ------------------------------------------------------------ the wallet and the labels

void CartController::SetcoinNumber(int coins) {
    const std::string shown = std::to_string(coins);
    for (hp::TextRenderer* t : coinNumbers)
        if (t) t->text = shown;
}

void CartController::ShowWallet(int coins) {
    SetcoinNumber(coins);
}

void CartController::SetItemPrices() {
    // The labels are matched to the boosters by position, and the loop stops at the end of the
    // shorter list.
    for (size_t i = 0; i < ItemPrices.size() && i < BoosterKinds::kAll.size(); ++i)
        if (ItemPrices[i]) ItemPrices[i]->text = std::to_string(BoosterKinds::kAll[i].price);
}

void CartController::SetTextItem() {
    const hp::PreferenceStore* prefs = engine().prefs;
    // One pass refreshes both places that show a stock. With 3 left, the store's label reads "x3"
    // and the bar's badge "3"; with none, the label reads "x0" and the bar shows its buy mark.
    for (int i = 0; i < kStockBoosters; ++i) {
        const int stock = prefs ? CoinManager::Stock(*prefs, i) : 0;
        counts[static_cast<size_t>(i)] = stock;
        if (hp::TextRenderer* label = boosterTextCount.counts[static_cast<size_t>(i)])
            label->text = "x" + std::to_string(stock);
        if (booster) {
            // The bar's own copy is written along with its badge, so that the two agree. A bar
            // without this button is no trouble, because UpdateBoosterItem ignores a null object.
            booster->counts[static_cast<size_t>(i)] = stock;
            booster->UpdateBoosterItem(booster->buttons[static_cast<size_t>(i)].obj, stock);
        }
    }
}

void CartController::GiveRewardCoins(int coins) {
    hp::PreferenceStore* prefs = engine().prefs;
    if (!prefs) return;
    // The stored sum is final at once; the advertising service counts the
    // wallet up to it, a coin every 0.05 s. Without the service the wallet
    // shows the new sum at once.
    if (CommonLib* ads = CommonLib::GetInstance(engine())) {
        ads->AddCoin(coins);
        return;
    }
    SetcoinNumber(CoinManager::AddCoins(*prefs, coins));
}

// ------------------------------------------------------------ purchases

bool CartController::BuyChecker(int itemCost, const char* keyItem) {
    hp::PreferenceStore* prefs = engine().prefs;
    // The wallet as the store holds it at the purchase decides, not the
    // number on show: another copy of the game may share the store.
    if (!prefs || !CoinManager::KeepPurchase(*prefs, itemCost, keyItem)) {
        // The number on show may be out of date, which can be why the purchase was tried, so it is
        // corrected before the warning comes up.
        SetcoinNumber(Coins());
        Warning();
        return false;
    }
    SetcoinNumber(Coins());
    // The view compares the text of the keys, not their addresses, so keyItem must not be null. An
    // item without a stock key changes no stock label.
    if (std::string_view(keyItem) != CoinManager::KEY_NONE) SetTextItem();
    return true;
}

void CartController::BuyItem(int what) {
    // From the popup that shows the item, once: a second press while it
    // leaves buys nothing.
    if (!BoosterKinds::Has(what)) return;
    const BoosterKind& kind = BoosterKinds::Of(what);
    // The popup must be open for this very item. Being open for another one does not count.
    const bool offered = Takes(BuyBoosterPopup) && offer_.item == what;
    // A store item can be bought in the store or in its own popup, the out-of-shots item only in
    // the extra-shots offer, and anything else only in the buy-booster popup.
    if (kind.soldIn == BoosterSale::Store        ? !(Takes(StorePopup) || offered)
        : kind.soldIn == BoosterSale::OutOfShots ? !Takes(_10ExtraPopup)
                                                 : !offered)
        return;
    // A refusal has already put up the not-enough popup, so there is nothing left to do here.
    if (!BuyChecker(CoinManager::CostOf(what), CoinManager::StockKey(what))) return;
    LevelContext* level = LevelContext::Find(scene());
    GameplayController* gc = level ? level->controller : nullptr;
    if (kind.IsStock()) {
        // The item picked for this offer is marked as bought only when the purchase came through
        // the offer. It may be gone by now, hence the check.
        if (BoosterItem* p = pick_.get(); p && offered && p->item == what) p->isPurchased = true;
        // After a purchase in the store this does nothing, because the buy-booster popup is not
        // open, and the store stays up for more.
        CloseBuyBoosterPopup();
    } else if (kind.use == BoosterUse::ExtraShots) {
        if (gc) gc->AddExtraShoot(CoinManager::EXTRA_SHOTS);
        CloseAddExtraBubble();
    } else {
        if (gc) gc->UpdateBottleStatus(kind.lantern, true);
        CloseBuyBoosterPopup();
    }
}

void CartController::BuyBooster() {
    // The offer outlives its popup, but BuyItem refuses it once that popup is closed or leaving.
    BuyItem(offer_.item);
}

// ------------------------------------------------------------ the store

void CartController::OpenStorePopup() {
    // A store that is on its way out passes this check and is brought back.
    if (Takes(StorePopup)) return;
    PopupSound(engine());
    ShowBackground(true);
    SlideIn(StorePopup);
}

void CartController::CloseStorePopup() {
    if (!Takes(StorePopup)) return;
    hp::Ref<CartController> self(this);
    SlideOut(StorePopup, [self] {
        // The background waits for the end of the slide. If the store is called back meanwhile,
        // this does not run and the background stays.
        if (CartController* c = self.get()) c->ShowBackground(false);
    });
}

// ------------------------------------------------------------ the buy-booster popup

void CartController::ShowBuyBoosterPopup(int what, int cost, const std::string& picture,
                                         const std::string& text, BoosterItem* pick) {
    // Opening it is what a lesson that waits for a purchase asks.
    if (LevelContext* level = LevelContext::Find(scene()); level && level->controller)
        if (LessonGate* lesson = level->controller->Lessons()) lesson->BuyPopupOpened();
    // The whole offer is kept, because BackTo may have to put the same popup up again after a
    // not-enough warning.
    offer_ = {what, cost, picture, text};
    item = what;
    pick_ = pick;
    ShowBuyPopup();
}

void CartController::ShowBuyPopup() {
    if (Takes(BuyBoosterPopup)) return;
    // The texts are filled in before the popup moves, so it arrives complete.
    if (icon) icon->sprite = offer_.icon;
    if (title) title->text = BoosterKinds::Of(offer_.item).title;
    if (price) price->text = std::to_string(offer_.price);
    if (desc) desc->text = offer_.desc;
    PopupSound(engine());
    ShowBackground(true);
    const bool fromPlayDialog = levelSelectController && levelSelectController->IsPlayDialogOpen();
    if (fromPlayDialog) prevOfBuyBooster = 1;
    // With the play dialog open, the popup waits until the dialog has slid out; otherwise it comes
    // at once.
    LeaveFor(BuyBoosterPopup, nullptr, fromPlayDialog);
}

void CartController::CloseBuyBoosterPopup() {
    if (!Takes(BuyBoosterPopup)) return;
    hp::Ref<CartController> self(this);
    SlideOut(BuyBoosterPopup, [self] {
        CartController* c = self.get();
        if (!c) return;
        c->ShowBackground(false);
        c->prevOfBuyBooster = 0;
        // Back to the dialog, with the stocks as they are now.
        if (c->levelSelectController) c->levelSelectController->QueuePlayDialog();
    });
}

// ------------------------------------------------------------ out of shots

void CartController::ShowAddExtraBubblePopup() {
    // The end of the level takes the screen: a popup opened a moment before
    // goes at once.
    for (hp::GameObject* other :
         {StorePopup, BuyBoosterPopup, GetFreeCoinPopup, NotEnoughPopup, ConfirmPopup}) {
        // Popups that are already leaving must go too, so the test is whether they show and not
        // whether they take presses.
        if (!Shown(other)) continue;
        engine().tweens.CancelAll(other);
        // Without its mark, the pending end of a slide-out does nothing. Its follow-up could
        // otherwise hide the background behind the offer or bring up another popup.
        leaving_.erase(other);
        other->SetActive(false);
        // Listeners get the same closing event as after a normal slide-out.
        AppServices::Of(engine()).events.popup.Emit(other->name, false);
    }
    // The popups that would have used these on closing were just hidden without their close
    // methods, so the way back is forgotten here.
    PrevOfNotEnoughCoin = PrevOfFreeCoin = kNone;
    const bool video = VideoReady(engine());
    // Exactly one way to get the shots is offered: watching when a video is ready, paying
    // otherwise.
    if (btnWatch) btnWatch->gameObject()->SetActive(video);
    if (btnBuy) btnBuy->gameObject()->SetActive(!video);
    if (txtPrice10Extra) txtPrice10Extra->text = std::to_string(BoosterKinds::Of(_10EXTRA).price);
    PopupSound(engine());
    ShowBackground(true);
    SlideIn(_10ExtraPopup);
}

void CartController::CloseAddExtraBubble() {
    if (!Takes(_10ExtraPopup)) return;
    hp::Ref<CartController> self(this);
    SlideOut(_10ExtraPopup, [self] {
        if (CartController* c = self.get()) c->ShowBackground(false);
    });
}

void CartController::OpenConfirmPopup() {
    if (!Takes(_10ExtraPopup)) return;
    hp::Ref<CartController> self(this);
    SlideOut(_10ExtraPopup, [self] {
        // The background stays on between the two popups, so the screen does not flash.
        if (CartController* c = self.get()) c->SlideIn(c->ConfirmPopup);
    });
}

void CartController::CloseConfirmPopup() {
    if (!Takes(ConfirmPopup)) return;
    hp::Ref<CartController> self(this);
    SlideOut(ConfirmPopup, [self] {
        if (CartController* c = self.get()) c->ShowBackground(false);
    });
}

void CartController::KeepGoing() {
    if (!Takes(ConfirmPopup)) return;
    hp::Ref<CartController> self(this);
    SlideOut(ConfirmPopup, [self] {
        // The offer is built anew and not just slid back, so the choice between watching and
        // paying fits the moment.
        if (CartController* c = self.get()) c->ShowAddExtraBubblePopup();
    });
}

// ------------------------------------------------------------ not enough coins

void CartController::Warning() {
    const bool video = VideoReady(engine());
    if (btnWatchNE) btnWatchNE->gameObject()->SetActive(video);
    SetShown(noVideoNE, !video);
    ShowBackground(true);
    ShopMapDialog* map = levelSelectController;
    hp::GameObject* left = nullptr;
    // The first popup found on show counts as the one that asked, even if it is already leaving. A
    // failed purchase of extra shots, for example, records kFromExtraShots, and CloseWarning later
    // turns that into Nobody.
    if (Shown(StorePopup)) {
        PrevOfNotEnoughCoin = kFromStore;
        left = StorePopup;
    } else if (Shown(_10ExtraPopup)) {
        PrevOfNotEnoughCoin = kFromExtraShots;
        left = _10ExtraPopup;
    } else if (Shown(BuyBoosterPopup)) {
        PrevOfNotEnoughCoin = kFromBuyBooster;
        left = BuyBoosterPopup;
    } else if (map && map->IsPlayDialogOpen()) {
        PrevOfNotEnoughCoin = kFromPlayDialog;
    } else {
        // With nothing open the store counts as the asker, so closing the warning opens the store.
        PrevOfNotEnoughCoin = kFromStore;
    }
    PopupSound(engine());
    // A popup already on its way out is left as it goes.
    LeaveFor(NotEnoughPopup, Takes(left) ? left : nullptr, PrevOfNotEnoughCoin == kFromPlayDialog);
}

void CartController::CloseWarning() {
    if (!Takes(NotEnoughPopup)) return;
    hp::Ref<CartController> self(this);
    SlideOut(NotEnoughPopup, [self] {
        CartController* c = self.get();
        if (!c) return;
        // Read when the slide has ended, and cleared before BackTo, so that the popup opened next
        // starts with no old asker.
        const int from = c->PrevOfNotEnoughCoin;
        c->PrevOfNotEnoughCoin = kNone;
        // Back from the extra-shots offer the level goes on, or ends: the
        // offer is not put up again.
        c->BackTo(from == kFromStore        ? Asker::Store
                  : from == kFromBuyBooster ? Asker::BuyBooster
                  : from == kFromPlayDialog ? Asker::PlayDialog
                                            : Asker::Nobody);
    });
}

// ------------------------------------------------------------ free coins

void CartController::OpenFreeCoinPopup() {
    // While the popup is open, a second call must not record a new origin over the first.
    if (Takes(GetFreeCoinPopup)) return;
    ShowBackground(true);
    PopupSound(engine());
    ShopMapDialog* map = levelSelectController;
    hp::GameObject* left = nullptr;
    if (Shown(StorePopup)) {
        PrevOfFreeCoin = kFreeFromStore;
        left = StorePopup;
    } else if (Shown(NotEnoughPopup)) {
        // PrevOfNotEnoughCoin stays as it is, since the warning leaves without CloseWarning.
        // CloseFreeCoinPopup needs it to find the popup behind the warning.
        PrevOfFreeCoin = kFreeFromNotEnough;
        left = NotEnoughPopup;
    } else if (map && map->IsPlayDialogOpen()) {
        PrevOfFreeCoin = kFreeFromPlayDialog;
    } else {
        PrevOfFreeCoin = kNone;
    }
    LeaveFor(GetFreeCoinPopup, left, PrevOfFreeCoin == kFreeFromPlayDialog);
}

void CartController::CloseFreeCoinPopup() {
    if (!Takes(GetFreeCoinPopup)) return;
    hp::Ref<CartController> self(this);
    SlideOut(GetFreeCoinPopup, [self] {
        CartController* c = self.get();
        if (!c) return;
        const int free = c->PrevOfFreeCoin;
        const int notEnough = c->PrevOfNotEnoughCoin;
        c->PrevOfFreeCoin = c->PrevOfNotEnoughCoin = kNone;
        // Past the not-enough popup, to the one that asked for it; the
        // extra-shots offer is put up again.
        c->BackTo(free == kFreeFromStore || (free == kFreeFromNotEnough && notEnough == kFromStore)
                      ? Asker::Store
                  : free == kFreeFromPlayDialog  ? Asker::PlayDialog
                  : notEnough == kFromBuyBooster ? Asker::BuyBooster
                  : notEnough == kFromExtraShots ? Asker::ExtraShots
                  : notEnough == kFromPlayDialog ? Asker::PlayDialog
                                                 : Asker::Nobody);
    });
}

// ------------------------------------------------------------ the popup that asked

void CartController::LeaveFor(hp::GameObject* popup, hp::GameObject* left, bool fromPlayDialog) {
    // The cart may be gone before the wait is over, and then nothing is shown.
    hp::Ref<CartController> self(this);
    auto show = [self, popup] {
        if (CartController* c = self.get()) c->SlideIn(popup);
    };
    if (fromPlayDialog) {
        // The dialog's panel is the map's: it slides out on its own.
        if (levelSelectController) levelSelectController->SlidePlayDialogOut();
        // SlideOut cannot be used on a panel of the map, so the popup just waits for as long as a
        // slide takes.
        After(kSlide, show);
    } else if (left) {
        // The new popup comes in once the old one is hidden, or at once if the old one is already
        // leaving.
        SlideOut(left, show);
    } else {
        show();
    }
}

void CartController::BackTo(Asker asker) {
    switch (asker) {
        case Asker::Store:
            // The background is still on from the popup that has just closed, so sliding the store
            // in is enough.
            SlideIn(StorePopup);
            break;
        case Asker::ExtraShots:
            ShowAddExtraBubblePopup();
            break;
        case Asker::BuyBooster:
            // Shows the kept offer again, with the same item, price and picture.
            ShowBuyPopup();
            break;
        case Asker::PlayDialog:
            // The play dialog is not one of the shop's popups, so the shop's background goes
            // before the dialog returns.
            ShowBackground(false);
            if (levelSelectController) levelSelectController->SlidePlayDialogIn();
            break;
        case Asker::Nobody:
            ShowBackground(false);
            break;
    }
}

void CartController::PlayVideo() {
    // One video at a time, and only from the three popups that have a Finish method to receive its
    // end.
    if (videoPending_ ||
        !(Takes(_10ExtraPopup) || Takes(NotEnoughPopup) || Takes(GetFreeCoinPopup)))
        return;
    CommonLib* ads = CommonLib::GetInstance(engine());
    if (!ads) return;
    // A video that is ready ends with one of the Finish calls; one that is
    // not only writes its log line.
    videoPending_ = ads->IsVideoAvailable();
    // The flag is set before this call, so a Finish that arrives during it is not overwritten and
    // the flag stays cleared.
    ads->ShowRewardBasedVideo();
}

void CartController::GetRewardRateApp() {
    if (!Takes(GetFreeCoinPopup)) return;
    if (!IsInternetConnection(engine())) {
        // Offline, nothing is stored and the button stays usable, so the player can try again
        // later.
        if (showOffline) showOffline();
        return;
    }
    if (openStorePage) openStorePage();
    // Opening the page is what gets recorded. Whether a rating was really left is not known here.
    if (hp::PreferenceStore* prefs = engine().prefs) prefs->SetInt("Rated", 1);
    if (rateApp) rateApp->interactable = false;
}

// ------------------------------------------------------------ the end of a video

bool CartController::FinishExtraShotsVideo(bool rewarded) {
    // Each Finish method answers for its own popup and returns false when that one is not on show,
    // so a caller can try them in turn. A popup that is already leaving still receives its reward.
    if (!Shown(_10ExtraPopup)) return false;
    // Cleared with or without a reward, so that another video can be started.
    videoPending_ = false;
    if (rewarded)
        if (LevelContext* level = LevelContext::Find(scene()); level && level->controller)
            level->controller->AddExtraShoot(CoinManager::EXTRA_SHOTS);
    CloseAddExtraBubble();
    return true;
}

bool CartController::FinishNotEnoughVideo(bool rewarded) {
    if (!Shown(NotEnoughPopup)) return false;
    videoPending_ = false;
    // The coins are given before the popup closes, so the player returns to the purchase that
    // failed with the reward already counted.
    if (rewarded) GiveRewardCoins(CoinManager::VIDEO_REWARD_COINS);
    CloseWarning();
    return true;
}

bool CartController::FinishFreeCoinVideo(bool rewarded) {
    if (!Shown(GetFreeCoinPopup)) return false;
    videoPending_ = false;
    if (rewarded) GiveRewardCoins(CoinManager::VIDEO_REWARD_COINS);
    // Closing goes past the not-enough popup, back to whatever first needed the coins.
    CloseFreeCoinPopup();
    return true;
}

// ------------------------------------------------------------ the back key

bool CartController::CloseOnBack() {
    // One press closes one popup, by the same method as its close button would need, so the way
    // back is kept. A popup that is already leaving is passed over.
    if (Takes(StorePopup))
        CloseStorePopup();
    else if (Takes(NotEnoughPopup))
        CloseWarning();
    else if (Takes(_10ExtraPopup))
        CloseAddExtraBubble();  // the offer goes, no shots added: the level is lost
    else if (Takes(BuyBoosterPopup))
        CloseBuyBoosterPopup();
    else if (Takes(GetFreeCoinPopup))
        CloseFreeCoinPopup();
    else if (Takes(ConfirmPopup))
        CloseConfirmPopup();
    else
        return IsBackgroundShown();  // between two popups: the key is the shop's
    return true;
}
