#include "Aim.hpp"

#include <algorithm>
#include <cmath>

namespace levelgen {

namespace {

constexpr double kRowHeight = 0.8660254037844386;
// Centre distance at which a flying bubble meets one on the board.
constexpr double kContact = 0.84;
// The shooter sits this far below the lowest row.
constexpr double kShooterBelow = 4.0;
constexpr double kWall = 5.5;  // the farthest a bubble's centre goes sideways
constexpr double kStep = 0.2;
// Aims from 15 to 165 degrees, 2 apart: turned step by step from the first
// by plain arithmetic (no library cosine, whose last bit may differ between
// machines), so every machine draws the same boards.
constexpr int kAims = 76;
constexpr double kCos15 = 0.96592582628906831, kSin15 = 0.25881904510252074;
constexpr double kCos2 = 0.99939082701909576, kSin2 = 0.034899496702500969;

struct Point {
    double x, y;
};

Point Centre(Cell c) {
    return {Geometry::U(c), c.y * kRowHeight};
}

double Distance2(Point a, Point b) {
    return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y);
}

// Calls `visit` with the cells around a point: the rows next to its height,
// from `lowestRow` to the top row, three columns in each.
template <typename Visit>
void ForCellsNear(const Board& board, Point p, int lowestRow, Visit&& visit) {
    const int row = static_cast<int>(std::lround(p.y / kRowHeight));
    for (int y = std::max(row - 1, lowestRow); y <= std::min(row + 1, board.MapSizeY()); ++y) {
        const double shift = (y & 1) ? 0.5 : 0.0;
        const int mid = static_cast<int>(std::lround(p.x + 5.5 - shift));
        for (int x = mid - 1; x <= mid + 1; ++x) visit(Cell{x, y});
    }
}

bool Touches(const Board& board, Point p) {
    bool touches = false;
    ForCellsNear(board, p, 0, [&](Cell c) {
        touches = touches || (board.Has(c) && Distance2(Centre(c), p) < kContact * kContact);
    });
    return touches;
}

// The empty cell nearest a point; a row under the board's lowest counts
// too, as the game's board grows downwards.
bool Settle(const Board& board, Point p, Cell& out) {
    double best = 1e9;
    bool found = false;
    ForCellsNear(board, p, -1, [&](Cell c) {
        if (c.x < 0 || c.x >= Geometry::RowWidth(c.y) || board.Has(c)) return;
        const double d = Distance2(Centre(c), p);
        if (d < best) {
            best = d;
            out = c;
            found = true;
        }
    });
    return found;
}

}  // namespace

CellSet TouchableCells(const Board& board) {
    CellSet touchable(board.geometry());
    int lowest = board.MapSizeY();
    for (Cell c : board.Occupied()) lowest = std::min(lowest, c.y);
    const double top = board.MapSizeY() * kRowHeight;
    const Point shooter{0.0, lowest * kRowHeight - kShooterBelow};
    double aimX = kCos15, aimY = kSin15;
    for (int aim = 0; aim < kAims; ++aim) {
        double dx = aimX * kStep, dy = aimY * kStep;
        const double turnedX = aimX * kCos2 - aimY * kSin2;
        aimY = aimX * kSin2 + aimY * kCos2;
        aimX = turnedX;
        Point p = shooter;
        for (int i = 0; i < 4000; ++i) {
            p.x += dx;
            p.y += dy;
            if (p.x > kWall || p.x < -kWall) {
                p.x = p.x > 0 ? 2 * kWall - p.x : -2 * kWall - p.x;
                dx = -dx;
            }
            if (p.y >= top || Touches(board, p)) {
                Cell c;
                if (Settle(board, {p.x, std::min(p.y, top)}, c))
                    for (Cell n : Geometry::Neighbours(c))
                        if (board.Has(n)) touchable.Add(n);
                break;
            }
        }
    }
    return touchable;
}

}  // namespace levelgen
