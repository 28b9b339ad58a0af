#pragma once
// The board's rules of points: where a cell lies, which cell a point snaps
// to, the side walls of a flight, the contact square and the bumper bounce.
// Plain functions of a geometry record, so that the board, the playtesting
// bot and the level generator compute them the same way, bit for bit.
//
// Every function uses only +, -, *, /, sqrt and exact roundings, never a
// library sine or power: the same inputs give the same bits on every
// machine (the level generator's files depend on it).
//
// The board object is a root of the scene with no turn: its transform maps a
// local point to the world as local * scale + position, and back as
// (world - position) / scale, which ToWorld and ToLocal do in the same
// float operations.
#include <algorithm>
#include <cmath>

#include "board/HexGrid.hpp"
#include "leveldata/Const.hpp"
#include "leveldata/V2.hpp"
#include "platform/Vec.hpp"

// What the rules need to know of a board and its screen. Lengths in world
// units; rows are level rows (the top row is mapSizeY).
struct BoardGeometry final {
    float radius = 0.43f;         // centre distance of two neighbours in a row
    float collideRadius = 0.29f;  // half the side of the contact square
    float reduceY = -0.06f;       // the row pitch is radius + reduceY
    float leftWall = -2.15f;      // the controller's side limits
    float rightWall = 2.2f;
    float botLimit = 0;           // a shot sent back below botLimit - radius / 2 is lost
    hp::Vec2 boardPosition;       // world position of the board object: the top row's column 0
    hp::Vec2 boardScale{1, 1};
    int mapSizeY = 0;             // the top row
    int lengthY = 0;              // storage rows (cell (x, y) is stored at row mapSizeY - y)
    float lowestBubblePos = 0;    // world y of the lowest bubble
    int lowestBubbleY = 0;        // its level row
};

