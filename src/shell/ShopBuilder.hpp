#pragma once
// The shop's six popups built for a screen (the game screen, the level map)
// on a canvas of their own above the screen's popups, wired to the screen's
// CartController; and the game screen's wallet on its HUD with the shop
// button. Every button has a stable name (for presses by name):
//
//   store          BtnStoreClose, BtnStoreFreeCoins, BtnBuyRainbow, BtnBuySuperAim,
//                  BtnBuySuperSwap, BtnBuyDragonEgg, BtnBuyAntiBadboon,
//                  BtnBuyAntiDeath, BtnBuyAntiLanternDrain
//   buy-booster    BtnBuyBooster, BtnBuyBoosterClose
//   extra shots    BtnBuyExtraShots, BtnWatchExtraShots, BtnExtraShotsClose
//   confirm        BtnGiveUp, BtnKeepGoing
//   not enough     BtnWatchNotEnough, BtnNotEnoughFreeCoins, BtnNotEnoughClose
//   free coins     BtnWatchFreeCoins, BtnRateForCoins, BtnFreeCoinsClose
//   HUD            BtnShop
#include <string>

namespace hp {
class GameObject;
class Scene;
class TextRenderer;
}  // namespace hp

class CartController;
class ShopMapDialog;

// The shop of `scene`: its popups hidden, its backdrop hidden. `map` is the
// level map's play dialog when the shop opens on the map.
CartController* BuildShop(hp::Scene& scene, ShopMapDialog* map = nullptr);

// The game screen's wallet and shop button on a HUD canvas.
void BuildHudWallet(hp::GameObject* hud, CartController* shop);

// A wallet's look: the coin plate (a coin at its left) and the number; the
// number's text joins the shop's wallet texts.
hp::TextRenderer* AddWallet(hp::GameObject* parent, const std::string& name, float x, float y,
                            float width, float height, float fontSize, CartController* shop);
