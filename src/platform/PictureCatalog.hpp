#pragma once
// The game's pictures by name: SVG documents registered in code, or read on
// first use from <art folder>/<name>.svg (a name may hold folders, "BG/1").
// Every registration gets a new id, so a renderer's cache can tell a
// replaced picture from the one it rasterized before. Knows nothing of how
// pictures are drawn.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace hp {

class PictureCatalog final {
public:
    struct Picture {
        std::string svg;
        uint64_t id = 0;
    };

    // Adds or replaces a picture.
    void Register(std::string name, std::string svgText);
    // The picture of a name: registered, or read from the art folder once;
    // nullptr when there is none. The pointer stays valid until the name
    // is registered again.
    const Picture* Find(std::string_view name);
    bool Has(std::string_view name) { return Find(name) != nullptr; }

    void SetArtFolder(std::filesystem::path folder);
    const std::filesystem::path& artFolder() const { return artFolder_; }

private:
    // Looked up by a view of the name: a draw asks every frame, unallocated.
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    using Names = std::equal_to<>;
    std::unordered_map<std::string, Picture, NameHash, Names> pictures_;
    std::unordered_set<std::string, NameHash, Names> missing_;  // looked for in the folder, not there
    std::filesystem::path artFolder_;
    uint64_t nextId_ = 1;
};

}  // namespace hp
