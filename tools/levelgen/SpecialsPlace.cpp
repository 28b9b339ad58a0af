// The special kinds that take one cell each, the order all kinds go down in,
// and the babies.
#include <algorithm>

#include "SpecialsDetail.hpp"
#include "leveldata/Const.hpp"

namespace levelgen {

using namespace specials_detail;

namespace {

// Placeholder ids by their row of the level's random-colour table.
constexpr int kRandomIds[kRandomRows] = {
    Const::randomID27, Const::randomID28, Const::randomID50, Const::randomID52, Const::randomID53,
    Const::randomID54, Const::randomID55, Const::randomID56, Const::randomID57, Const::randomID58,
    Const::randomID59, Const::randomID60, Const::randomID61};

int ColourOf(const Board& board, Cell c) {
    return MatchColour(board.At(c));
}

// Every row may become any colour of the level; the rows the placeholders
// use (one per colour) hold their own colour and the next one of the palette,
// so a placeholder keeps to the colours around it half the time.
void SetRandomRows(LevelExtras& extras, const std::vector<int>& palette, bool placeholders) {
    for (auto& row : extras.randomRows) row = palette;
    if (!placeholders) return;
    const size_t n = palette.size();
    for (size_t i = 0; i < n; ++i) extras.randomRows[i] = {palette[i], palette[(i + 1) % n]};
}

int PlaceholderFor(const std::vector<int>& palette, int colour) {
    const auto at = std::find(palette.begin(), palette.end(), colour);
    return kRandomIds[at - palette.begin()];
}

int PlaceKind(Context& ctx, Kind kind) {
    Board& board = ctx.board;
    const int D = board.MapSizeY();
    auto free = [&](Cell c) { return Free(ctx, c); };
    auto belowTop = [&](Cell c) { return Free(ctx, c) && c.y < D; };
    auto plainWith = [&](int type, int sub, bool keepInner) {
        return [&board, type, sub, keepInner](Cell c, int) {
            return Piece{type, sub, keepInner ? ColourOf(board, c) : -1};
        };
    };
    switch (kind) {
        case Kind::Metal:
            return PlaceMetalBars(ctx);
        case Kind::LockRow:
            return PlaceLockGroups(ctx, false);
        case Kind::LockSlant:
            return PlaceLockGroups(ctx, true);
        case Kind::Bumper:
            return PlaceBumpers(ctx);
        case Kind::Cannon:
            return PlaceCannons(ctx);
        case Kind::Ice:
            return PlaceMirrored(ctx, Amount(ctx, 2, 2, 4), free, plainWith(Const::Ice, 0, true));
        case Kind::Spike:
            return PlaceMirrored(
                ctx, Amount(ctx, 1, 1, 2), [&](Cell c) { return belowTop(c) && c.y >= 1; },
                plainWith(Const::Spike, 0, false));
        case Kind::Death:
            // Among colours, so that a shot landing by it nearly always touches one too.
            return PlaceMirrored(
                ctx, Amount(ctx, 1, 1, 1),
                [&](Cell c) {
                    if (!belowTop(c) || c.y < 1 || ColourNeighbours(board, c) < 4) return false;
                    for (Cell n : Geometry::Neighbours(c))
                        if (board.Has(n) && board.At(n).type == Const::Death) return false;
                    return true;
                },
                plainWith(Const::Death, 0, false));
        case Kind::Question:
            return PlaceMirrored(ctx, Amount(ctx, 2, 1, 3), free,
                                 plainWith(Const::Question, 0, false));
        case Kind::Smoke: {
            static constexpr int kSmokes[4] = {Const::Smoke72, Const::Smoke73, Const::Smoke76,
                                               Const::Smoke77};
            return PlaceMirrored(ctx, Amount(ctx, 2, 2, 3), free, [&](Cell c, int i) {
                return Piece{kSmokes[i % 4], 0, ColourOf(board, c)};
            });
        }
        case Kind::Plus:
        case Kind::Badboon: {
            const int sub = kind == Kind::Plus ? Const::Plus : Const::Badboon;
            const int pairs = kind == Kind::Plus ? Amount(ctx, 1, 1, 1) : Amount(ctx, 1, 1, 2);
            // A badboon is better dropped than popped, so never in the top row.
            auto fits = [&](Cell c) { return kind == Kind::Plus ? free(c) : belowTop(c); };
            return PlaceMirrored(ctx, pairs, fits, [&](Cell c, int) {
                return Piece{ColourOf(board, c), sub, -1};
            });
        }
        case Kind::LanternFill: {
            const auto& lanterns = ctx.plan.lanterns;
            return PlaceMirrored(
                ctx, ctx.plan.hardness > 0.6 ? 2 : 1,
                [&](Cell c) {
                    return free(c) && std::find(lanterns.begin(), lanterns.end(),
                                                ColourOf(board, c)) != lanterns.end();
                },
                [&](Cell c, int) {
                    return Piece{ColourOf(board, c), Const::LanternFill, -1};
                });
        }
        case Kind::LanternDrain:
            return PlaceMirrored(ctx, Amount(ctx, 1, 1, 1), free,
                                 plainWith(Const::LanternDrain, 0, false));
        case Kind::Gift:
            return PlaceMirrored(
                ctx, Amount(ctx, 1, 1, 1.5),
                [&](Cell c) { return belowTop(c) && ColourNeighbours(board, c) >= 2; },
                [](Cell, int i) {
                    return Piece{Const::Gift65 + i % 4, 0, -1};
                });
        case Kind::Element: {
            const int first = Const::FireBall + ctx.rng.Below(4);
            return PlaceMirrored(ctx, Amount(ctx, 1, 1, 1), free, [first](Cell, int i) {
                return Piece{Const::FireBall + (first - Const::FireBall + i) % 4, 0, -1};
            });
        }
        case Kind::Random:
            return PlaceMirrored(ctx, Amount(ctx, 2, 2, 5), free, [&](Cell c, int) {
                return Piece{PlaceholderFor(ctx.plan.palette, ColourOf(board, c)), 0, -1};
            });
        case Kind::Cloud: {
            for (Cell c : board.Occupied())
                if (board.At(c).type == Const::Cloud) return 1;  // islands are there
            // No room for islands: clouds in the lower edge of the board,
            // where a shot can blow them away.
            const CellSet open = OpenRegion(board);
            return PlaceMirrored(
                ctx, Amount(ctx, 1, 1, 1),
                [&](Cell c) { return belowTop(c) && IsExposed(open, c); },
                plainWith(Const::Cloud, 0, false));
        }
    }
    return 0;
}

// Groups need runs of free cells, so they go first; death bubbles go last.
int PlaceOrder(Kind k) {
    switch (k) {
        case Kind::LockRow:
        case Kind::LockSlant:
        case Kind::Bumper:
        case Kind::Metal:
        case Kind::Cannon:
            return 0;
        case Kind::Random:
            return 2;
        case Kind::Death:
            return 3;  // last, so no later special takes the colours around it
        default:
            return 1;
    }
}

}  // namespace

bool PlaceSpecials(Board& board, const LevelPlan& plan, const CellSet& reserved,
                   LevelExtras& extras, Rng& rng) {
    SetRandomRows(extras, plan.palette, plan.Uses(Kind::Random));
    std::vector<Kind> kinds = plan.kinds;
    std::stable_sort(kinds.begin(), kinds.end(),
                     [](Kind a, Kind b) { return PlaceOrder(a) < PlaceOrder(b); });
    for (Kind kind : kinds) {
        Context ctx{board, plan, reserved, extras, rng, plan.Introduces(kind)};
        // A metal wall is the level's metal; a lesson's own lock (level 9) is its lock.
        bool present = false;
        for (Kind k : KindsOnBoard(board)) present = present || k == kind;
        if (present && (kind == Kind::Metal || (kind == Kind::LockRow && ctx.intro))) continue;
        if (PlaceKind(ctx, kind) == 0) return false;
    }
    return true;
}

namespace {

int OccupiedAround(const Board& board, Cell c) {
    int n = 0;
    for (Cell m : Geometry::Neighbours(c)) n += board.Has(m) ? 1 : 0;
    return n;
}

}  // namespace

bool PlaceBabies(Board& board, const LevelPlan& plan, const CellSet& reserved, Rng& rng) {
    const double h = plan.hardness;
    int left = plan.babies;
    while (left > 0) {
        // Past the first levels babies sit higher, where more must be cleared first.
        double low = plan.level <= 10 ? 0.05 + 0.6 * h : 0.3 + 0.5 * h;
        double high = plan.level <= 10 ? 0.25 + 0.7 * h : 0.55 + 0.45 * h;
        // The first lesson's baby a third to halfway up: the match it teaches frees it
        // only a few shots later.
        if (plan.firstLesson) low = 0.3, high = 0.5;
        const double wantHeight = std::min(0.95, rng.Between(low, high));
        const CellSet open = OpenRegion(board);
        double best = -1e18;
        Cell pick{-1, -1};
        for (Cell c : board.Occupied()) {
            if (!IsPlainColour(board.At(c)) || reserved.Has(c)) continue;
            const Cell m = Geometry::Mirror(c);
            const bool pair = left >= 2;
            // Pairs go on the left half with their mirror image; a last single
            // baby prefers the middle cell of a row.
            if (pair && (Geometry::U(c) >= 0 || !IsPlainColour(board.At(m)) || reserved.Has(m)))
                continue;
            // Two babies side by side in the middle would pop together.
            const auto around = Geometry::Neighbours(c);
            if (pair && std::find(around.begin(), around.end(), m) != around.end()) continue;
            double covered = 0, near = 0;
            for (Cell n : Geometry::Neighbours(c)) {
                if (!board.Has(n)) continue;
                covered += IsPlainColour(board.At(n)) ? 0 : 1.0 / 6;
                near += board.At(n).sub == Const::Baby ? 1 : 0;
            }
            const double height = static_cast<double>(c.y) / board.MapSizeY();
            double score = -std::abs(height - wantHeight) * 2 + rng.Unit() * 0.4 - near;
            if (h > 0.4) score += covered * 0.6;
            // The first levels show their babies; later ones tuck them in,
            // inside the mass rather than on an arm that drops at one pop.
            if (plan.level <= 10) {
                if (IsExposed(open, c)) score += 0.15;
            } else {
                if (IsExposed(open, c)) score -= 0.3;
                score += 0.4 * static_cast<double>(OccupiedAround(board, c)) / 6;
            }
            if (c.y == 0) score -= 0.6;  // not right in front of the first shot
            if (!pair && Geometry::U(c) == 0) score += 0.5;
            if (score > best) {
                best = score;
                pick = c;
            }
        }
        if (pick.x < 0) return false;
        const Piece baby{board.At(pick).type, Const::Baby, -1};
        board.Set(pick, baby);
        --left;
        if (left >= 1 && Geometry::U(pick) < 0) {
            board.Set(Geometry::Mirror(pick), baby);
            --left;
        }
    }
    return true;
}

}  // namespace levelgen
