/*
 * Reads the text form of a scripted tap and takes it whole or not at all.
 */
#include "app/AppOptions.hpp"

#include <cmath>
#include <cstdio>

namespace hp {

std::optional<ScriptedTap> ScriptedTap::Parse(const std::string& text) {
    float x = 0, y = 0;
    double seconds = 0;
    int used = 0;
    if (std::sscanf(text.c_str(), "%f,%f@%lf%n", &x, &y, &seconds, &used) != 3 ||
        used != static_cast<int>(text.size()) || !std::isfinite(x) || !std::isfinite(y) ||
        !std::isfinite(seconds) || seconds < 0)
        return std::nullopt;
    return ScriptedTap{{x, y}, seconds};
}

}  // namespace hp
