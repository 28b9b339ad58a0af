/*
 * Converts note names to MIDI numbers by strict left-to-right parsing, and MIDI numbers to
 * equal-tempered frequencies.
 */
#include "Notes.hpp"

#include <cctype>
#include <cmath>

namespace soundgen {

std::optional<int> ParseNote(std::string_view name) {
    // Semitones above c, the note an octave number starts from.
    static constexpr int kLetter[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (name.size() < 2) return std::nullopt;
    char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
    if (letter < 'a' || letter > 'g') return std::nullopt;
    int pitch = kLetter[letter - 'a'];
    size_t at = 1;
    if (name[at] == '#')
        pitch += 1, ++at;
    else if (name[at] == 'b' && at + 1 < name.size())
        pitch -= 1, ++at;
    bool negative = at < name.size() && name[at] == '-';
    if (negative) ++at;
    if (at + 1 != name.size() || !std::isdigit(static_cast<unsigned char>(name[at])))
        return std::nullopt;
    int octave = (name[at] - '0') * (negative ? -1 : 1);
    // "a4" gives 12 * 5 + 9 = 69, "cb4" gives 60 - 1 = 59, and "c-1" gives 0.
    return 12 * (octave + 1) + pitch;
}

double NoteHz(double midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12);
}

}  // namespace soundgen
