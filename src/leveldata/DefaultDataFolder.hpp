#pragma once
// The level data folder when none is set: <exe dir>/../share/hatchpop/mapdata
// if it exists (an installed game), else the source tree's assets/mapdata
// (HATCHPOP_SOURCE_ASSETS, a run from the build tree) if it exists, else the
// relative "assets/mapdata".
#include <filesystem>

std::filesystem::path DefaultDataFolder();
