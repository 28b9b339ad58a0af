#pragma once
// docs/levels/difficulty.png: the tuned profile's win rate per level
// against the curve's band, the compared profile's beside it, and the
// median shots of both profiles' wins (with the most a level may ask) on a
// second axis.
#include <filesystem>
#include <string>
#include <vector>

#include "levelcheck/Report.hpp"

namespace levelcheck {

bool DrawDifficultyPlot(const std::vector<LevelRow>& rows, const ReportProfiles& profiles,
                        const std::filesystem::path& png, std::string& error);

}  // namespace levelcheck
