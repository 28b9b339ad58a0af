#pragma once
// Shared by the specials' placing code: where a kind likes to go and how a
// mirrored pair is put down.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "BoardCheck.hpp"
#include "Pieces.hpp"
#include "Specials.hpp"

namespace levelgen::specials_detail {

struct Context final {
    Board& board;
    const LevelPlan& plan;
    const CellSet& reserved;
    LevelExtras& extras;
    Rng& rng;
    bool intro = false;  // the kind being placed is new on this level
};

// How many mirrored placements: `first` when the kind is new, then growing
// with the level's hardness.
inline int Amount(const Context& ctx, int first, int later, double growth) {
    if (ctx.intro) return first;
    return later + static_cast<int>(ctx.plan.hardness * growth + 0.5);
}

// A plain colour bubble no lesson holds on to.
inline bool Free(const Context& ctx, Cell c) {
    return ctx.board.Has(c) && IsPlainColour(ctx.board.At(c)) && !ctx.reserved.Has(c);
}

inline int ColourNeighbours(const Board& board, Cell c) {
    int n = 0;
    for (Cell m : Geometry::Neighbours(c)) n += board.Has(m) && IsColourNeighbour(board.At(m));
    return n;
}

// A new kind goes low and in plain sight; later ones near `wantHeight` (a
// fraction of the board's height) and, on hard levels, out of plain sight.
inline double PlaceScore(const Context& ctx, const CellSet& open, Cell c, double wantHeight) {
    const double height = static_cast<double>(c.y) / ctx.board.MapSizeY();
    const bool exposed = IsExposed(open, c);
    if (ctx.intro) return (1 - height) + (exposed ? 1.0 : 0.0);
    const double h = ctx.plan.hardness;
    return -std::abs(height - wantHeight) * 1.5 + (exposed ? 0.6 - 0.8 * h : 0.0);
}

// Left-half cells where `fits` holds for the cell and for its mirror image,
// best first; specials keep a little apart from each other.
template <class Fits>
std::vector<Cell> Ranked(Context& ctx, Fits&& fits) {
    const CellSet open = OpenRegion(ctx.board);
    // Each placement aims at its own height, higher on harder levels.
    const double want = ctx.rng.Between(0.1, 0.3 + 0.65 * ctx.plan.hardness);
    std::vector<std::pair<double, Cell>> scored;
    for (Cell c : ctx.board.Occupied()) {
        if (!Geometry::IsLeftHalf(c) || !fits(c) || !fits(Geometry::Mirror(c))) continue;
        double crowd = 0;
        for (Cell n : Geometry::Neighbours(c))
            crowd += ctx.board.Has(n) && !IsPlainColour(ctx.board.At(n)) ? 0.3 : 0;
        scored.push_back({PlaceScore(ctx, open, c, want) - crowd + ctx.rng.Unit() * 0.6, c});
    }
    std::stable_sort(scored.begin(), scored.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });
    std::vector<Cell> cells;
    for (const auto& s : scored) cells.push_back(s.second);
    return cells;
}

// Puts `make(cell, pairIndex)` on the best cells and their mirror images,
// `pairs` times; returns how many pairs went down.
template <class Fits, class Make>
int PlaceMirrored(Context& ctx, int pairs, Fits&& fits, Make&& make) {
    int placed = 0;
    for (int i = 0; i < pairs; ++i) {
        const std::vector<Cell> ranked = Ranked(ctx, fits);
        if (ranked.empty()) break;
        const Cell c = ranked.front(), m = Geometry::Mirror(c);
        const Piece left = make(c, i), right = make(m, i);
        ctx.board.Set(c, left);
        ctx.board.Set(m, right);
        ++placed;
    }
    return placed;
}

// The group placers (SpecialsGroups.cpp).
int PlaceMetalBars(Context& ctx);
int PlaceLockGroups(Context& ctx, bool slanted);
int PlaceBumpers(Context& ctx);
int PlaceCannons(Context& ctx);

}  // namespace levelgen::specials_detail
