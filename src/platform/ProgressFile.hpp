#pragma once
// The player's progress as a file that moves from one device (or browser)
// to another: a small JSON document with the store's every key and value.
//
//     {"format": "hatchpop-progress", "formatVersion": 1, "gameVersion": "0.1",
//      "keys": {"LevelStar-1": 3, "coin": 120, ...}, "checksum": "9a3f01c2"}
//
// The checksum is the CRC-32 of the document's own content (the members
// other than "checksum", written out compactly with their keys in order), so
// a file cut short, edited by hand or mangled on its way is told apart from
// one the game wrote, whatever whitespace it gained.
//
// Reading takes all or nothing: a file that is damaged, made by a newer
// game, or holds a key or value the store cannot hold is refused whole with
// a message, and the store is left as it was. An accepted file replaces the
// store's whole content in one transaction, so a kill halfway leaves the old
// progress, never a mix.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace hp {

class PreferenceStore;

class ProgressFile final {
public:
    static constexpr int kFormatVersion = 1;
    static constexpr std::string_view kFormatName = "hatchpop-progress";
    // Larger than any real store by far; a bigger file is not ours.
    static constexpr std::uintmax_t kMaxBytes = 1 << 20;
    // The name an exported file is given.
    static constexpr std::string_view kFileName = "hatchpop-progress.json";

    struct Result {
        bool ok = false;
        std::string message;  // what the player is told, success or not
    };

    // The document of the store's content, made by a game of `gameVersion`.
    static std::string Write(const PreferenceStore& store, std::string_view gameVersion);
    // Checks `text` whole, then replaces the store's content with it.
    static Result Read(std::string_view text, std::string_view gameVersion, PreferenceStore& store);

    // Writes the document to `file` (a copy beside it first, then renamed
    // over it: a full disk never leaves half a file).
    static Result Export(const PreferenceStore& store, std::string_view gameVersion,
                         const std::filesystem::path& file);
    static Result Import(const std::filesystem::path& file, std::string_view gameVersion,
                         PreferenceStore& store);

    // CRC-32 (the common polynomial, as zip and PNG use) of `bytes`.
    static std::uint32_t Crc32(std::string_view bytes);
    // True when version a ("1.2.3") is newer than b; parts compared as numbers.
    static bool IsNewer(std::string_view a, std::string_view b);
};

}  // namespace hp
