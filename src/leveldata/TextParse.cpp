/*
 * Turns views of text into numbers, switches and lists, without copying the text or throwing on
 * bad input.
 */
#include "leveldata/TextParse.hpp"

#include <charconv>
#include <system_error>

#include "platform/NumberText.hpp"

namespace leveldata {

std::optional<int> ParseInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value, 10);
    // Both tests are needed: "12a" converts to 12 with no error but stops before the end, while an
    // empty text or one beyond int range sets ec.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(std::string_view text) {
    return hp::FloatFromText(text);
}

std::optional<bool> ParseBool(std::string_view text) {
    auto equalsIgnoringCase = [text](std::string_view word) {
        if (text.size() != word.size()) return false;
        for (size_t i = 0; i < text.size(); ++i) {
            char c = text[i];
            if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
            if (c != word[i]) return false;
        }
        return true;
    };
    if (equalsIgnoringCase("true")) return true;
    if (equalsIgnoringCase("false")) return false;
    return std::nullopt;
}

void Split(std::string_view text, char separator, std::vector<std::string_view>& out) {
    out.clear();
    size_t start = 0;
    for (;;) {
        size_t comma = text.find(separator, start);
        if (comma == std::string_view::npos) {
            // The rest goes in even when empty, so "a,,b" gives three elements and "a," gives two.
            out.push_back(text.substr(start));
            return;
        }
        out.push_back(text.substr(start, comma - start));
        start = comma + 1;
    }
}

}  // namespace leveldata
