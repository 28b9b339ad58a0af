#pragma once
// Everything the game decides about one booster: how it is kept, sold,
// shown and used, and the lesson that introduces it. The boosters' table
// (BoosterKinds) holds one of these per BoosterType.
#include <string_view>

#include "boosters/BoosterType.hpp"

// Where the shop sells an item.
enum class BoosterSale {
    Store,       // a row of the store (and the buy popup, when the play dialog offers it)
    OutOfShots,  // the out-of-shots popup only
    Offer,       // the buy popup only, when the game offers it (a lantern that is not full)
};

// What the item does once it is spent (stock boosters, from the bar) or
// bought (the others).
enum class BoosterUse {
    LoadShot,      // the loaded bubble takes `effect`
    SuperAim,      // the long aim guide and the board tinted, to the end of the run
    SuperSwap,     // a third bubble in the shooter, to the end of the run
    ClearBubbles,  // every `clears` bubble of the board turns clear; one such per run
    ExtraShots,    // more bubbles to throw
    FillLantern,   // the lantern `lantern` fills at once
};

struct BoosterKind final {
    BoosterType type = RAINBOW;
    // The name of its stock in the player's store; kNoStock for an item
    // bought without one. Saved games hold these names: never change them.
    const char* stockKey = kNoStock;
    int price = 0;  // coins
    BoosterSale soldIn = BoosterSale::Store;
    const char* icon = "";   // the picture of the store, the bar, the dialog and the popup
    const char* title = "";  // the store row's and the buy popup's name
    const char* desc = "";   // the buy popup's text, in short lines

    BoosterUse use = BoosterUse::LoadShot;
    int effect = 0;    // LoadShot: the shot's effect id
    int clearsBy = 0;  // ClearBubbles: 1 to find `clears` as a figure, 0 as a bubble id
    int clears = 0;    // ClearBubbles: the bubble cleared
    int lantern = -1;  // FillLantern: 0 blue, 1 red, 2 yellow, 3 green

    // The level's bar, for stock boosters: the value in a level's suiTypes
    // that offers it and the button's object name. The bar shows its
    // buttons in the table's order, taking its places one by one.
    int levelFlag = -1;
    const char* buttonName = nullptr;
    // The store: the row, top down, and the name of its buy button; -1 when
    // the store does not list it.
    int shopRow = -1;
    const char* buyButton = nullptr;
    // Picked on the map's play dialog to start the level with it on.
    const char* pickButton = nullptr;
    // Introduced on this level (0: never): its first play gives one free,
    // once, marked under `promotion`, and the lesson there points at its
    // button. A lesson whose `sui` is `lessonSui` gives it free as well.
    int freeAtLevel = 0;
    const char* promotion = nullptr;
    const char* lessonSui = nullptr;

    // The store's name for "no stock".
    static constexpr const char* kNoStock = "none";

    // A stock booster: bought into a stock, spent one per tap on the bar.
    constexpr bool IsStock() const { return std::string_view(stockKey) != kNoStock; }
    constexpr bool StartsLevel() const { return pickButton != nullptr; }
};
