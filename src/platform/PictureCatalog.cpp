/*
 * Answers lookups from one map, filled by registration and by the first successful disk read, and
 * remembers failed names so that repeated lookups skip the disk.
 */
#include "platform/PictureCatalog.hpp"

#include <fstream>
#include <iterator>

#include "platform/AssetName.hpp"
#include "platform/Log.hpp"

namespace hp {

void PictureCatalog::Register(std::string name, std::string svgText) {
    // Must precede the next line, which moves the name away.
    missing_.erase(name);
    Picture& p = pictures_[std::move(name)];
    p.svg = std::move(svgText);
    p.id = nextId_++;
}

// Pictures already in the map stay and still win over files in the new folder.
void PictureCatalog::SetArtFolder(std::filesystem::path folder) {
    artFolder_ = std::move(folder);
    missing_.clear();  // what was missing may be in the new folder
}

const PictureCatalog::Picture* PictureCatalog::Find(std::string_view name) {
    if (auto it = pictures_.find(name); it != pictures_.end()) return &it->second;
    // A name refused here is not added to the missing set.
    if (artFolder_.empty() || missing_.find(name) != missing_.end() || !IsSafeAssetName(name))
        return nullptr;
    std::string key(name);
    std::filesystem::path path = artFolder_ / (key + ".svg");
    std::error_code ec;
    std::ifstream in;
    // With an error code given, a failed check yields false instead of throwing.
    if (std::filesystem::is_regular_file(path, ec)) in.open(path, std::ios::binary);
    if (!in.is_open()) {
        missing_.insert(key);
        return nullptr;
    }
    std::string text{std::istreambuf_iterator<char>(in), {}};
    if (in.bad()) {
        Log("Picture file could not be read: " + path.string());
        missing_.insert(key);
        return nullptr;
    }
    Picture& p = pictures_[key];
    p.svg = std::move(text);
    p.id = nextId_++;
    return &p;
}

}  // namespace hp
