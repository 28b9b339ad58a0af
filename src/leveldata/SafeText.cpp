#include "leveldata/SafeText.hpp"

#include <cstdint>
#include <cstdio>

namespace leveldata {

namespace {

constexpr size_t kMaxQuoted = 80;

// Length of the well-formed UTF-8 character at the start of `text` (no
// overlong forms, no surrogates, nothing past U+10FFFF), or 0 when the
// bytes there are not one; `code` is its code point.
size_t CharacterAt(std::string_view text, uint32_t& code) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    uint32_t min = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    } else if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2, code = lead & 0x1fu, min = 0x80;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3, code = lead & 0x0fu, min = 0x800;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4, code = lead & 0x07u, min = 0x10000;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) return 0;
        code = (code << 6) | (byte(i) & 0x3fu);
    }
    if (code < min || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return 0;
    return length;
}

void AppendHex(std::string& out, const char* format, unsigned value) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, format, value);
    out += buffer;
}

// Appends the printable form of `text`, up to `limit` bytes of it; returns
// how many bytes were taken (fewer only when cut).
size_t AppendPrintable(std::string& out, std::string_view text, size_t limit, bool quoted) {
    size_t i = 0;
    while (i < text.size()) {
        uint32_t code = 0;
        const size_t length = CharacterAt(text.substr(i), code);
        const size_t taken = length == 0 ? 1 : length;
        if (i + taken > limit) break;
        if (length == 0) {
            AppendHex(out, "\\x%02x", static_cast<unsigned char>(text[i]));
        } else if (code == '\n') {
            out += "\\n";
        } else if (code == '\t') {
            out += "\\t";
        } else if (code == '\r') {
            out += "\\r";
        } else if (code < 0x20 || code == 0x7f) {
            AppendHex(out, "\\x%02x", code);
        } else if (code >= 0x80 && code <= 0x9f) {
            AppendHex(out, "\\u%04x", code);
        } else if (quoted && (code == '"' || code == '\\')) {
            out += '\\';
            out += static_cast<char>(code);
        } else {
            out.append(text.substr(i, length));
        }
        i += taken;
    }
    return i;
}

}  // namespace

std::string Printable(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendPrintable(out, text, text.size(), false);
    return out;
}

std::string Quote(std::string_view text) {
    std::string out = "\"";
    const size_t shown = AppendPrintable(out, text, kMaxQuoted, true);
    out += '"';
    if (shown < text.size()) out += "...";
    return out;
}

}  // namespace leveldata
