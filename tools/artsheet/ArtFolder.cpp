/*
 * Turns the SVG files under a folder into sorted names and a name back into its file path.
 * PicturePath puts back the ending that ListPictures takes off.
 */
#include "artsheet/ArtFolder.hpp"

#include <algorithm>

namespace artsheet {

std::vector<std::string> ListPictures(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // An error while opening or advancing ends the walk, leaving the names found so far.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file() || it->path().extension() != ".svg") continue;
        std::filesystem::path relative = std::filesystem::relative(it->path(), folder);
        relative.replace_extension();
        names.push_back(relative.generic_string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::filesystem::path PicturePath(const std::filesystem::path& folder, const std::string& name) {
    return folder / (name + ".svg");
}

}  // namespace artsheet
