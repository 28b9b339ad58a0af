#pragma once
// The one rule for a count the game adds to (coins, the win streak, booster
// stocks, scores): it stops at the store's largest value and never goes
// below 0, whatever is added or taken away. A plain `+` would wrap a full
// wallet round to a debt.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace hp {

// The largest count the store keeps (its values are 32-bit).
inline constexpr int kCountMax = std::numeric_limits<int>::max();

// `count` + `change`, held within 0 .. kCountMax. A count already out of
// that range (an old or hand-edited store) is brought back into it.
constexpr int AddCount(int count, int64_t change) {
    const int64_t sum = static_cast<int64_t>(count) +
                        std::clamp<int64_t>(change, -(int64_t{1} << 40), int64_t{1} << 40);
    return static_cast<int>(std::clamp<int64_t>(sum, 0, kCountMax));
}

}  // namespace hp
