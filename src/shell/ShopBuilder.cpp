/*
 * Builds the shop in code: a canvas with one CartController on its root, a backdrop and six panels
 * that start hidden. The builders leave the labels, icons and buttons they make in the
 * controller's fields, where it can reach them later; clicks go the other way, each button calling
 * a controller method. The store panel and the game screen's HUD share AddWallet, and a wallet
 * given a shop joins that shop's list of coin numbers.
 */
#include "shell/ShopBuilder.hpp"

#include "boosters/CartController.hpp"
#include "boosters/CoinManager.hpp"
#include "gameplay/GameSceneLayout.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Sprite.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/UiRect.hpp"
#include "shell/ShellLinks.hpp"
#include "shell/ShellNotice.hpp"
#include "services/UiKit.hpp"

namespace {

using hp::GameObject;
using hp::Vec2;

// ShellNotice uses layer 900, so the offline and store page messages still appear over an open
// shop panel.
constexpr int kShopLayer = 250;  // above the screen's own popups
const hp::Color kOutline = hp::Color::Rgba8(29, 35, 48);
const hp::Color kBrown = hp::Color::Rgba8(122, 74, 32);
const hp::Color kLightBrown = hp::Color::Rgba8(160, 112, 58);

// A click that plays the release sound and then acts on the shop, if it
// is still there.
template <class F>
std::function<void()> Act(CartController* shop, F f) {
    // The null test has to come before the sound, because the engine that plays it is reached
    // through the shop. A click after the shop is gone is therefore silent as well.
    hp::Ref<CartController> ref(shop);
    return [ref, f] {
        CartController* c = ref.get();
        if (!c) return;
        UiKit::ReleaseSound(c->engine());
        f(*c);
    };
}

// White bold ink with an outline: titles, prices, the wallet.
hp::TextRenderer* Label(GameObject* parent, const std::string& name, Vec2 at, float size,
                        const std::string& text) {
    hp::TextRenderer* t = UiKit::Text(parent, name, at, size, text, hp::Color::White());
    t->bold = true;
    t->outline = kOutline;
    return t;
}

// A panel with its title ribbon and, when it can be closed, the close button.
GameObject* Panel(GameObject* root, const std::string& name, const std::string& picture, Vec2 size,
                  const std::string& ribbon, const std::string& title, float titleSize,
                  const std::string& closeName, std::function<void()> onClose) {
    GameObject* panel = UiKit::Image(root, name, picture, {}, size, 1);
    // Heights count from the panel's middle, so this lies 14 units under the upper edge. A panel
    // 420 tall gives 210 - 14 = 196, with the title at 204 and the close button at 192.
    const float top = size.y / 2 - 14;
    UiKit::Image(panel, "Ribbon", ribbon, {0, top}, {380, 100}, 2);
    Label(panel, "Title", {0, top + 8}, titleSize, title);
    // With an empty closeName no button is made and onClose is ignored; the confirm popup uses
    // this and brings its own two answers.
    if (!closeName.empty())
        UiKit::Button(panel, closeName, "ui/button/close", {196, top - 4}, {60, 60},
                        std::move(onClose));
    panel->SetActive(false);
    return panel;
}

// The shop's buy button: a coin at its left, the price written to its right.
hp::TextRenderer* BuyButton(GameObject* parent, const std::string& name, Vec2 at, Vec2 size,
                            float fontSize, std::function<void()> onClick) {
    hp::Button* b = UiKit::Button(parent, name, "shop/buy_button", at, size, std::move(onClick));
    // The label is a child of the button, which lets BuildExtraShots get back to the button
    // through the label's parent. The price starts empty. The offset grows with the width: 15.6
    // units right of the middle on a button 120 wide, 26 on one 200 wide.
    return Label(b->gameObject(), "Price", {size.x * 0.13f, 2}, fontSize, "");
}

// A purple button with the video mark.
hp::Button* VideoButton(GameObject* parent, const std::string& name, Vec2 at, Vec2 size,
                        std::function<void()> onClick) {
    hp::Button* b = UiKit::Button(parent, name, "ui/button/purple", at, size, std::move(onClick));
    // The mark is a square sized from the button's height: 74 gives about 46. It takes no presses
    // itself and leaves them to the button under it.
    UiKit::Image(b->gameObject(), "Video", "ui/icon/video", {0, 4},
                   {size.y * 0.62f, size.y * 0.62f}, 4)
        ->GetComponent<hp::UiRect>()
        ->raycastTarget = false;
    return b;
}

void BuildStore(GameObject* root, CartController* shop) {
    GameObject* panel =
        Panel(root, "StorePopup", "popup/panel_tall", {440, 700}, "ui/ribbon", "Store", 34,
              "BtnStoreClose", Act(shop, [](CartController& c) { c.CloseStorePopup(); }));
    shop->StorePopup = panel;
    AddWallet(panel, "StoreCoins", 0, 260, 170, 52, 24, shop);
    UiKit::Button(panel, "BtnStoreFreeCoins", "ui/icon/plus", {104, 260}, {40, 40},
                    Act(shop, [](CartController& c) { c.OpenFreeCoinPopup(); }));
    // Sized before the loop, which writes by index. A booster without a store row keeps null here,
    // so code that walks ItemPrices must expect nulls.
    shop->ItemPrices.assign(kStockBoosters, nullptr);
    // The store's rows, top down (74 units apart from 190: seven fill the
    // panel); the labels are kept by booster.
    static_assert(kStockBoosters <= 7, "a longer store needs a taller panel or closer rows");
    for (const BoosterKind& info : BoosterKinds::Stock()) {
        if (info.shopRow < 0) continue;
        // Two different numbers are at work: shopRow is the place on the panel, type is the index
        // for price and stock. A booster of type 5 in row 0 stands at the top, yet its price label
        // is ItemPrices[5].
        const int i = info.type;
        // Row 0 is at 190 and row 6 at 190 - 444 = -254, its lower edge at -289, inside the
        // panel's -350. An eighth row would be centred at -328 and end at -363, past the edge.
        const float y = 190.f - 74.f * static_cast<float>(info.shopRow);
        const std::string rowNumber = std::to_string(info.shopRow);
        GameObject* row = UiKit::Image(panel, "Row" + rowNumber, "shop/row", {0, y}, {390, 70}, 2);
        row->GetComponent<hp::UiRect>()->raycastTarget = false;
        UiKit::Image(panel, "Icon" + rowNumber, info.icon, {-150, y}, {52, 52}, 3)
            ->GetComponent<hp::UiRect>()
            ->raycastTarget = false;
        hp::TextRenderer* name =
            UiKit::Text(panel, "Name", {-110, y + 10}, 18, info.title, kBrown);
        name->align = hp::TextAlign::Left;
        name->bold = true;
        hp::TextRenderer* stock =
            UiKit::Text(panel, "Stock", {-110, y - 14}, 15, "x0", kLightBrown);
        stock->align = hp::TextAlign::Left;
        shop->boosterTextCount.counts[static_cast<size_t>(i)] = stock;
        // The click captures i by value, so each button goes on buying its own booster after the
        // loop has ended.
        shop->ItemPrices[static_cast<size_t>(i)] =
            BuyButton(panel, info.buyButton, {120, y}, {120, 50}, 20,
                      Act(shop, [i](CartController& c) { c.BuyItem(i); }));
    }
}

void BuildBuyBooster(GameObject* root, CartController* shop) {
    GameObject* panel =
        Panel(root, "BuyBoosterPopup", "popup/panel_wide", {440, 420}, "ui/ribbon", "", 30,
              "BtnBuyBoosterClose", Act(shop, [](CartController& c) { c.CloseBuyBoosterPopup(); }));
    shop->BuyBoosterPopup = panel;
    // Panel gives its heading the object name "Title" and this search depends on it, so the two
    // must change together. The heading is built empty, like the description and the price below.
    shop->title = panel->FindChild("Title")->GetComponent<hp::TextRenderer>();
    UiKit::Image(panel, "Rays", "popup/win_rays", {0, 80}, {200, 200}, 2);
    // The rainbow is only the picture the popup is built with; the renderer is kept so that the
    // controller can put another in its place.
    shop->icon = UiKit::Image(panel, "Icon", "booster/rainbow", {0, 80}, {110, 110}, 3)
                     ->GetComponent<hp::SpriteRenderer>();
    shop->desc = UiKit::Text(panel, "Desc", {0, -33}, 18, "", kBrown);
    shop->price = BuyButton(panel, "BtnBuyBooster", {0, -136}, {200, 80}, 28,
                            Act(shop, [](CartController& c) { c.BuyBooster(); }));
}

void BuildExtraShots(GameObject* root, CartController* shop) {
    // The close button does not close this offer directly: it calls OpenConfirmPopup, so the "Give
    // up?" question comes in between.
    GameObject* panel =
        Panel(root, "_10ExtraPopup", "popup/panel_wide", {440, 440}, "ui/ribbon", "Out of shots!",
              28, "BtnExtraShotsClose", Act(shop, [](CartController& c) { c.OpenConfirmPopup(); }));
    shop->_10ExtraPopup = panel;
    UiKit::Image(panel, "Picture", "shop/extra_shots", {0, 90}, {220, 150}, 2);
    UiKit::Text(panel, "Offer", {0, -10}, 28, "+10 shots", kBrown)->bold = true;
    // One of the two shows: the video when one is ready, else the coins.
    shop->txtPrice10Extra = BuyButton(panel, "BtnBuyExtraShots", {0, -130}, {180, 74}, 26,
                                      Act(shop, [](CartController& c) { c.BuyItem(_10EXTRA); }));
    // BuyButton returns only the price label, so the button itself is fetched as the label's
    // parent. It has the same place and size as the video button below, so showing both at once
    // would stack them.
    shop->btnBuy = shop->txtPrice10Extra->gameObject()->parent()->GetComponent<hp::Button>();
    shop->btnWatch = VideoButton(panel, "BtnWatchExtraShots", {0, -130}, {180, 74},
                                 Act(shop, [](CartController& c) { c.PlayVideo(); }));
}

void BuildConfirm(GameObject* root, CartController* shop) {
    GameObject* panel = Panel(root, "ConfirmPopup", "popup/panel_wide", {440, 380},
                              "ui/ribbon_blue", "Give up?", 30, "", nullptr);
    shop->ConfirmPopup = panel;
    UiKit::Image(panel, "Picture", "shop/confirm", {0, 66}, {180, 150}, 2);
    UiKit::Text(panel, "Ask", {0, -30}, 20, "The babies still need you!", kBrown);
    // Giving up is wired to CloseConfirmPopup, so that method carries the player's refusal and is
    // not a neutral way to hide the panel. To go back to the level, use KeepGoing.
    UiKit::Button(panel, "BtnGiveUp", "ui/button/red", {-100, -116}, {180, 70},
                    Act(shop, [](CartController& c) { c.CloseConfirmPopup(); }), "Give up");
    UiKit::Button(panel, "BtnKeepGoing", "ui/button/green", {100, -116}, {180, 70},
                    Act(shop, [](CartController& c) { c.KeepGoing(); }), "Keep going");
}

void BuildNotEnough(GameObject* root, CartController* shop) {
    GameObject* panel = Panel(root, "NotEnoughPopup", "popup/panel_wide", {440, 400},
                              "ui/ribbon_blue", "Not enough coins", 26, "BtnNotEnoughClose",
                              Act(shop, [](CartController& c) { c.CloseWarning(); }));
    shop->NotEnoughPopup = panel;
    UiKit::Image(panel, "Picture", "shop/not_enough", {0, 70}, {200, 150}, 2);
    // With a video ready: a video for 15 coins; without: more coins.
    shop->btnWatchNE = VideoButton(panel, "BtnWatchNotEnough", {0, -124}, {220, 80},
                                   Act(shop, [](CartController& c) { c.PlayVideo(); }));
    // The offer text and the coin hang on the video button, not on the panel, so hiding the button
    // hides them too. Their places count from the button: y 80 here is -124 + 80 = -44 on the
    // panel.
    GameObject* watch = shop->btnWatchNE->gameObject();
    UiKit::Text(watch, "Offer", {-16, 80}, 22,
                  "Watch a video for " + std::to_string(CoinManager::VIDEO_REWARD_COINS), kBrown);
    UiKit::Image(watch, "Coin", "ui/coin", {118, 80}, {30, 30}, 4)
        ->GetComponent<hp::UiRect>()
        ->raycastTarget = false;
    // Stands exactly where the video button does, as its alternative. The whole object is kept
    // rather than the Button component, so it can be switched on and off directly.
    shop->noVideoNE =
        UiKit::Button(panel, "BtnNotEnoughFreeCoins", "ui/button/orange", {0, -124}, {220, 80},
                        Act(shop, [](CartController& c) { c.OpenFreeCoinPopup(); }), "More coins")
            ->gameObject();
}

void BuildFreeCoins(GameObject* root, CartController* shop) {
    GameObject* panel = Panel(root, "GetFreeCoinPopup", "popup/panel_wide", {440, 420}, "ui/ribbon",
                              "Free coins", 30, "BtnFreeCoinsClose",
                              Act(shop, [](CartController& c) { c.CloseFreeCoinPopup(); }));
    shop->GetFreeCoinPopup = panel;
    UiKit::Image(panel, "Picture", "shop/coin_pack", {0, 76}, {180, 140}, 2);
    // Three popups call the same PlayVideo, and the call carries nothing to tell them apart. Which
    // reward is due has to come from the controller's own state.
    VideoButton(panel, "BtnWatchFreeCoins", {-100, -110}, {180, 74},
                Act(shop, [](CartController& c) { c.PlayVideo(); }));
    shop->rateApp =
        UiKit::Button(panel, "BtnRateForCoins", "ui/button/orange", {100, -110}, {180, 74},
                        Act(shop, [](CartController& c) { c.GetRewardRateApp(); }), "Rate");
}

}  // namespace

