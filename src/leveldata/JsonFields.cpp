/*
 * Looks up one key at a time in a parsed JSON object and turns its string into a number, a switch
 * or a view, handing back fault text that is empty on success. The scalar getters are layered:
 * GetField finds the key, GetText insists on a string, and the typed getters parse that text and
 * may compare it with bounds. A caller therefore has to test the returned text before using the
 * output. CheckKeysOnce belongs before the getters, which cannot notice a repeated key.
 * DescribeParseError serves the case where there is no object to read: it walks the raw text a
 * second time to find a position.
 */
#include "leveldata/JsonFields.hpp"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <utility>

#include "leveldata/SafeText.hpp"
#include "leveldata/TextParse.hpp"
#include "platform/NumberText.hpp"

namespace leveldata {

using simdjson::dom::element;
using simdjson::dom::element_type;
using simdjson::dom::object;

// The prefix is only a view, so the string behind it must outlive the KeyPlace.
std::string KeyPlace::Self() const {
    std::string path(prefix);
    if (index >= 0) {
        path += '[';
        path += std::to_string(index);
        path += ']';
    }
    return path;
}

std::string KeyPlace::Path(std::string_view key) const {
    std::string path = Self();
    // The top-level object has an empty prefix and index -1, so its keys come out as "Level" and
    // not ".Level".
    if (!path.empty()) path += '.';
    path += key;
    return path;
}

namespace {

// The three number types share one phrase, since the difference between them means nothing to
// someone editing a data file.
std::string_view TypeName(element_type type) {
    switch (type) {
        case element_type::ARRAY:
            return "a list";
        case element_type::OBJECT:
            return "an object";
        case element_type::INT64:
        case element_type::UINT64:
        case element_type::DOUBLE:
            return "a number";
        case element_type::STRING:
            return "a string";
        case element_type::BOOL:
            return "a boolean";
        case element_type::NULL_VALUE:
            return "null";
    }
    return "an unknown value";
}

std::string Missing(const KeyPlace& place, std::string_view key) {
    return "missing key \"" + place.Path(key) + "\"";
}

// Reads the type of the element that was found, so it may be called only after the lookup itself
// succeeded.
std::string WrongType(const KeyPlace& place, std::string_view key, std::string_view expected,
                      element found) {
    return "key \"" + place.Path(key) + "\": expected " + std::string(expected) + ", found " +
           std::string(TypeName(found.type()));
}

// The key comes from the calling code and is put in as it stands; the text comes from the data
// file and goes through Quote.
std::string Malformed(const KeyPlace& place, std::string_view key, std::string_view kind,
                      std::string_view text) {
    return "key \"" + place.Path(key) + "\": malformed " + std::string(kind) + " " + Quote(text);
}

// A lookup error of any kind is reported as a missing key. The element must not be used unless the
// result is empty.
std::string GetField(const object& obj, const KeyPlace& place, std::string_view key, element& out) {
    if (obj.at_key(key).get(out) != simdjson::SUCCESS) return Missing(place, key);
    return {};
}

}  // namespace

// The view points into the parser's own storage and is not a copy, so it must not outlive the
// parsed document. A bare 5 where "5" belongs is refused here as "expected a string, found a
// number", before a typed getter tries to parse it.
std::string GetText(const object& obj, const KeyPlace& place, std::string_view key,
                    std::string_view& out) {
    element value;
    if (auto fault = GetField(obj, place, key, value); !fault.empty()) return fault;
    if (value.get_string().get(out) != simdjson::SUCCESS)
        return WrongType(place, key, "a string", value);
    return {};
}

// The output is written only after the text has parsed, so on a fault the caller's value stays as
// it was. The other typed getters keep the same rule.
std::string GetInt(const object& obj, const KeyPlace& place, std::string_view key, int& out) {
    std::string_view text;
    if (auto fault = GetText(obj, place, key, text); !fault.empty()) return fault;
    std::optional<int> value = ParseInt(text);
    if (!value) return Malformed(place, key, "integer", text);
    out = *value;
    return {};
}

std::string GetFloat(const object& obj, const KeyPlace& place, std::string_view key, float& out) {
    std::string_view text;
    if (auto fault = GetText(obj, place, key, text); !fault.empty()) return fault;
    std::optional<float> value = ParseFloat(text);
    if (!value) return Malformed(place, key, "number", text);
    out = *value;
    return {};
}

std::string GetBool(const object& obj, const KeyPlace& place, std::string_view key, bool& out) {
    std::string_view text;
    if (auto fault = GetText(obj, place, key, text); !fault.empty()) return fault;
    std::optional<bool> value = ParseBool(text);
    if (!value) return Malformed(place, key, "boolean", text);
    out = *value;
    return {};
}

namespace {

std::string FloatText(float v) {
    return hp::TextOfNumber(v);
}

}  // namespace

std::string OutOfRange(std::string_view keyPath, std::string_view text, std::string_view range,
                       std::string_view meaning) {
    std::string fault = "key \"" + std::string(keyPath) + "\": " + Quote(text) +
                        " is out of range: " + std::string(range);
    if (!meaning.empty()) fault += " (" + std::string(meaning) + ")";
    return fault;
}

// Repeats the steps of GetInt because the range message needs the original text, which GetInt does
// not hand back. Both ends are allowed: with bounds 0 to 11, 11 is stored, while 12 gives "is out
// of range: 0 to 11" followed by the meaning.
std::string GetIntIn(const object& obj, const KeyPlace& place, std::string_view key,
                     const Bounds<int>& bounds, int& out) {
    std::string_view text;
    if (auto fault = GetText(obj, place, key, text); !fault.empty()) return fault;
    std::optional<int> value = ParseInt(text);
    if (!value) return Malformed(place, key, "integer", text);
    if (*value < bounds.min || *value > bounds.max)
        return OutOfRange(place.Path(key), text,
                          std::to_string(bounds.min) + " to " + std::to_string(bounds.max),
                          bounds.meaning);
    out = *value;
    return {};
}

std::string GetFloatIn(const object& obj, const KeyPlace& place, std::string_view key,
                       const Bounds<float>& bounds, float& out) {
    std::string_view text;
    if (auto fault = GetText(obj, place, key, text); !fault.empty()) return fault;
    std::optional<float> value = ParseFloat(text);
    if (!value) return Malformed(place, key, "number", text);
    // Written as "not inside" because every comparison with NaN is false: a NaN is refused here,
    // where a test for below or above would let it through.
    if (!(*value >= bounds.min && *value <= bounds.max))
        return OutOfRange(place.Path(key), text,
                          FloatText(bounds.min) + " to " + FloatText(bounds.max), bounds.meaning);
    out = *value;
    return {};
}

// Looks at the direct keys of this object only; a nested object needs its own call. With several
// repeated keys, a small object reports the first repeat in file order and a large one the first
// in sorted order.
std::string CheckKeysOnce(const object& obj, const KeyPlace& place) {
    auto twice = [&](std::string_view key) {
        return "key " + Quote(place.Path(key)) + " appears more than once";
    };
    // A bubble has five keys and there are thousands of bubbles: small
    // objects are compared pair by pair, without allocating.
    constexpr size_t kSmall = 32;
    if (obj.size() <= kSmall) {
        // The size test above keeps count within this array. At 32 keys the loops make at most 32
        // * 31 / 2 = 496 comparisons.
        std::string_view seen[kSmall];
        size_t count = 0;
        for (auto field : obj) {
            for (size_t i = 0; i < count; ++i)
                if (seen[i] == field.key) return twice(field.key);
            seen[count++] = field.key;
        }
        return {};
    }
    std::vector<std::string_view> keys;
    keys.reserve(obj.size());
    for (auto field : obj) keys.push_back(field.key);
    // Sorting brings equal keys next to each other, so a single pass over neighbours finds a
    // repeat. Only the views move; the object keeps its order.
    std::sort(keys.begin(), keys.end());
    auto same = std::adjacent_find(keys.begin(), keys.end());
    return same == keys.end() ? std::string() : twice(*same);
}

std::string GetObject(const object& obj, const KeyPlace& place, std::string_view key, object& out) {
    element value;
    if (auto fault = GetField(obj, place, key, value); !fault.empty()) return fault;
    if (value.get_object().get(out) != simdjson::SUCCESS)
        return WrongType(place, key, "an object", value);
    return {};
}

// An optional key may be absent, but one that is present with the wrong type is still a fault. An
// empty list passes with no objects, even when the key is required. After a fault inside a list,
// the output still holds the entries before the bad one, so it must not be used.
std::string GetObjects(const object& obj, const KeyPlace& place, std::string_view key,
                       bool optional, std::vector<object>& out) {
    out.clear();
    element value;
    if (obj.at_key(key).get(value) != simdjson::SUCCESS)
        return optional ? std::string() : Missing(place, key);
    object single;
    if (value.get_object().get(single) == simdjson::SUCCESS) {
        out.push_back(single);
        return {};
    }
    simdjson::dom::array list;
    if (value.get_array().get(list) != simdjson::SUCCESS)
        return WrongType(place, key, "an object or a list of objects", value);
    out.reserve(list.size());
    size_t index = 0;
    for (element item : list) {
        object entry;
        if (item.get_object().get(entry) != simdjson::SUCCESS) {
            // KeyPlace does not own its prefix, so the joined path is kept in a named string while
            // Self() reads it.
            const std::string listPath = place.Path(key);
            std::string fault = "\"";
            fault += KeyPlace{listPath, static_cast<int>(index)}.Self();
            fault += "\": expected an object, found ";
            fault += TypeName(item.type());
            return fault;
        }
        out.push_back(entry);
        ++index;
    }
    return {};
}

namespace {

namespace od = simdjson::ondemand;

// Walks every value forward, remembering where the last value read fine
// ended; the walk stops at the first fault.
class ParseFaultFinder final {
public:
    // The base must be the start of the same buffer the parser iterates, because offsets are
    // computed as distances from it.
    explicit ParseFaultFinder(const char* base) : base_(base) {}

