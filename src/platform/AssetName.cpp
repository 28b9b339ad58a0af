/*
 * Checks a slash-separated name in two passes: its characters first, then each part between
 * slashes.
 */
#include "platform/AssetName.hpp"

namespace hp {

bool IsSafeAssetName(std::string_view name) {
    if (name.empty() || name.front() == '/') return false;
    for (char c : name)
        if (c == '\\' || static_cast<unsigned char>(c) < 0x20) return false;
    size_t start = 0;
    // With <=, a trailing slash still yields an empty last part: "a/" reaches start 2 at size 2
    // and is refused.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace hp
