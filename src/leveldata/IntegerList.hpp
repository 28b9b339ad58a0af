#pragma once
// One list of int32, the unit of a level's bubble, cannon and random tables:
// a bubble is [grid_x, grid_y, type, sub-type, inner colour]; a cannon slot is
// [range, frequency, colour...]; a random row is [colour...].
#include <utility>
#include <vector>

struct IntegerList final {
    std::vector<int> arrays;

    IntegerList() = default;
    explicit IntegerList(std::vector<int> values) : arrays(std::move(values)) {}
    bool operator==(const IntegerList&) const = default;
};
