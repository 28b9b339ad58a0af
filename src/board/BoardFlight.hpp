#pragma once
// Where a flight touches the board and where it settles: the contact search,
// the walk back to a free cell (mirrored at the walls, with the nearest free
// cell as the last resort), and a whole flight from the shooter, bumpers
// included. Templates over a view of the board's cells, so the board itself,
// the playtesting bot and the level generator run the same code.
//
// A cells view `Cells` provides:
//   using Handle = ...;                 a bubble of the board (a pointer, an index)
//   Handle None() const;                no bubble
//   bool Occupied(int x, int y) const;  a bubble is stored in the cell (false outside the storage)
//   template <class F> void ForEachNear(hp::Vec2 point, F&& visit) const;
//       visit(Handle, hp::Vec2 world, int order) for every bubble that may touch the
//       point (every bubble will do); order is its place in the board's bubble list
//   int Id(Handle) const;  CellOf(Handle) const (its cell: .x, .y);  hp::Vec2 World(Handle) const;
#include <limits>

#include "board/BoardGeometry.hpp"

namespace BoardRules {

// A walk back longer than this never finds a free cell (a bubble with no
// velocity left); the nearest free cell is taken instead.
constexpr int kMaxWalkBackSteps = 4000;

// The free cell of the storage nearest a point of the board's space; false
// when every cell is taken.
template <class Cells>
bool NearestFreeCell(const BoardGeometry& g, const Cells& cells, hp::Vec2 local, V2& out) {
    float best = std::numeric_limits<float>::max();
    bool found = false;
    for (int row = 0; row < g.lengthY; ++row) {
        const int cy = g.mapSizeY - row;
        for (int cx = 0; cx <= LastColumn(cy); ++cx) {
            if (cells.Occupied(cx, cy)) continue;
            const hp::Vec2 p = CellLocal(g, cx, cy);
            const float d = (p.x - local.x) * (p.x - local.x) + (p.y - local.y) * (p.y - local.y);
            if (d < best) {
                best = d;
                out = {cx, cy};
                found = true;
            }
        }
    }
    return found;
}

// The cell a bubble at `local` (board space) flying with `velocity` settles
// in: the snap cell, or, while that is taken, the snap cell of a point backed
// up along the path in tenths of the velocity, mirrored at the walls as the
// flight was. `local` ends where the walk ended. A cell below the storage
// may come out: the board grows to hold it.
template <class Cells>
V2 SettleCell(const BoardGeometry& g, const Cells& cells, hp::Vec2& local, hp::Vec2 velocity) {
    hp::Vec2 step{velocity.x / 10, velocity.y / 10};
    V2 cell = SnapCell(g, local);
    const float leftLine = g.leftWall + g.radius * 0.5f;
    const float rightLine = g.rightWall - g.radius * 0.5f;
    int steps = 0;
    while (cells.Occupied(cell.x, cell.y)) {
        if (++steps > kMaxWalkBackSteps) {
            if (!NearestFreeCell(g, cells, local, cell)) cell.y = g.mapSizeY - g.lengthY;
            break;
        }
        hp::Vec2 p = ToWorld(g, local) - step;
        if (p.x <= leftLine) {
            p.x = leftLine;
            step.x = -step.x;
        } else if (p.x >= rightLine) {
            p.x = rightLine;
            step.x = -step.x;
        }
        local = ToLocal(g, p);
        cell = SnapCell(g, local);
    }
    return cell;
}

// The board bubble a flying bubble at world `point` touches: among several,
// the latest in the board's list. None below the contact reach.
template <class Cells>
typename Cells::Handle FindContact(const BoardGeometry& g, const Cells& cells, hp::Vec2 point) {
    typename Cells::Handle best = cells.None();
    if (BelowContactReach(g, point.y)) return best;
    int bestOrder = -1;
    cells.ForEachNear(point, [&](typename Cells::Handle h, hp::Vec2 world, int order) {
        if (order > bestOrder && Touches(g, world, point)) {
            best = h;
            bestOrder = order;
        }
    });
    return best;
}

// The cells whose centres may lie within the contact square of a world
// point, for boards whose bubbles rest on their cells: two rows and two
// columns at most (and a hair more). visit(x, y), columns inside the grid.
template <class F>
void ForEachCellNear(const BoardGeometry& g, hp::Vec2 point, F&& visit) {
    constexpr float kSlack = 0.01f;
    const float pitch = g.radius + g.reduceY;
    const hp::Vec2 l = ToLocal(g, point);
    const float reachY = g.collideRadius / g.boardScale.y + kSlack;
    const float reachX = g.collideRadius / g.boardScale.x + kSlack;
    const int yLo = g.mapSizeY + static_cast<int>(std::ceil((l.y - reachY) / pitch));
    const int yHi = g.mapSizeY + static_cast<int>(std::floor((l.y + reachY) / pitch));
    for (int y = yLo; y <= yHi; ++y) {
        const float o = HexGrid::Shift(y) ? g.radius * 0.5f : 0.f;
        const int xLo = static_cast<int>(std::ceil((l.x - o - reachX) / g.radius));
        const int xHi = static_cast<int>(std::floor((l.x - o + reachX) / g.radius));
        for (int x = std::max(xLo, 0); x <= std::min(xHi, HexGrid::COLUMNS - 1); ++x) visit(x, y);
    }
}

// A bubble that bounced off `met` does not touch it again at once: false
// when `met` is the bubble touched last, else it becomes that bubble.
template <class Handle>
bool NewContact(Handle& touched, Handle met) {
    if (touched == met) return false;
    touched = met;
    return true;
}

// Where a flight ends.
struct FlightEnd {
    bool landed = false;  // false: lost below after a bumper, or still flying at the step cap
    int x = 0, y = 0;     // the cell it settles in
    int bounces = 0;      // off bumpers
    int walls = 0;        // off the side walls
    int steps = 0;        // frames of flight
};

// Flies a shot from world point `from` with `velocity` (world units a
// frame) as the game does, frame by frame: the move and the wall bounce,
// then the board's test (past the top row, or the contact), the settle, and
// a bumper sending it off again. `from` is also where it last bounced.
//
// Until a bumper bounces it the shot moves in world space; from then on it
// is the board's child, so each move goes through the board's transform as
// the game's does.
template <class Cells>
FlightEnd TraceFlight(const BoardGeometry& g, const Cells& cells, hp::Vec2 from,
                      hp::Vec2 velocity, int maxSteps) {
    using Handle = typename Cells::Handle;
    FlightEnd end;
    hp::Vec2 v = velocity;
    hp::Vec2 held = from;  // world position, or board-space once on the board
    bool onBoard = false;
    auto world = [&] { return onBoard ? ToWorld(g, held) : held; };
    auto place = [&](hp::Vec2 w) { held = onBoard ? ToLocal(g, w) : w; };
    hp::Vec2 bounce = from;
    Handle touched = cells.None(), bumper = cells.None();
    bool bounced = false;
    for (int step = 1; step <= maxSteps; ++step) {
        end.steps = step;
        hp::Vec2 pos = world() + v;
        place(pos);
        if (const int side = WallSide(g.leftWall, g.rightWall, g.radius, pos.x)) {
            pos.x = WallLine(side, g.leftWall, g.rightWall, g.radius);
            place(pos);
            v.x = -v.x;
            bounce = pos;
            ++end.walls;
        } else if (bounced && LostBelow(g, pos.y)) {
            return end;
        }
        const hp::Vec2 at = world();
        if (BelowTheBoard(g, at.y)) continue;
        Handle met = cells.None();
        if (!PastTheTopRow(g, at.y)) {
            met = FindContact(g, cells, at);
            if (met == cells.None() || !NewContact(touched, met)) continue;
        }
        hp::Vec2 local = onBoard ? held : ToLocal(g, at);
        const V2 cell = SettleCell(g, cells, local, v);
        if (met != cells.None() && Const::isBumper(cells.Id(met)) && met != bumper) {
            onBoard = true;
            held = CellLocal(g, cell.x, cell.y);
            const auto b = cells.CellOf(met);
            v = BumperBounce(g, cells.Id(met), b.x, b.y, cells.World(met), v, bounce);
            bounce = world();
            bounced = true;
            touched = cells.None();
            bumper = met;
            ++end.bounces;
            continue;
        }
        end.landed = true;
        end.x = cell.x;
        end.y = cell.y;
        return end;
    }
    return end;
}

}  // namespace BoardRules
