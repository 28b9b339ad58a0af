#pragma once
// Cells of a level's board. Rows run from 0 (the level's bottom row) to
// mapSizeY (its top row), twelve columns, odd rows shifted right by half a
// column. The generator always uses an even mapSizeY, so a row's parity is
// also its parity counted from the top, which is what the game's own rule
// counts: an odd row holds columns 0 to 10 only.
#include <array>
#include <compare>
#include <vector>

namespace levelgen {

constexpr int kColumns = 12;

struct Cell final {
    int x = 0;
    int y = 0;
    auto operator<=>(const Cell&) const = default;
};

// The line a pair of neighbours lies on, numbered like the game's link
// directions: along the row, upper left to lower right, upper right to lower left.
enum class Axis { Row = 0, DownRight = 1, DownLeft = 2 };

class Geometry final {
public:
    explicit Geometry(int mapSizeY) : mapSizeY_(mapSizeY) {}

    int MapSizeY() const { return mapSizeY_; }
    int Rows() const { return mapSizeY_ + 1; }
    int Size() const { return Rows() * kColumns; }
    static int RowWidth(int y) { return (y & 1) ? kColumns - 1 : kColumns; }
    bool IsValid(Cell c) const {
        return c.y >= 0 && c.y <= mapSizeY_ && c.x >= 0 && c.x < RowWidth(c.y);
    }
    // Index into per-cell arrays; valid cells only.
    static int Index(Cell c) { return c.y * kColumns + c.x; }
    // Every valid cell, top row first and each row left to right: the order
    // the level file lists its bubbles in.
    std::vector<Cell> Cells() const;
    // Rows below the top row.
    int Depth(Cell c) const { return mapSizeY_ - c.y; }

    // The six neighbour cells in the game's order: left, upper left, upper
    // right, right, lower right, lower left. Some may lie off the board.
    static std::array<Cell, 6> Neighbours(Cell c);
    static constexpr std::array<Axis, 6> kNeighbourAxis = {
        Axis::Row, Axis::DownRight, Axis::DownLeft, Axis::Row, Axis::DownRight, Axis::DownLeft};
    // One step along an axis; forward is to the right, or downwards.
    static Cell Step(Cell c, Axis axis, bool forward);

    // The mirror image about the middle of the board. The half-column offset
    // makes it exact in every row, and it keeps neighbours neighbours (the two
    // slanted axes trade places).
    static Cell Mirror(Cell c) { return {RowWidth(c.y) - 1 - c.x, c.y}; }
    static Axis MirrorAxis(Axis a);
    // Horizontal offset of a cell's centre from the middle, in columns, -5.5
    // to 5.5; 0 only for the middle cell of an odd row.
    static double U(Cell c) { return c.x + ((c.y & 1) ? 0.5 : 0.0) - 5.5; }
    // The left half, middle cells of odd rows included: the part the
    // generator designs before mirroring it.
    static bool IsLeftHalf(Cell c) { return U(c) <= 0; }
    static Cell LeftHalf(Cell c) { return IsLeftHalf(c) ? c : Mirror(c); }

private:
    int mapSizeY_;
};

// A set of cells of one board: a shape, the cells kept for a lesson...
class CellSet final {
public:
    explicit CellSet(const Geometry& g) : geometry_(g), has_(g.Size(), 0) {}

    const Geometry& geometry() const { return geometry_; }
    bool Has(Cell c) const { return geometry_.IsValid(c) && has_[Geometry::Index(c)]; }
    void Add(Cell c) {
        if (geometry_.IsValid(c)) has_[Geometry::Index(c)] = 1;
    }
    void Remove(Cell c) {
        if (geometry_.IsValid(c)) has_[Geometry::Index(c)] = 0;
    }
    int Count() const;
    std::vector<Cell> Cells() const;  // file order

private:
    Geometry geometry_;
    std::vector<char> has_;
};

}  // namespace levelgen
