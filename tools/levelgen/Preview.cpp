/*
 * Draws a level's bubbles as text in two passes: the first finds the highest row, the second
 * writes one mark per bubble into a grid of blanks, which is then printed from the top row down.
 */
#include "Preview.hpp"

#include <algorithm>
#include <vector>

#include "leveldata/BubbleKinds.hpp"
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
        return b.sub == Const::Baby ? static_cast<char>(c - 'A' + 'a') : c;
    }
    return leveldata::KindOf(b.type).previewMark;
}

}  // namespace

std::string Preview(const LevelFile& file) {
    int top = 0;
    for (const BubbleEntry& b : file.bubbles) top = std::max(top, b.y);
    // The 25 columns take x from 0 to 12 on even rows (2 * 12 = 24) and 0 to 11 on odd ones (2 *
    // 11 + 1 = 23); bubbles must keep to that. With no bubbles, one blank row remains.
    std::vector<std::string> rows(top + 1, std::string(25, ' '));
    for (const BubbleEntry& b : file.bubbles) {
        char mark = Mark(b);
        // A figure with a nonzero mark hides the mark of the bubble it sits in.
        if (const char figure = leveldata::FigureOf(b.sub).previewMark) mark = figure;
        rows[b.y][2 * b.x + (b.y & 1)] = mark;
    }
    std::string out;
    for (int y = top; y >= 0; --y) {
        std::string line = rows[y];
        while (!line.empty() && line.back() == ' ') line.pop_back();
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
