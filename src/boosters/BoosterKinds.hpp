/*
 * Keeps the booster data in one constexpr array and answers questions about it, so that counts and
 * the order of rows are settled while compiling. A booster number is used directly as an index
 * into the array, which holds only because InTypeOrder is asserted right after the class. The
 * helpers below the class test the range themselves, while Of replaces a bad number with the first
 * row. The table is static and constant, so references and spans into it stay valid for the whole
 * run.
 */
#pragma once
// The boosters' table: one row per BoosterType, in its order, the stock
// boosters first. The shop, the bar, the play dialog, the lessons and the
// wallet read what a booster is from here and nowhere else; the sizes of
// their lists follow from it.
//
//     const BoosterKind& egg = BoosterKinds::Of(DRAGONEGG);
//     CoinManager::KeepPurchase(prefs, egg.price, egg.stockKey);
#include <array>
#include <cstddef>
#include <span>

#include "boosters/BoosterKind.hpp"
#include "leveldata/Const.hpp"

class BoosterKinds final {
public:
    // There is nothing to construct: the table and its lookups are all static.
    BoosterKinds() = delete;

    // A field that a row leaves out keeps its default from BoosterKind. The last five rows name no
    // `stockKey`, so they hold "none" and are not stock boosters; rows without `freeAtLevel` are
    // never given free. Fields must be named in the order BoosterKind declares them. The size is
    // written out: a row too many does not compile, and a row too few leaves a default one at the
    // end whose type is RAINBOW, which InTypeOrder rejects.
    static constexpr std::array<BoosterKind, 12> kAll = {{
        {.type = RAINBOW,
         .stockKey = "rainbow",
         .price = 20,
         .icon = "booster/rainbow",
         .title = "Rainbow",
         .desc = "Your next bubble turns into a rainbow:\nit pops the colours it touches.",
         .use = BoosterUse::LoadShot,
         .effect = Const::RainbowEffect,
         .levelFlag = Const::suiType_Rainbow,
         .buttonName = "RainbowBubble",
         .shopRow = 0,
         .buyButton = "BtnBuyRainbow",
         .freeAtLevel = 12,
         .promotion = "Promo_Rainbow",
         .lessonSui = "RainbowBubble"},
        {.type = SUPERAIM,
         .stockKey = "superaim",
         .price = 25,
         .icon = "booster/superaim",
         .title = "Super Aim",
         .desc =
             "A long aim line to the end of the level,\nand the bubbles worth hitting stand out.",
         .use = BoosterUse::SuperAim,
         .levelFlag = Const::suiType_SuperAim,
         .buttonName = "SuperAim",
         .shopRow = 1,
         .buyButton = "BtnBuySuperAim",
         .pickButton = "BtnPickSuperAim",
         .freeAtLevel = 13,
         .promotion = "Promo_SuperAim",
         .lessonSui = "PrecisionReticle"},
        {.type = SUPERSWAP,
         .stockKey = "superswap",
         .price = 10,
         .icon = "booster/superswap",
         .title = "Super Swap",
         .desc = "Hold a third bubble to the end of the level\nand swap through all three.",
         .use = BoosterUse::SuperSwap,
         .levelFlag = Const::suiType_SuperSwap,
         .buttonName = "SuperSwap",
         .shopRow = 2,
         .buyButton = "BtnBuySuperSwap",
         .pickButton = "BtnPickSuperSwap",
         .freeAtLevel = 14,
         .promotion = "Promo_SuperSwap",
         .lessonSui = "BubbleQueue"},
        {.type = DRAGONEGG,
         .stockKey = "dragonegg",
         .price = 100,
         .icon = "booster/dragonegg",
         .title = "Dragon Egg",
         .desc = "Your next bubble is a dragon egg:\nfire, water, vine and sun at once.",
         .use = BoosterUse::LoadShot,
         .effect = Const::Combine4_Fire_Water_Sun_Vine,
         .levelFlag = Const::suiType_Dragon,
         .buttonName = "DragonEgg",
         .shopRow = 3,
         .buyButton = "BtnBuyDragonEgg",
         .freeAtLevel = 22,
         .promotion = "Promo_DragonEgg",
         .lessonSui = "DragonBubble"},
        {.type = ANTI_BADBOON,
         .stockKey = "antibadboon",
         .price = 20,
         .icon = "booster/antibadboon",
         .title = "No Badboon",
         .desc = "Clears every badboon from the board.",
         .use = BoosterUse::ClearBubbles,
         .clearsBy = 1,
         .clears = Const::Badboon,
         .levelFlag = Const::suiType_AntiBadboon,
         .buttonName = "AntiBadboon",
         .shopRow = 4,
         .buyButton = "BtnBuyAntiBadboon"},
        {.type = ANTI_DEATH,
         .stockKey = "antideath",
         .price = 20,
         .icon = "booster/antideath",
         .title = "No Death",
         .desc = "Clears every death bubble from the board.",
         .use = BoosterUse::ClearBubbles,
         .clears = Const::Death,
         .levelFlag = Const::suiType_AntiDeath,
         .buttonName = "AntiDeath",
         .shopRow = 5,
         .buyButton = "BtnBuyAntiDeath"},
        {.type = ANTI_LATERNDRAIN,
         .stockKey = "antilaterndrain",
         .price = 20,
         .icon = "booster/antilanterndrain",
         .title = "No Drain",
         .desc = "Clears every lantern drain from the board.",
         .use = BoosterUse::ClearBubbles,
         .clears = Const::LanternDrain,
         .levelFlag = Const::suiType_AntiLanternDrain,
         .buttonName = "AntiLanternDrain",
         .shopRow = 6,
         .buyButton = "BtnBuyAntiLanternDrain"},
        {.type = _10EXTRA,
         .price = 40,
         .soldIn = BoosterSale::OutOfShots,
         .icon = "booster/10extra",
         .title = "10 Extra Shots",
         .desc = "Ten more bubbles to throw.",
         .use = BoosterUse::ExtraShots},
        {.type = LANDTERNFILL_BLUE,
         .price = 15,
         .soldIn = BoosterSale::Offer,
         .icon = "booster/lanternfill_blue",
         .title = "Blue Lantern",
         .desc = "Fills the blue lantern at once.",
         .use = BoosterUse::FillLantern,
         .lantern = 0},
        {.type = LANDTERNFILL_RED,
         .price = 15,
         .soldIn = BoosterSale::Offer,
         .icon = "booster/lanternfill_red",
         .title = "Red Lantern",
         .desc = "Fills the red lantern at once.",
         .use = BoosterUse::FillLantern,
         .lantern = 1},
        {.type = LANDTERNFILL_YELLOW,
         .price = 15,
         .soldIn = BoosterSale::Offer,
         .icon = "booster/lanternfill_yellow",
         .title = "Yellow Lantern",
         .desc = "Fills the yellow lantern at once.",
         .use = BoosterUse::FillLantern,
         .lantern = 2},
        {.type = LANDTERNFILL_GREEN,
         .price = 15,
         .soldIn = BoosterSale::Offer,
         .icon = "booster/lanternfill_green",
         .title = "Green Lantern",
         .desc = "Fills the green lantern at once.",
         .use = BoosterUse::FillLantern,
         .lantern = 3},
    }};

