#pragma once
// Where a tutorial arrow points ("@direction" of a tutorial arrow).
#include <cstdint>

enum class Direction : int32_t {
    up = 0,
    down = 1,
    left = 2,
    right = 3,
};
