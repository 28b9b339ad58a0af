#pragma once
// Everything one level file says, before it is written as text.
#include <array>
#include <string>
#include <vector>

#include "Specials.hpp"

namespace levelgen {

struct BubbleEntry final {
    int x = 0, y = 0, type = 0, sub = 0, inner = -1;
};

struct LevelFile final {
    int level = 0;
    std::array<int, 3> stars{};  // score for one, two and three stars
    int moves = 0;               // the game adds 10
    std::string gift;
    LevelExtras extras;
    std::vector<int> suiTypes;
    // Lantern steps per feeding shot, in hundredths; 0 = no such lantern.
    int bombFill = 0;   // red
    int horzFill = 0;   // blue
    int snakeFill = 0;  // green
    int fireFill = 0;   // yellow
    int forcedFirst = 0, forcedSecond = 0;
    std::vector<BubbleEntry> bubbles;  // top row first, each row left to right
};

}  // namespace levelgen
