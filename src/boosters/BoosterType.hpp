#pragma once
// Every kind of booster the shop sells. The seven stock boosters are bought
// into a stock and spent one per tap on the level's booster bar; ten extra
// shots are bought only when a level runs out of them; a lantern fill is
// bought by tapping a lantern that is not full. What each one is stands in
// its row of BoosterKinds.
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