namespace BoardRules {

inline int StorageRow(const BoardGeometry& g, int y) {
    return g.mapSizeY - y;
}

// The last column of a row: odd rows are half a column shorter.
inline int LastColumn(int y) {
    return HexGrid::Shift(y) ? 10 : 11;
}

// Nearest integer, a half going to the even neighbour.
inline int RoundHalfEven(float v) {
    const float r = std::round(v);
    if (std::fabs(v - std::trunc(v)) == 0.5f) return 2 * static_cast<int>(std::round(v * 0.5f));
    return static_cast<int>(r);
}

// A cell's centre in the board object's space.
inline hp::Vec2 CellLocal(const BoardGeometry& g, int x, int y) {
    const float R = g.radius;
    const float px = R * static_cast<float>(x) + (HexGrid::Shift(y) ? R * 0.5f : 0.f);
    const float py = (R + g.reduceY) * static_cast<float>(-StorageRow(g, y));
    return {px, py};
}

inline hp::Vec2 ToWorld(const BoardGeometry& g, hp::Vec2 local) {
    return {local.x * g.boardScale.x + g.boardPosition.x,
            local.y * g.boardScale.y + g.boardPosition.y};
}

inline hp::Vec2 ToLocal(const BoardGeometry& g, hp::Vec2 world) {
    auto div = [](float a, float b) { return b == 0 ? 0.f : a / b; };
    return {div(world.x - g.boardPosition.x, g.boardScale.x),
            div(world.y - g.boardPosition.y, g.boardScale.y)};
}

inline hp::Vec2 CellWorld(const BoardGeometry& g, int x, int y) {
    return ToWorld(g, CellLocal(g, x, y));
}

// The cell a point of the board's space snaps to. A point above the top row
// goes into the top row; the column is clamped to the row's width, the
// width of the lowered row.
inline V2 SnapCell(const BoardGeometry& g, hp::Vec2 local) {
    const float R = g.radius;
    int y = g.mapSizeY + RoundHalfEven(local.y / (R + g.reduceY));
    const float o = HexGrid::Shift(y) ? R * 0.5f : 0.f;
    int x = RoundHalfEven((local.x - o) / R);
    y = std::min(y, g.mapSizeY);
    x = std::clamp(x, 0, LastColumn(y));
    return {x, y};
}

// Where the board object is placed when a level starts (it stays there
// until the first shot has been processed): the top row one pitch above the
// level's height, never below the top limit; column 0 half a bubble in from
// the left wall.
inline float StartBoardY(float radius, float reduceY, int mapSizeY, float topLimit) {
    return std::max((radius + reduceY) * static_cast<float>(mapSizeY + 1), topLimit);
}
inline float BoardX(float leftWall, float radius) {
    return leftWall - 0.05f + radius * 0.5f;
}

// The height the board object comes to rest at after a shot: a tall board
// with its lowest bubble two pitches above the bottom limit, a short one
// hanging from the top limit.
inline float RestingBoardY(float radius, float reduceY, int mapSizeY, int lowestBubbleY,
                           float topLimit, float botLimit) {
    const float pitch = radius + reduceY;
    const int rows = mapSizeY - lowestBubbleY + 1;
    return pitch * static_cast<float>(rows) >= topLimit - botLimit
               ? pitch * static_cast<float>(rows + 1) + botLimit
               : topLimit;
}

// ------------------------------------------------------------- walls

// Which wall a flying bubble's centre is past: 1 the left, 2 the right, 0
// none. A bubble stops half a radius short of a wall.
inline int WallSide(float leftWall, float rightWall, float radius, float x) {
    if (x < leftWall + 0.5f * radius) return 1;
    if (x > rightWall - 0.5f * radius) return 2;
    return 0;
}

// Where a bubble past a wall is put back (side 1 or 2).
inline float WallLine(int side, float leftWall, float rightWall, float radius) {
    const float half = 0.5f * radius;
    return side == 1 ? leftWall + half : rightWall - half;
}

// A bubble sent back by a bumper is lost once it is this far down.
inline bool LostBelow(const BoardGeometry& g, float y) {
    return y < g.botLimit - 0.5f * g.radius;
}

// ----------------------------------------------------------- contact

// The flight test skips a bubble still this far below the lowest bubble.
inline bool BelowTheBoard(const BoardGeometry& g, float y) {
    return y < g.lowestBubblePos - g.radius;
}

// A bubble above the top row settles into it.
inline bool PastTheTopRow(const BoardGeometry& g, float y) {
    return y > g.boardPosition.y;
}

// Nothing is met below this, however close.
inline bool BelowContactReach(const BoardGeometry& g, float y) {
    return y < g.lowestBubblePos - (g.collideRadius + g.reduceY);
}

// The contact test of a point and a board bubble's world position: a
// square, not a circle.
inline bool Touches(const BoardGeometry& g, hp::Vec2 bubble, hp::Vec2 point) {
    return std::fabs(bubble.y - point.y) < g.collideRadius &&
           std::fabs(bubble.x - point.x) < g.collideRadius;
}

// ----------------------------------------------------------- bumpers

// The cell a bumper bounces along with: left bumpers up and to the right,
// right bumpers up and to the left, horizontal ones to the right; (0, 0)
// for anything else.
inline V2 BumperPartner(int id, int x, int y) {
    const int p = HexGrid::Shift(y);
    if (Const::isLeftBumper(id)) return {x + p, y + 1};
    if (Const::isRightBumper(id)) return {x - 1 + p, y + 1};
    if (Const::isHorBumper(id)) return {x + 1, y};
    return {0, 0};
}

// The velocity a bumper in cell (x, y) at world position `bumper` gives a
// shot, `bounce` being where the shot last bounced: mirrored across the line
// of the bumper and its partner. The partner's world position is the
// board's position plus the cell's local position.
inline hp::Vec2 BumperBounce(const BoardGeometry& g, int id, int x, int y, hp::Vec2 bumper,
                             hp::Vec2 velocity, hp::Vec2 bounce) {
    const V2 partner = BumperPartner(id, x, y);
    const hp::Vec2 partnerLocal = CellLocal(g, partner.x, partner.y);
    const hp::Vec3 p1{g.boardPosition.x + partnerLocal.x, g.boardPosition.y + partnerLocal.y, 0};
    const hp::Vec3 p0{bumper.x, bumper.y, 0};
    const hp::Vec3 axis = p0 - p1;
    const hp::Vec3 q{bounce.x, bounce.y, 0};
    hp::Vec3 proj = hp::Vec3::Project(q, axis);
    if (proj.y == 0) {
        proj += p0.y != 0 ? hp::Vec3{0, p0.y, 0} : hp::Vec3{0, 2 * q.y, 0};
    } else if (proj.x == 0) {
        proj += p0.x != 0 ? hp::Vec3{p0.x, 0, 0} : hp::Vec3{2 * q.x, 0, 0};
    }
    const hp::Vec3 n = hp::Vec3::Normalize(q - proj);
    return hp::Vec3::Reflect({velocity.x, velocity.y, 0}, n).xy();
}

}  // namespace BoardRules
