#pragma once
// What must hold whatever the input: a refusal is a clear message (the
// file's name first, valid UTF-8, no control character, not longer than a
// few lines), and whatever is accepted lies within every bound the loader
// states. A breach stops the fuzzer with the reason, as a crash would.
#include <string_view>
#include <vector>

#include "leveldata/LoadResult.hpp"
#include "leveldata/MapData.hpp"
#include "leveldata/TutorialItem.hpp"

namespace fuzzcheck {

void Require(bool ok, const char* what);
void CheckRefusal(const LoadResult& r, std::string_view file);
void CheckLevel(const MapData& d);
void CheckTutorials(const std::vector<TutorialItem>& items);

}  // namespace fuzzcheck
