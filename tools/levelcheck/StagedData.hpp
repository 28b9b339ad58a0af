#pragma once
// A data folder for one round of runs: the source's files as links, and the
// levels the round tries rewritten with its moves and thresholds.
#include <filesystem>
#include <map>
#include <string>

#include "levelcheck/Thresholds.hpp"

namespace levelcheck {

// The file of a level inside a data folder.
std::filesystem::path LevelPath(const std::filesystem::path& data, int level);

// The values the checker tunes in a level file.
struct TunedValues final {
    int moves = 0;  // "@remainingBubble"
    StarThresholds stars;
};

// Lays out `folder` (which must not exist yet) from `source`, with the
// levels of `tried` given those values. False with `error`.
bool StageData(const std::filesystem::path& source, const std::filesystem::path& folder,
               const std::map<int, TunedValues>& tried, std::string& error);

}  // namespace levelcheck