    static constexpr int Count() { return static_cast<int>(kAll.size()); }
    // Counts by stock name and not by position, which gives 7 for this table. Stock() and
    // InTypeOrder rely on those seven being the first rows.
    static constexpr int StockCount() {
        int n = 0;
        for (const BoosterKind& k : kAll) n += k.IsStock() ? 1 : 0;
        return n;
    }
    // Counts the rows that have a pick button on the play dialog: Super Aim and Super Swap, so 2.
    static constexpr int PickCount() {
        int n = 0;
        for (const BoosterKind& k : kAll) n += k.StartsLevel() ? 1 : 0;
        return n;
    }
    // Takes a signed number so that the -1 which GiftOfLevel and FillOf return for "none" is
    // refused as well.
    static constexpr bool Has(int item) { return item >= 0 && item < Count(); }

    // The row of an item; an item out of range reads as the first one.
    static const BoosterKind& Of(int item) {
        // Of(-1) therefore answers the Rainbow row. A caller that has to tell a bad number from a
        // real Rainbow must ask Has first.
        return kAll[static_cast<std::size_t>(Has(item) ? item : 0)];
    }
    // The stock boosters, in the bar's and the store's order.
    static std::span<const BoosterKind> Stock() {
        // A view of the first seven rows, without a copy. It holds exactly the stock boosters only
        // while no other row stands among them.
        return std::span<const BoosterKind>(kAll).first(static_cast<std::size_t>(StockCount()));
    }
    // The booster given free the first time this level is played, or -1.
    static int GiftOfLevel(int level);
    // The lantern fill of a lantern (0 blue .. 3 green), or -1.
    static int FillOf(int lantern);

    // Every row stands at its BoosterType and the stock boosters come first:
    // the bar, the shop and the stocks index their lists by type.
    static constexpr bool InTypeOrder() {
        for (int i = 0; i < Count(); ++i) {
            const BoosterKind& k = kAll[static_cast<std::size_t>(i)];
            // The second test ties being a stock booster to the place in the table. At place 7
            // stands the row for ten extra shots: it has no stock, and 7 is not below
            // StockCount(), so both sides are false and it passes. A stock row placed after it
            // would fail here.
            if (k.type != i || k.IsStock() != (i < StockCount())) return false;
            // A stock booster must name its button on the bar, and a row without stock must not
            // name one.
            if (k.IsStock() != (k.buttonName != nullptr)) return false;
        }
        return true;
    }
};
// Stands after the class because its constexpr functions can be evaluated in a constant expression
// only once the class is complete. A row put in the wrong place stops the build here instead of
// mixing up boosters during play.
static_assert(BoosterKinds::InTypeOrder());

// How many boosters and stock boosters there are; lists by type take these sizes.
constexpr int kBoosterTypes = BoosterKinds::Count();
// Lists of this size are indexed by type directly, since the stock types run from 0 to 6 without a
// gap.
constexpr int kStockBoosters = BoosterKinds::StockCount();

// Tests the range and reads the table itself instead of going through Of, which would turn -1 into
// Rainbow and so call it a stock booster.
constexpr bool IsStockBooster(int item) {
    return BoosterKinds::Has(item) && BoosterKinds::kAll[static_cast<std::size_t>(item)].IsStock();
}
// True for types 8 to 11, the four lantern rows. The range is tested first, so a number outside
// the table gives false and never reaches the array.
constexpr bool IsLanternFill(int item) {
    return BoosterKinds::Has(item) &&
           BoosterKinds::kAll[static_cast<std::size_t>(item)].use == BoosterUse::FillLantern;
}
