#pragma once
// Whether a text is well-formed UTF-8, checked on its own terms (not with the
// loader's code): the loader's messages must always be. With
// `allowControls` false, a control character (C0, DEL or C1) fails too.
// The tests and the fuzzers share it.
#include <string_view>

inline bool IsValidUtf8(std::string_view s, bool allowControls = true) {
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (!allowControls && (c < 0x20 || c == 0x7f)) return false;
        size_t n = c < 0x80           ? 1
                   : (c >> 5) == 0x6  ? 2
                   : (c >> 4) == 0xe  ? 3
                   : (c >> 3) == 0x1e ? 4
                                      : 0;
        if (n == 0 || i + n > s.size()) return false;
        unsigned long code = n == 1 ? c : c & (0x7f >> n);
        for (size_t k = 1; k < n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xc0) != 0x80) return false;
            code = (code << 6) | (d & 0x3f);
        }
        const unsigned long least[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < least[n] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff)) return false;
        if (!allowControls && code >= 0x80 && code <= 0x9f) return false;
        i += n;
    }
    return true;
}
