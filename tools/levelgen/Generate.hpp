#pragma once
// The whole run: every level and the tutorial list, as file texts.
#include <cstdint>
#include <string>
#include <vector>

namespace levelgen {

struct GeneratedFile final {
    std::string path;  // relative to the data folder
    std::string text;
};

struct Generation final {
    std::vector<GeneratedFile> files;
    std::vector<std::string> report;    // one line per level
    std::vector<std::string> previews;  // each level's board as text
    std::string summary;
};

// False with `error` set when some level cannot be made, or some special
// kind ends up in fewer than eight levels.
bool GenerateAll(uint64_t seed, Generation& out, std::string& error);

}  // namespace levelgen