// The number sits 12% of the width right of the plate's middle: 20.4 units on the store's 170,
// 15.6 on the HUD's 130. Without a shop the number joins no list, and the caller has to update it
// through the returned label.
hp::TextRenderer* AddWallet(GameObject* parent, const std::string& name, float x, float y,
                            float width, float height, float fontSize, CartController* shop) {
    UiKit::Image(parent, name, "game/coin_plate", {x, y}, {width, height}, 2)
        ->GetComponent<hp::UiRect>()
        ->raycastTarget = false;
    // The number sits right of the plate's coin.
    hp::TextRenderer* coins =
        Label(parent, name + "Number", {x + width * 0.12f, y + 2}, fontSize, "0");
    coins->sortingOrder = 6;
    if (shop) shop->coinNumbers.push_back(coins);
    return coins;
}

CartController* BuildShop(hp::Scene& scene, ShopMapDialog* map) {
    GameObject* root = UiKit::Canvas(scene, "Shop", kShopLayer);
    // The controller must exist before the builders run: they store pointers in its fields, and
    // Act takes a reference to it for every click.
    auto* shop = root->AddComponent<CartController>();
    shop->levelSelectController = map;
    shop->background = UiKit::Backdrop(root);
    BuildStore(root, shop);
    BuildBuyBooster(root, shop);
    BuildExtraShots(root, shop);
    BuildConfirm(root, shop);
    BuildNotEnough(root, shop);
    BuildFreeCoins(root, shop);
    hp::Scene* shown = &scene;
    // Both callbacks hold a plain pointer to the scene, so they must not be called once the scene
    // is gone. The result of OpenStorePage is dropped because, without an address, it already
    // shows its own notice.
    shop->openStorePage = [shown] { OpenStorePage(*shown); };
    shop->showOffline = [shown] { ShellNotice::Show(*shown, kOffline); };
    return shop;
}

void BuildHudWallet(GameObject* hud, CartController* shop) {
    const GameSceneLayout L;
    const float y = L.hudRowY, h = L.hudRowHeight;
    // Passing the shop puts this number in the same coinNumbers list as the store panel's wallet.
    AddWallet(hud, "HudCoins", 10, y, 130, h, 18, shop);
    hp::Ref<CartController> ref(shop);
    UiKit::Button(hud, "BtnShop", "ui/button/shop", {125, y},
                    {L.hudRoundButton, L.hudRoundButton}, [ref] {
                        // The same guard and order as in Act: test the shop, play the sound, then
                        // act.
                        if (CartController* c = ref.get()) {
                            UiKit::ReleaseSound(c->engine());
                            c->OpenStorePopup();
                        }
                    });
}
