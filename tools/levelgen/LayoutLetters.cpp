// Letter shapes: a symmetric 5 by 7 glyph stretched over the board, hanging
// from a full top row.
#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "Layout.hpp"

namespace levelgen::layout_detail {

namespace {

using Glyph = std::array<std::string_view, 7>;

// Only letters that are their own mirror image, so the board stays symmetric.
const std::vector<Glyph>& Glyphs() {
    static const std::vector<Glyph> glyphs = {
        {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"},  // A
        {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"},  // H
        {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"},  // M
        {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."},  // O
        {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."},  // T
        {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."},  // U
        {"#...#", "#...#", "#...#", "#...#", ".#.#.", ".#.#.", "..#.."},  // V
        {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"},  // W
        {"#...#", ".#.#.", ".#.#.", "..#..", ".#.#.", ".#.#.", "#...#"},  // X
        {"#...#", ".#.#.", ".#.#.", "..#..", "..#..", "..#..", "..#.."},  // Y
        {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"},  // I
    };
    return glyphs;
}

}  // namespace

void BuildLetter(Layout& layout, Rng& rng) {
    const Glyph& glyph = rng.Pick(Glyphs());
    const double D = layout.cells.geometry().MapSizeY();
    const double pixelWidth = kHalfWidth / 2.5;  // five glyph columns over the board
    const double pixelHeight = D / 7.0;          // seven glyph rows under the top row
    auto band = [&](double au) { return au < pixelWidth / 2 ? 0 : au < 1.5 * pixelWidth ? 1 : 2; };
    Fill(layout.cells, [&](double au, double depth) {
        if (depth < 1) return true;
        const int row = std::min(6, static_cast<int>((depth - 1) / pixelHeight));
        // Strokes spill a little sideways, so that a slanted stroke made of
        // pixels that only touch at a corner stays joined on the hexagonal grid.
        for (double spill : {0.0, -0.6, 0.6})
            if (glyph[row][2 - band(std::max(0.0, au + spill))] == '#') return true;
        return false;
    });
}

}  // namespace levelgen::layout_detail
