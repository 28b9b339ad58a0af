#pragma once
// A grid cell as two int32 (column x, level row y); the cannon's neighbour
// search works in these.

struct V2 final {
    int x = 0;
    int y = 0;

    constexpr V2() = default;
    constexpr V2(int rx, int ry) : x(rx), y(ry) {}
    constexpr bool operator==(const V2&) const = default;
};