    // The on-demand parser moves forward only, so each value is read to its end before the next
    // one is asked for. The first error is passed straight up through all levels, which leaves the
    // two position fields as they were at the fault.
    simdjson::error_code Walk(od::value value, int depth) {
        if (depth > kMaxDepth) return simdjson::DEPTH_ERROR;
        od::json_type type;
        if (auto e = value.type().get(type)) return e;
        switch (type) {
            case od::json_type::object: {
                od::object obj;
                if (auto e = value.get_object().get(obj)) return e;
                for (auto fieldResult : obj) {
                    od::field field;
                    if (auto e = std::move(fieldResult).get(field)) return e;
                    std::string_view key;
                    // A fault in a key does not set badValueStart, so it is reported near the last
                    // good value instead of at the key.
                    if (auto e = field.unescaped_key().get(key)) return e;
                    if (auto e = Walk(field.value(), depth + 1)) return e;
                }
                return simdjson::SUCCESS;
            }
            case od::json_type::array: {
                od::array arr;
                if (auto e = value.get_array().get(arr)) return e;
                for (auto itemResult : arr) {
                    od::value item;
                    if (auto e = std::move(itemResult).get(item)) return e;
                    if (auto e = Walk(item, depth + 1)) return e;
                }
                return simdjson::SUCCESS;
            }
            default:
                return Scalar(value, type);
        }
    }

