#pragma once
// Every kind of booster the shop sells. The seven stock boosters are bought
// into a stock and spent one per tap on the level's booster bar; ten extra
// shots are bought only when a level runs out of them; a lantern fill is
// bought by tapping a lantern that is not full.
enum BoosterType : int {
    RAINBOW = 0,
    SUPERAIM = 1,
    SUPERSWAP = 2,
    DRAGONEGG = 3,
    ANTI_BADBOON = 4,
    ANTI_DEATH = 5,
    ANTI_LATERNDRAIN = 6,
    _10EXTRA = 7,
    LANDTERNFILL_BLUE = 8,
    LANDTERNFILL_RED = 9,
    LANDTERNFILL_YELLOW = 10,
    LANDTERNFILL_GREEN = 11,
};

// The stock boosters are RAINBOW .. ANTI_LATERNDRAIN.
constexpr int kStockBoosters = 7;
constexpr int kBoosterTypes = 12;

constexpr bool IsStockBooster(int item) {
    return item >= RAINBOW && item <= ANTI_LATERNDRAIN;
}
constexpr bool IsLanternFill(int item) {
    return item >= LANDTERNFILL_BLUE && item <= LANDTERNFILL_GREEN;
}
