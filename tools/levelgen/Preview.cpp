/*
 * Draws a level file as text. Each bubble becomes one character in a grid of blank rows, which is
 * then written from the highest row down with row numbers and a closing key. The character comes
 * from the bubble's type, and some subs then replace it.
 */
#include "Preview.hpp"

#include <algorithm>
#include <vector>

#include "leveldata/Const.hpp"

namespace levelgen {

namespace {

char ColourMark(int colour) {
    switch (colour) {
        case Const::Normal_Blue:
            return 'B';
        case Const::Normal_Red:
            return 'R';
        case Const::Normal_Yellow:
            return 'Y';
        case Const::Normal_Green:
            return 'G';
        case Const::Normal_Pink:
            return 'P';
        case Const::Normal_Gray:
            return 'K';
        default:
            return '?';
    }
}

char Mark(const BubbleEntry& b) {
    if (Const::isNormal(b.type)) {
        const char c = ColourMark(b.type);
        // Shifts the capital to its small letter, so a red bubble with a baby turns from R to r.
        return b.sub == Const::Baby ? static_cast<char>(c - 'A' + 'a') : c;
    }
    if (b.type == Const::Metal) return '#';
    if (b.type == Const::Spike) return '^';
    if (b.type == Const::Ice) return 'i';
    if (b.type == Const::Death) return 'X';
    if (Const::isLock(b.type)) return 'L';
    if (Const::isChain(b.type)) return '=';
    if (Const::isBumper(b.type)) return 'U';
    if (b.type == Const::Cloud) return 'C';
    if (Const::isSmoke(b.type)) return 's';
    if (b.type == Const::Question) return '?';
    if (b.type == Const::LanternDrain) return 'd';
    if (Const::isGift(b.type)) return 'g';
    if (Const::isCannon(b.type)) return 'o';
    if (Const::isRandomID(b.type)) return '*';
    if (Const::isSpecial(b.type)) return 'e';
    return '.';
}

}  // namespace

std::string Preview(const LevelFile& file) {
    // Starting at 0 gives a file without bubbles one blank row 0.
    int top = 0;
    for (const BubbleEntry& b : file.bubbles) top = std::max(top, b.y);
    // Columns run from 0 to 24, so x may reach 12 on an even row but only 11 on an odd one.
    std::vector<std::string> rows(top + 1, std::string(25, ' '));
    for (const BubbleEntry& b : file.bubbles) {
        char mark = Mark(b);
        // These subs sit on coloured bubbles, so they must come after Mark or the colour letter
        // would hide them.
        if (b.sub == Const::Plus) mark = '+';
        if (b.sub == Const::Badboon) mark = 'b';
        if (b.sub == Const::LanternFill) mark = 'f';
        // Cells are two columns apart: x 3 lands in column 6 on row 0 and column 7 on row 1.
        rows[b.y][2 * b.x + (b.y & 1)] = mark;
    }
    std::string out;
    for (int y = top; y >= 0; --y) {
        std::string line = rows[y];
        while (!line.empty() && line.back() == ' ') line.pop_back();
        // Pads one-digit numbers so the bars line up with those of rows 10 to 99.
        if (y < 10) out += ' ';
        out += std::to_string(y);
        out += " |";
        out += line;
        out += '\n';
    }
    out +=
        "   babies in lower case; # metal ^ spike i ice X death L lock = chain U bumper\n"
        "   C cloud s smoke ? question d drain g gift o cannon * random e element\n"
        "   + plus b badboon f lantern fill\n";
    return out;
}

}  // namespace levelgen
