#pragma once
// docs/levels/difficulty.png: the bot's win rate per level against the
// curve's band, and the median shots of its wins on a second axis.
#include <filesystem>
#include <string>
#include <vector>

#include "levelcheck/Report.hpp"

namespace levelcheck {

bool DrawDifficultyPlot(const std::vector<LevelRow>& rows, const std::filesystem::path& png,
                        std::string& error);

}  // namespace levelcheck
