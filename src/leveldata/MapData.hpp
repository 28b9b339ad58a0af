#pragma once
// One level as read from its level file. A plain record: all
// fields zero or empty until the loader fills them. The board keeps a
// reference to the current level's entry and appends to its normalList while
// it replaces random placeholders.
#include <array>
#include <string>
#include <vector>

#include "leveldata/IntegerList.hpp"

struct MapData final {
    std::array<int, 3> targets{};  // score for one, two, three stars ("@star1".."@star3")
    int moves = 0;                 // "@remainingBubble"; a level starts with moves + 10 shots
    int mapSizeY = 0;              // largest "@grid_y" of the level's bubbles
    float bombFill = 0;            // lantern fill rates
    float horzFill = 0;
    float snakeFill = 0;
    float fireFill = 0;
    int forcedFirstBubble = 0;  // colours of the first two shooter bubbles
    int forcedSecondBubble = 0;
    int target = 0;  // bubbles with sub-type 51 (trapped babies)

    std::vector<IntegerList>
        bubbleData;                  // [grid_x, grid_y, type, sub-type, inner colour], file order
    std::vector<IntegerList> canon;  // six slots: [range, frequency, colour...]
    std::vector<IntegerList> randomlist;  // one row per placeholder (Const::RandomListIndex)
    std::vector<int> normalList;          // normal colours of the level, first appearance first
    std::vector<int> suiTypes;            // booster codes offered

    std::string gift;  // "@giftBubbleDatabase", parsed by the gift process
    std::string cannonRange;
    std::string cannonFreq;
    std::string cannonPinkChance;
    std::string cannonPurpleChance;
    std::string cannonGreenChance;
    std::string cannonYellowChance;
    std::string cannonBlueChance;
    std::string cannonRedChance;
    std::string randomRedChance;
    std::string randomBlueChance;
    std::string randomGreenChance;
    std::string randomYellowChance;
    std::string randomPurpleChance;
    std::string randomPinkChance;

    bool operator==(const MapData&) const = default;
};
