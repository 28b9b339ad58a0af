/*
 * Turns every key of a preference store into a checksummed JSON text and back, so progress can be
 * carried between devices as one file. Export writes the text from Write to disk; Import checks
 * and loads a file, then hands its text to Read. Read does all its checks and collects the entries
 * before it touches the store, then replaces the whole content in one transaction. Both directions
 * get the checksum from the same helper, so a change to how it is computed makes files written
 * earlier unreadable.
 */
#include "platform/ProgressFile.hpp"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/PreferenceStore.hpp"

namespace hp {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

// Counted in bytes; a key of exactly this length still passes.
constexpr std::size_t kMaxKeyLength = 128;

ProgressFile::Result Refused(std::string why) {
    return {false, std::move(why)};
}

// The keys the game writes are short names of letters, digits and dashes;
// anything else did not come from a store.
bool IsStoreKey(const std::string& key) {
    if (key.empty() || key.size() > kMaxKeyLength) return false;
    // Unsigned, so that bytes above 127 compare as large values, fall outside the ranges and are
    // refused.
    for (unsigned char ch : key) {
        const bool plain = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                           (ch >= '0' && ch <= '9') || ch == '-' || ch == '_' || ch == '.';
        if (!plain) return false;
    }
    return true;
}

// Gives false for fractions, booleans, strings and whole numbers outside the range of int; `out`
// is then left as it was.
bool AsStoreValue(const Json& value, int& out) {
    // The parser stores non-negative integers as unsigned. They are tested first because reading a
    // huge one as int64 would wrap: 18446744073709551615 would turn into -1 and pass the range
    // check below.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
        out = static_cast<int>(v);
        return true;
    }
    if (!value.is_number_integer()) return false;
    const auto v = value.get<std::int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}

std::string Hex8(std::uint32_t value) {
    // Eight digits and the terminating zero. Leading zeros are kept, so 0x1a gives "0000001a" and
    // the text compares equal on both sides.
    std::array<char, 9> text{};
    std::snprintf(text.data(), text.size(), "%08x", value);
    return text.data();
}

// What the checksum covers: every member but the checksum, compact and in
// key order (the JSON object keeps its keys sorted).
std::string ChecksumOf(Json document) {
    // Works on the by-value copy, so the caller's document keeps its checksum. Since the compact
    // dump is what is hashed, changed indentation or member order in the file does not matter,
    // while an added member does.
    document.erase("checksum");
    return Hex8(ProgressFile::Crc32(document.dump()));
}

}  // namespace

std::uint32_t ProgressFile::Crc32(std::string_view bytes) {
    // Built once, on the first call: each entry is the remainder for one byte value, so the loop
    // below takes a byte per step instead of a bit.
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char ch : bytes) crc = table[(crc ^ ch) & 0xFF] ^ (crc >> 8);
    // The final inversion undoes the starting value for empty input, which gives 0.
    return crc ^ 0xFFFFFFFFu;
}

// Compares part by part as numbers, not as text: "1.10" is newer than "1.9" because 10 > 9. Equal
// versions are not newer, so a file from the same version is accepted.
bool ProgressFile::IsNewer(std::string_view a, std::string_view b) {
    // Missing parts count as 0: "1.2" is "1.2.0".
    auto part = [](std::string_view& rest) {
        long value = 0;
        const std::size_t dot = rest.find('.');
        const std::string_view head = rest.substr(0, dot);
        // A part without leading digits stays 0, and reading stops at the first other character,
        // so "3-beta" counts as 3.
        std::from_chars(head.data(), head.data() + head.size(), value);
        // Cutting the part off the caller's view is what brings the loop below to its end.
        rest = dot == std::string_view::npos ? std::string_view{} : rest.substr(dot + 1);
        return value;
    };
    while (!a.empty() || !b.empty()) {
        const long x = part(a), y = part(b);
        if (x != y) return x > y;
    }
    return false;
}

std::string ProgressFile::Write(const PreferenceStore& store, std::string_view gameVersion) {
    // Made an object explicitly: an empty store then writes {} and not null, which Read would
    // refuse.
    Json keys = Json::object();
    for (const auto& [key, value] : store.Entries()) keys[key] = value;
    Json document = {{"format", kFormatName},
                     {"formatVersion", kFormatVersion},
                     {"gameVersion", gameVersion},
                     {"keys", std::move(keys)}};
    // Must come after all other members are set, since the checksum covers them.
    document["checksum"] = ChecksumOf(document);
    return document.dump(1) + "\n";
}

