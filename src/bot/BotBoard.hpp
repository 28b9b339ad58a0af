#pragma once
// The board as the playtesting bot sees it: the cells of the grid with what
// the rules need of their bubbles, and the board's geometry. The rules
// themselves are the board's own (board/BoardFlight and friends); this is
// only what they run on.
#include <array>
#include <vector>

#include "board/BoardFlight.hpp"
#include "board/BoardGeometry.hpp"
#include "platform/Vec.hpp"

class BotBoard final {
public:
    static constexpr int kColumns = 12;

    struct Cell {
        int id = -1;  // -1: empty
        int color = -1;
        int sub = 0;
        int effect = 0;
        hp::Vec2 world;  // where the bubble is
        int order = -1;  // its place in the board's bubble list (contact takes the last)
    };

    BoardGeometry geometry;

    // Empties the model for a board of this shape; rows beyond the game's
    // storage are kept too, for shots that land below it.
    void Reset(const BoardGeometry& g);
    // Puts a bubble in a cell; out-of-range cells are ignored.
    void Put(int x, int y, const Cell& cell);
    // The cell, or null outside the model. Storage row = mapSizeY - y.
    const Cell* At(int x, int y) const;
    bool Occupied(int x, int y) const;
    int rows() const { return rows_; }
    hp::Vec2 CellWorld(int x, int y) const { return BoardRules::CellWorld(geometry, x, y); }

    // The model's indices of the six neighbour cells of a cell index, in
    // the grid's order; -1 for a cell outside the grid.
    const std::array<int, 6>& Neighbours(int index) const { return neighbours_[index]; }

    // Cells by index: row-major from the top storage row; -1 outside.
    int IndexOf(int x, int y) const;
    int XOf(int index) const { return index % kColumns; }
    int YOf(int index) const { return geometry.mapSizeY - index / kColumns; }
    const std::vector<Cell>& cells() const { return cells_; }
    // The indices of the cells holding a bubble, in the order they were put.
    const std::vector<int>& occupied() const { return occupied_; }

private:
    std::vector<Cell> cells_;
    std::vector<int> occupied_;
    std::vector<std::array<int, 6>> neighbours_;  // by cell index, made with the shape
    int rows_ = 0;
};

// Flies a bubble from world point `from` with `velocity` (world units a
// frame, as the controller gives a shot) by the board's own flight rules.
BoardRules::FlightEnd TraceShot(const BotBoard& board, hp::Vec2 from, hp::Vec2 velocity);
