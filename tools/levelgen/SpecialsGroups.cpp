// Special kinds that come in groups: metal bars, locks with their chains,
// bumpers, cannons.
#include <algorithm>
#include <cstdlib>

#include "SpecialsDetail.hpp"
#include "leveldata/Const.hpp"

namespace levelgen {

using namespace specials_detail;

namespace {

// `length` cells from `start` along `axis`, all free and strictly on the left
// half (so the mirror image is a separate group); empty when they are not.
std::vector<Cell> Run(const Context& ctx, Cell start, Axis axis, int length) {
    std::vector<Cell> cells;
    Cell c = start;
    for (int i = 0; i < length; ++i) {
        if (!Free(ctx, c) || Geometry::U(c) >= 0) return {};
        cells.push_back(c);
        c = Geometry::Step(c, axis, true);
    }
    return cells;
}

// The mirror image of a run, in the same reading order (left to right, or top to bottom).
std::vector<Cell> MirrorRun(const std::vector<Cell>& cells, Axis axis) {
    std::vector<Cell> m;
    for (Cell c : cells) m.push_back(Geometry::Mirror(c));
    if (axis == Axis::Row) std::reverse(m.begin(), m.end());
    return m;
}

bool LockOrChainAt(const Board& board, Cell c) {
    return board.Has(c) && IsLockOrChain(board.At(c).type);
}

// Nothing of another lock group may lie next to the run on its own line, or
// the board would link the two.
bool EndsClear(const Board& board, const std::vector<Cell>& cells, Axis axis) {
    return !LockOrChainAt(board, Geometry::Step(cells.front(), axis, false)) &&
           !LockOrChainAt(board, Geometry::Step(cells.back(), axis, true));
}

bool OnLowerEdge(const Board& board, Cell c) {
    const auto n = Geometry::Neighbours(c);
    return c.y == 0 || !board.Has(n[4]) || !board.Has(n[5]);
}

// The run whose first cell is the best-placed start, or empty.
template <class Accept>
std::vector<Cell> BestRun(Context& ctx, Axis axis, int length, Accept&& accept) {
    const std::vector<Cell> starts = Ranked(ctx, [&](Cell c) { return Free(ctx, c); });
    for (Cell start : starts) {
        std::vector<Cell> run = Run(ctx, start, axis, length);
        if (!run.empty() && accept(run)) return run;
    }
    return {};
}

}  // namespace

void SetLockGroup(Board& board, const std::vector<Cell>& cells, Axis axis, int lockIndex) {
    const int last = static_cast<int>(cells.size()) - 1;
    // Chains before the lock, chains after it, and the lock for where it sits.
    int before = 0, after = 0, lock = 0;
    switch (axis) {
        case Axis::Row:
            before = Const::Chain_Hor_Left;
            after = Const::Chain_Hor_Right;
            lock = lockIndex == 0      ? Const::Lock_Hor_Left
                   : lockIndex == last ? Const::Lock_Hor_Right
                                       : Const::Lock_Hor_Center;
            break;
        case Axis::DownRight:
            before = Const::Chain_Right_Above;
            after = Const::Chain_Right_Below;
            lock = lockIndex == 0      ? Const::Lock_Right_Above
                   : lockIndex == last ? Const::Lock_Right_Below
                                       : Const::Lock_Right_Center;
            break;
        case Axis::DownLeft:
            before = Const::Chain_Left_Above;
            after = Const::Chain_Left_Below;
            lock = lockIndex == 0      ? Const::Lock_Left_Below
                   : lockIndex == last ? Const::Lock_Left_Above
                                       : Const::Lock_Left_Center;
            break;
    }
    for (int i = 0; i <= last; ++i) {
        const int type = i < lockIndex ? before : i > lockIndex ? after : lock;
        board.Set(cells[i], Piece{type, 0, MatchColour(board.At(cells[i]))});
    }
}

namespace specials_detail {

int PlaceMetalBars(Context& ctx) {
    const int bars = Amount(ctx, 2, 1, 2.5);
    int placed = 0;
    for (int i = 0; i < bars; ++i) {
        const int length = ctx.intro ? 2 : ctx.rng.Between(1, 3);
        // Bars stay two cells clear of other metal on their row: bars that
        // run together make a wall with a slot no aim gets through.
        const std::vector<Cell> run = BestRun(ctx, Axis::Row, length, [&](const auto& cells) {
            for (Cell c : cells) {
                if (c.y < 1 || c.y >= ctx.board.MapSizeY()) return false;
                for (int dx = -2; dx <= 2; ++dx) {
                    const Cell n{c.x + dx, c.y};
                    if (ctx.board.Has(n) && ctx.board.At(n).type == Const::Metal) return false;
                }
                const Cell m = Geometry::Mirror(c);
                if (std::abs(m.x - c.x) <= 2 &&
                    std::find(cells.begin(), cells.end(), m) == cells.end())
                    return false;
            }
            return true;
        });
        if (run.empty()) continue;
        for (Cell c : run) {
            ctx.board.Set(c, Piece{Const::Metal, 0, -1});
            ctx.board.Set(Geometry::Mirror(c), Piece{Const::Metal, 0, -1});
        }
        ++placed;
    }
    return placed;
}

int PlaceLockGroups(Context& ctx, bool slanted) {
    const int groups = slanted ? Amount(ctx, 1, 1, 1) : Amount(ctx, 1, 1, 1.2);
    int placed = 0;
    for (int i = 0; i < groups; ++i) {
        const Axis axis = slanted ? Axis::DownRight : Axis::Row;
        const int length =
            ctx.intro
                ? 3
                : ctx.rng.Between(2, std::min(5, 3 + static_cast<int>(ctx.plan.hardness * 2)));
        const int lockIndex = ctx.intro ? 1 : ctx.rng.Below(length);
        const std::vector<Cell> run =
            BestRun(ctx, axis, length, [&](const std::vector<Cell>& cells) {
                const std::vector<Cell> mirror = MirrorRun(cells, axis);
                if (!EndsClear(ctx.board, cells, axis) ||
                    !EndsClear(ctx.board, mirror, Geometry::MirrorAxis(axis)))
                    return false;
                // The lock must be able to pop: a bubble of its colour beside it.
                const Cell lock = cells[lockIndex];
                const int colour = MatchColour(ctx.board.At(lock));
                for (Cell n : Geometry::Neighbours(lock))
                    if (ctx.board.Has(n) &&
                        std::find(cells.begin(), cells.end(), n) == cells.end() &&
                        IsPlainColour(ctx.board.At(n)) && ctx.board.At(n).type == colour)
                        return true;
                return false;
            });
        if (run.empty()) continue;
        const std::vector<Cell> mirror = MirrorRun(run, axis);
        SetLockGroup(ctx.board, run, axis, lockIndex);
        const int mirrorLock = axis == Axis::Row ? length - 1 - lockIndex : lockIndex;
        SetLockGroup(ctx.board, mirror, Geometry::MirrorAxis(axis), mirrorLock);
        ++placed;
    }
    return placed;
}

int PlaceBumpers(Context& ctx) {
    const int groups = Amount(ctx, 1, 1, 0.8);
    int placed = 0;
    for (int i = 0; i < groups; ++i) {
        static constexpr Axis kAxes[3] = {Axis::Row, Axis::DownRight, Axis::DownLeft};
        const Axis axis = kAxes[ctx.rng.Below(3)];
        const int length = ctx.rng.Between(2, 3);
        const std::vector<Cell> run = BestRun(ctx, axis, length, [&](const auto& cells) {
            bool edge = false;
            for (Cell c : cells) {
                if (c.y < 1 || c.y >= ctx.board.MapSizeY()) return false;
                edge = edge || OnLowerEdge(ctx.board, c);
            }
            return edge;
        });
        if (run.empty()) continue;
        auto place = [&](const std::vector<Cell>& cells, Axis a) {
            // The end pieces point along the line to their partner cell.
            int first = Const::Bumper_Hor_Left, middle = Const::Bumper_Hor_Middle,
                last = Const::Bumper_Hor_Right;
            if (a == Axis::DownRight) {
                first = Const::Bumper_Right_top;
                middle = Const::Bumper_Right_Middle;
                last = Const::Bumper_Right_Bottom;
            } else if (a == Axis::DownLeft) {
                first = Const::Bumper_Left_Top;
                middle = Const::Bumper_Left_Middle;
                last = Const::Bumper_Left_Bottom;
            }
            for (size_t k = 0; k < cells.size(); ++k) {
                const int type = k == 0 ? first : k + 1 == cells.size() ? last : middle;
                ctx.board.Set(cells[k], Piece{type, 0, -1});
            }
        };
        place(run, axis);
        place(MirrorRun(run, axis), Geometry::MirrorAxis(axis));
        ++placed;
    }
    return placed;
}

int PlaceCannons(Context& ctx) {
    const int pairs = ctx.plan.hardness > 0.7 ? 2 : 1;
    int placed = 0;
    for (int i = 0; i < pairs; ++i) {
        // On an edge of the board, where the cannon has room to fire into.
        std::vector<Cell> ranked = Ranked(ctx, [&](Cell c) {
            if (!Free(ctx, c) || c.y < 2 || c.y >= ctx.board.MapSizeY()) return false;
            for (Cell n : Geometry::Neighbours(c))
                if (!ctx.board.Has(n)) return true;
            return false;
        });
        // Two cannons, not one on the middle cell.
        std::erase_if(ranked, [](Cell c) { return Geometry::U(c) >= 0; });
        if (ranked.empty()) break;
        const int slot = 2 * i;
        CannonSlot settings;
        settings.range = 2;
        settings.freq = 6 - static_cast<int>(ctx.plan.hardness * 3 + 0.5) + ctx.plan.slowerCannons;
        std::vector<int> colours = ctx.plan.palette;
        ctx.rng.Shuffle(colours);
        colours.resize(std::min<size_t>(colours.size(), ctx.rng.Between(1, 3)));
        std::sort(colours.begin(), colours.end());
        settings.colours = colours;
        ctx.extras.cannons[slot] = settings;
        ctx.extras.cannons[slot + 1] = settings;
        ctx.board.Set(ranked.front(), Piece{Const::Cannon78 + slot, 0, -1});
        ctx.board.Set(Geometry::Mirror(ranked.front()), Piece{Const::Cannon78 + slot + 1, 0, -1});
        ++placed;
    }
    return placed;
}

}  // namespace specials_detail

}  // namespace levelgen
