#pragma once
// The store's stock labels, one per stock booster, in BoosterType order
// (rainbow, super aim, super swap, dragon egg, anti-badboon, anti-death,
// anti-lantern-drain). The shop writes the stocks into them; a missing
// label is skipped.
#include <array>

#include "boosters/BoosterKinds.hpp"

namespace hp {
class TextRenderer;
}

struct BoosterTextCount final {
    std::array<hp::TextRenderer*, kStockBoosters> counts{};
};
