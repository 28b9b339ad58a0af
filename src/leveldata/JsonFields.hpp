#pragma once
// Reading the level and tutorial documents through simdjson's DOM with its
// error-code API only (no exceptions). Every scalar of these files is a JSON
// string holding the text to parse; each getter returns the fault as text
// ("" when the value was read), naming the key and the bad text. Paths of
// keys are only built when something is wrong, so the happy path allocates
// nothing for messages.
#include <simdjson.h>

#include <string>
#include <string_view>
#include <vector>

namespace leveldata {

// Where an object sits in its document: prefix "Level.Bubble" with index 3 is
// "Level.Bubble[3]"; index -1 means the prefix itself.
struct KeyPlace final {
    std::string_view prefix;
    int index = -1;

    std::string Self() const;
    std::string Path(std::string_view key) const;  // "Level.Bubble[3].@grid_x"
};

// The range a number must lie in and what it means, for the message.
template <class T>
struct Bounds final {
    T min;
    T max;
    std::string_view meaning;  // "the rows a level may have"
};

std::string GetText(const simdjson::dom::object& obj, const KeyPlace& place, std::string_view key,
                    std::string_view& out);
std::string GetInt(const simdjson::dom::object& obj, const KeyPlace& place, std::string_view key,
                   int& out);
std::string GetFloat(const simdjson::dom::object& obj, const KeyPlace& place, std::string_view key,
                     float& out);
std::string GetBool(const simdjson::dom::object& obj, const KeyPlace& place, std::string_view key,
                    bool& out);
// A number that must also lie within `bounds`.
std::string GetIntIn(const simdjson::dom::object& obj, const KeyPlace& place, std::string_view key,
                     const Bounds<int>& bounds, int& out);
std::string GetFloatIn(const simdjson::dom::object& obj, const KeyPlace& place,
                       std::string_view key, const Bounds<float>& bounds, float& out);
// The message for a number outside its bounds (also for numbers inside lists).
std::string OutOfRange(std::string_view keyPath, std::string_view text, std::string_view range,
                       std::string_view meaning);
// The first key that appears more than once in `obj`, as a fault: a reader
// would silently take one of the two.
std::string CheckKeysOnce(const simdjson::dom::object& obj, const KeyPlace& place);
// The object under `key`.
std::string GetObject(const simdjson::dom::object& obj, const KeyPlace& place, std::string_view key,
                      simdjson::dom::object& out);
// The objects under `key`: one object or a list of objects (files converted
// from XML write a single child as an object). A missing key gives no objects
// when `optional`, else a fault.
std::string GetObjects(const simdjson::dom::object& obj, const KeyPlace& place,
                       std::string_view key, bool optional,
                       std::vector<simdjson::dom::object>& out);

// For a document that does not parse: simdjson's reason and, when it can be
// found, the line, column and byte offset of the fault. simdjson 3.0's DOM
// gives no position, so its on-demand parser walks the document again: a
// value that does not read is reported "at" its start; a structural fault
// "near" the first character after the last value that read fine. Faults
// found before any value (bad UTF-8, an unclosed string) have no position.
std::string DescribeParseError(const simdjson::padded_string& json, simdjson::error_code error);

}  // namespace leveldata