    // Byte offset just past the last value read fine; 0 when none was.
    size_t lastGoodEnd = 0;
    // Byte offset of a value that was found but does not parse, if any.
    std::optional<size_t> badValueStart;

private:
    // Limits the recursion of Walk, and so the stack a deeply nested file can use. The root is
    // depth 0, so a value at depth 257 is refused.
    static constexpr int kMaxDepth = 256;

    // Reads the value only to learn whether it is well formed; the result is thrown away. The
    // token is taken first, while the parser still stands on the value.
    simdjson::error_code Scalar(od::value& value, od::json_type type) {
        std::string_view token = value.raw_json_token();
        simdjson::error_code e = simdjson::SUCCESS;
        if (type == od::json_type::string) {
            std::string_view s;
            e = value.get_string().get(s);
        } else if (type == od::json_type::number) {
            double d;
            e = value.get_double().get(d);
        } else if (type == od::json_type::boolean) {
            bool b;
            e = value.get_bool().get(b);
        } else {
            bool isNull = false;
            e = value.is_null().get(isNull);
            // A word that begins like null but is something else can come back as "not null"
            // without an error; it is turned into one so that its position is recorded.
            if (!e && !isNull) e = simdjson::N_ATOM_ERROR;
        }
        const size_t start = static_cast<size_t>(token.data() - base_);
        if (e)
            badValueStart = start;
        else
            lastGoodEnd = start + token.size();
        return e;
    }

    const char* base_;
};

}  // namespace

// The reason in the message is the error passed in by the caller. The second walk supplies only
// the position, and its own error code is dropped.
std::string DescribeParseError(const simdjson::padded_string& json, simdjson::error_code error) {
    std::string reason = simdjson::error_message(error);
    ParseFaultFinder finder(json.data());
    od::parser parser;
    od::document doc;
    if (parser.iterate(json).get(doc) != simdjson::SUCCESS) return "does not parse: " + reason;
    od::value root;
    // If the root cannot be taken as a value, nothing is walked, both positions stay unset and the
    // message carries the reason alone.
    if (doc.get_value().get(root) == simdjson::SUCCESS) (void)finder.Walk(root, 0);

    std::string_view text(json.data(), json.size());
    size_t offset = 0;
    std::string_view where;
    if (finder.badValueStart) {
        // A value that does not read: its own position.
        offset = *finder.badValueStart;
        where = "at";
    } else if (finder.lastGoodEnd > 0) {
        // A structural fault: the first character after the last good value.
        offset = finder.lastGoodEnd;
        while (offset < text.size() && (text[offset] == ' ' || text[offset] == '\t' ||
                                        text[offset] == '\r' || text[offset] == '\n'))
            ++offset;
        where = "near";
    } else {
        return "does not parse: " + reason;
    }
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "does not parse " + std::string(where) + " line " + std::to_string(line) + ", column " +
           std::to_string(column) + " (offset " + std::to_string(offset) + "): " + reason;
}

}  // namespace leveldata
