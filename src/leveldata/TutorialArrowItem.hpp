#pragma once
// One arrow of a tutorial hint ("TutorialArrow" of the tutorial list file).
#include <string>

#include "leveldata/Direction.hpp"

struct TutorialArrowItem final {
    std::string hudAnchor;                // "@HUDAnchor"
    std::string hudSUIButtonOverride;     // "@HUDSUIButtonOverride"
    Direction direction = Direction::up;  // "@direction"
    float xloc = 0;                       // "@xloc"
    float yloc = 0;                       // "@yloc"

    bool operator==(const TutorialArrowItem&) const = default;
};
