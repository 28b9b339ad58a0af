#pragma once
// A level's board as text, to look at while designing (levelgen --show N).
#include <string>

#include "LevelFile.hpp"

namespace levelgen {

// One line per row, top row first; odd rows are indented by half a cell.
// Colours are B R Y G P K (blue, red, yellow, green, 69, 70), in lower case
// with a baby inside; other kinds have their own marks, listed at the end.
std::string Preview(const LevelFile& file);

}  // namespace levelgen
