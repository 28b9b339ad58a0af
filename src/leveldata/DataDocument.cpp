#include "leveldata/DataDocument.hpp"

#include <system_error>

#include "leveldata/JsonFields.hpp"
#include "leveldata/LevelBounds.hpp"

namespace leveldata {

namespace fs = std::filesystem;

std::string ReadDataFile(const fs::path& path, simdjson::padded_string& json, bool& missing) {
    missing = false;
    std::error_code ec;
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) {
        missing = true;
        return "file does not exist";
    }
    // A folder, a pipe or a device: reading one could block or never end.
    if (!fs::is_regular_file(status)) return "is not a plain file";
    const uintmax_t size = fs::file_size(path, ec);
    if (!ec && size > kMaxFileBytes)
        return "is " + std::to_string(size) + " bytes, more than the " +
               std::to_string(kMaxFileBytes) + " a data file may have";
    if (auto e = simdjson::padded_string::load(path.string()).get(json))
        return std::string("cannot be read: ") + simdjson::error_message(e);
    if (json.size() > kMaxFileBytes)  // it grew since it was looked at
        return "is more than the " + std::to_string(kMaxFileBytes) + " bytes a data file may have";
    return {};
}

std::string ParseDataDocument(simdjson::dom::parser& parser, simdjson::padded_string& json,
                              simdjson::dom::object& root) {
    const std::string_view text(json.data(), json.size());
    if (text.starts_with("\xef\xbb\xbf")) {
        // Editors on some systems put one in front; blanks keep the
        // positions of later faults those of the file.
        json.data()[0] = json.data()[1] = json.data()[2] = ' ';
    } else if (text.starts_with("\xff\xfe") || text.starts_with("\xfe\xff") ||
               text.starts_with(std::string_view("\0\0\xfe\xff", 4))) {
        return "is UTF-16 or UTF-32 (it starts with a byte-order mark); data files are UTF-8";
    }
    simdjson::dom::element doc;
    if (auto e = parser.parse(json).get(doc)) return DescribeParseError(json, e);
    if (doc.get_object().get(root) != simdjson::SUCCESS)
        return "expected an object at the top of the document";
    return CheckKeysOnce(root, KeyPlace{"", -1});
}

}  // namespace leveldata
