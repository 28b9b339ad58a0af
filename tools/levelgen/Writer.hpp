#pragma once
// The level files and the tutorial list as the game reads them: every key
// present, every scalar a JSON string, keys in a fixed order, so that the
// same content always gives the same bytes.
#include <string>
#include <vector>

#include "LevelFile.hpp"
#include "Tutorials.hpp"

namespace levelgen {

// "levels/json/Level_W_I.json": world ceil(n / 10), index n mod 10 (10 for
// multiples of ten).
std::string LevelFilePath(int level);
constexpr const char* kTutorialFilePath = "TutorialList.json";

std::string LevelJson(const LevelFile& file);
std::string TutorialListJson(const std::vector<Lesson>& lessons);

}  // namespace levelgen
