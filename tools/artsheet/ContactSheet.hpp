#pragma once
// A contact sheet of an art folder: every picture in a labelled cell on a
// checkerboard (so white and see-through parts show), grouped under a
// heading per top folder, each drawn at its own aspect.
#include <filesystem>
#include <string>
#include <vector>

namespace artsheet {

struct SheetOptions {
    int columns = 10;
    int cell = 150;    // the picture area of a cell, pixels square
    std::string only;  // draw only names that start with this
};

struct SheetResult {
    int drawn = 0;
    std::vector<std::string> problems;  // "name: why" for each picture that failed
};

SheetResult MakeContactSheet(const std::filesystem::path& artFolder,
                             const std::filesystem::path& png, const SheetOptions& options);

}  // namespace artsheet
