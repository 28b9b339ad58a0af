#pragma once
// Reading a level or tutorial file into a parsed JSON document, with every
// fault as text for the loader's message: a file that is missing, is not a
// plain file, is too large, is not UTF-8, does not parse, or whose top-level
// object repeats a key.
#include <simdjson.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace leveldata {

// Reads the whole file into `json`; "" when read. `missing` tells a file
// that does not exist from one that cannot be used.
std::string ReadDataFile(const std::filesystem::path& path, simdjson::padded_string& json,
                         bool& missing);

// Parses `json` (a UTF-8 byte-order mark is skipped) and takes its
// top-level object; "" when done. `root` lives as long as `parser` and `json`.
std::string ParseDataDocument(simdjson::dom::parser& parser, simdjson::padded_string& json,
                              simdjson::dom::object& root);

}  // namespace leveldata
