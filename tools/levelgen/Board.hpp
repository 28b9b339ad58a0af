#pragma once
// A level's board while it is designed: one piece per cell.
#include <vector>

#include "Grid.hpp"

namespace levelgen {

constexpr int kNoType = -1;

// One bubble as the level file lists it: its type, its figure (sub-type, 0
// for none) and its inner colour (-1 for none).
struct Piece final {
    int type = kNoType;
    int sub = 0;
    int inner = -1;
    bool operator==(const Piece&) const = default;
};

class Board final {
public:
    explicit Board(int mapSizeY) : geometry_(mapSizeY), pieces_(geometry_.Size()) {}

    const Geometry& geometry() const { return geometry_; }
    int MapSizeY() const { return geometry_.MapSizeY(); }
    bool Has(Cell c) const {
        return geometry_.IsValid(c) && pieces_[Geometry::Index(c)].type != kNoType;
    }
    // Valid cells only.
    const Piece& At(Cell c) const { return pieces_[Geometry::Index(c)]; }
    void Set(Cell c, const Piece& p) { pieces_[Geometry::Index(c)] = p; }
    void Clear(Cell c) { pieces_[Geometry::Index(c)] = Piece{}; }
    // Occupied cells in file order.
    std::vector<Cell> Occupied() const {
        std::vector<Cell> cells;
        for (Cell c : geometry_.Cells())
            if (Has(c)) cells.push_back(c);
        return cells;
    }

private:
    Geometry geometry_;
    std::vector<Piece> pieces_;
};

}  // namespace levelgen