ProgressFile::Result ProgressFile::Read(std::string_view text, std::string_view gameVersion,
                                        PreferenceStore& store) {
    if (text.size() > kMaxBytes)
        return Refused("This file is too large to be a Hatchpop progress file.");
    // With exceptions switched off, a syntax error comes back as a discarded value, tested next.
    const Json document = Json::parse(text.begin(), text.end(), nullptr, false);
    if (document.is_discarded() || !document.is_object())
        return Refused("This file is damaged or is not a Hatchpop progress file.");
    const auto format = document.find("format");
    if (format == document.end() || *format != kFormatName)
        return Refused("This file is not a Hatchpop progress file.");

    // A newer game is told before the checksum: its file may be sound but
    // say things this game cannot read.
    const auto formatVersion = document.find("formatVersion");
    const auto version = document.find("gameVersion");
    if (formatVersion == document.end() || !formatVersion->is_number_integer() ||
        version == document.end() || !version->is_string())
        return Refused("This progress file is damaged: it does not say which game made it.");
    const std::string madeBy = version->get<std::string>();
    if (formatVersion->get<std::int64_t>() > kFormatVersion || IsNewer(madeBy, gameVersion))
        return Refused("This progress file comes from a newer Hatchpop (" + madeBy +
                       "). Update the game to read it.");

    const auto checksum = document.find("checksum");
    if (checksum == document.end() || !checksum->is_string() ||
        checksum->get<std::string>() != ChecksumOf(document))
        return Refused("This progress file is damaged (its checksum does not match).");
    const auto keys = document.find("keys");
    if (keys == document.end() || !keys->is_object())
        return Refused("This progress file is damaged: it holds no progress.");

    // Entries are gathered here first, so one bad entry refuses the file while the store is still
    // unchanged.
    std::vector<std::pair<std::string, int>> entries;
    entries.reserve(keys->size());
    for (const auto& [key, value] : keys->items()) {
        int v = 0;
        if (!IsStoreKey(key) || !AsStoreValue(value, v))
            return Refused("This progress file is damaged: it holds an entry no game writes.");
        entries.emplace_back(key, v);
    }

    // Checked before the transaction because writes to a read-only store would still change what
    // the running game sees.
    if (store.IsReadOnly())
        return Refused("The progress here can only be read; nothing was changed.");
    PreferenceStore::Transaction replace(store);
    // Keys the file lacks disappear too: loading replaces the progress and does not merge it.
    store.DeleteAll();
    for (const auto& [key, value] : entries) store.SetInt(key, value);
    if (!replace.Commit())
        return Refused(
            "The progress could not be saved on this device; it lasts until the game closes.");
    return {true, "Progress loaded: " + std::to_string(entries.size()) + " entries."};
}

ProgressFile::Result ProgressFile::Export(const PreferenceStore& store,
                                          std::string_view gameVersion, const fs::path& file) {
    const std::string text = Write(store, gameVersion);
    std::error_code ec;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
    // Written beside the target under a longer name ("a.json" becomes "a.json.new"), so a failed
    // write leaves an earlier export intact and the rename stays within one folder.
    fs::path temporary = file;
    temporary += ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        // Pushes buffered bytes out so that a full disk shows in the stream state tested next. A
        // folder that could not be created shows there as well, as the open fails.
        out.flush();
        if (!out) {
            out.close();
            fs::remove(temporary, ec);
            return Refused("Could not write " + file.string() + ".");
        }
    }
    // The stream was closed at the end of the block above, so the complete file takes the target's
    // name.
    fs::rename(temporary, file, ec);
    if (ec) {
        fs::remove(temporary, ec);
        return Refused("Could not write " + file.string() + " (" + ec.message() + ").");
    }
    return {true, "Progress saved to " + file.string()};
}

ProgressFile::Result ProgressFile::Import(const fs::path& file, std::string_view gameVersion,
                                          PreferenceStore& store) {
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    if (!fs::exists(status)) return Refused("No progress file at " + file.string() + ".");
    // Tested before opening, since opening a pipe could wait forever. Links are followed, so a
    // link to a regular file is accepted.
    if (!fs::is_regular_file(status)) return Refused(file.string() + " is not a file.");
    // The size is looked at before reading, to keep a huge file out of memory; Read repeats the
    // limit for text that comes to it directly.
    const std::uintmax_t size = fs::file_size(file, ec);
    if (ec || size > kMaxBytes)
        return Refused("This file is too large to be a Hatchpop progress file.");
    std::ifstream in(file, std::ios::binary);
    if (!in) return Refused("Could not read " + file.string() + ".");
    const std::string text{std::istreambuf_iterator<char>(in), {}};
    return Read(text, gameVersion, store);
}

}  // namespace hp
