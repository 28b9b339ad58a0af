/*
 * Maps a level number to the win rates it may have and a target among them. The number picks a
 * stretch from a table, and its place within its ten decides between the whole band and one half
 * of it.
 */
#include "levelcheck/LevelBand.hpp"

#include <algorithm>
#include <iterator>

namespace levelcheck {

namespace {

struct Stretch final {
    int first, last;
    double low, high;
};

constexpr Stretch kStretches[] = {
    {1, 10, 0.95, 1.00},
    {11, 50, 0.60, 0.95},
    {51, 230, 0.30, 0.85},
};

// Takes the first row that ends at or after the level, so rows must stay in rising order; levels
// past the table use its last row.
const Stretch& StretchOf(int level) {
    for (const Stretch& s : kStretches)
        if (level <= s.last) return s;
    return kStretches[std::size(kStretches) - 1];
}

}  // namespace

SawTooth SawToothOf(int level) {
    if (level % 10 == 0) return SawTooth::Hard;
    if (level % 10 == 1 && level > 1) return SawTooth::Easy;
    return SawTooth::Plain;
}

bool WinBand::Holds(double rate) const {
    // Rates are counts over runs: a hair of tolerance keeps 190/200 in 0.95.
    constexpr double kEps = 1e-9;
    return rate >= low - kEps && rate <= high + kEps;
}

WinBand StretchBand(int level) {
    const Stretch& s = StretchOf(std::max(level, 1));
    return WinBand{s.low, s.high, (s.low + s.high) / 2};
}

WinBand BandForLevel(int level) {
    const Stretch& s = StretchOf(std::max(level, 1));
    const double width = s.high - s.low;
    const double middle = s.low + width / 2;
    switch (SawToothOf(level)) {
        case SawTooth::Hard:
            // Level 20 gets 0.60 to 0.775 with target 0.6875.
            return WinBand{s.low, middle, s.low + width / 4};
        case SawTooth::Easy:
            return WinBand{middle, s.high, s.high - width / 4};
        case SawTooth::Plain:
            break;
    }
    const double along = s.last > s.first ? double(level - s.first) / (s.last - s.first) : 0.0;
    // From 70 % of the way up the band at a stretch's first level to 30 % at its last.
    const double place = 0.7 - 0.4 * std::clamp(along, 0.0, 1.0);
    // Level 1 has place 0.7, so its target is 0.95 + 0.7 * 0.05 = 0.985.
    return WinBand{s.low, s.high, s.low + place * width};
}

}  // namespace levelcheck
