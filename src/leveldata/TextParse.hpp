#pragma once
// Text of the level and tutorial files to values, without any locale: the
// decimal separator is always the point. Each returns nothing when the whole
// text is not a value of its kind.
#include <optional>
#include <string_view>
#include <vector>

namespace leveldata {

// A whole decimal int32 with an optional leading '-': no '+', no spaces.
std::optional<int> ParseInt(std::string_view text);
// A finite float in fixed or scientific form ("0.5", "-2", "1e-3").
std::optional<float> ParseFloat(std::string_view text);
// "true" or "false" in any letter case.
std::optional<bool> ParseBool(std::string_view text);
// A switch of the cannon and random colour lists: only "0" is off.
constexpr bool IsSwitchOn(std::string_view element) {
    return element != "0";
}
// Splits at every `separator`, keeping empty elements ("" gives one empty
// element). The views point into `text`.
void Split(std::string_view text, char separator, std::vector<std::string_view>& out);
inline void SplitAtCommas(std::string_view text, std::vector<std::string_view>& out) {
    Split(text, ',', out);
}

}  // namespace leveldata
