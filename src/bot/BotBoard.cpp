/*
 * Holds the bot's copy of the board and lets the shared flight rules run on it. Reset must come
 * first, since it sizes the cells and stores the geometry that turns x and y into an index; Put
 * then fills in the bubbles. TraceShot wraps the finished board in FlightCells, the small view
 * through which the flight rules ask about cells.
 */
#include "bot/BotBoard.hpp"

#include <algorithm>

#include "board/HexGrid.hpp"

namespace {

constexpr int kExtraRows = 8;         // model rows below the game's storage
constexpr int kMaxFlightSteps = 900;  // 15 s of flight: longer is a lost shot

// The model as the flight rules' cells view: a bubble is a cell index.
class FlightCells final {
public:
    using Handle = int;
    explicit FlightCells(const BotBoard& board) : board_(board) {}

    Handle None() const { return -1; }
    // Model rows below the game's storage count as empty here, even if a bubble was put there.
    bool Occupied(int x, int y) const {
        return BoardRules::StorageRow(board_.geometry, y) < board_.geometry.lengthY &&
               board_.Occupied(x, y);
    }
    template <class F>
    void ForEachNear(hp::Vec2 point, F&& visit) const {
        BoardRules::ForEachCellNear(board_.geometry, point, [&](int x, int y) {
            const int i = board_.IndexOf(x, y);
            if (i < 0) return;
            const BotBoard::Cell& c = board_.cells()[i];
            if (c.id >= 0) visit(i, c.world, c.order);
        });
    }
    int Id(Handle h) const { return board_.cells()[h].id; }
    V2 CellOf(Handle h) const { return {board_.XOf(h), board_.YOf(h)}; }
    hp::Vec2 World(Handle h) const { return board_.cells()[h].world; }

private:
    const BotBoard& board_;
};

}  // namespace

void BotBoard::Reset(const BoardGeometry& g) {
    // With lengthY 20 and mapSizeY 12 this is max(20, 17) + 8 = 28 rows.
    const int rows = std::max(g.lengthY, g.mapSizeY + 5) + kExtraRows;
    // Must be worked out before geometry and rows_ are overwritten below. The neighbour table
    // depends on just these two values, so a board of the same shape keeps it.
    const bool sameShape = rows == rows_ && g.mapSizeY == geometry.mapSizeY;
    geometry = g;
    rows_ = rows;
    cells_.assign(static_cast<size_t>(rows_) * kColumns, Cell{});
    occupied_.clear();
    if (sameShape && neighbours_.size() == cells_.size()) return;
    neighbours_.resize(cells_.size());
    for (size_t i = 0; i < cells_.size(); ++i) {
        const int x = XOf(static_cast<int>(i)), y = YOf(static_cast<int>(i));
        for (int k = 0; k < 6; ++k) {
            const V2 n = HexGrid::Neighbour(x, y, k);
            // IndexOf reads geometry and rows_, so both must already hold the new shape here.
            neighbours_[i][k] = IndexOf(n.x, n.y);
        }
    }
}

int BotBoard::IndexOf(int x, int y) const {
    // Rows count down from the top: with mapSizeY 10, the cell x = 3, y = 8 is in row 2 and has
    // index 2 * 12 + 3 = 27.
    const int row = geometry.mapSizeY - y;
    if (x < 0 || x >= kColumns || row < 0 || row >= rows_) return -1;
    return row * kColumns + x;
}

void BotBoard::Put(int x, int y, const Cell& cell) {
    const int i = IndexOf(x, y);
    if (i < 0) return;
    // Listed only when an empty cell becomes full, so replacing a bubble does not list its index
    // twice.
    if (cells_[i].id < 0 && cell.id >= 0) occupied_.push_back(i);
    cells_[i] = cell;
}

const BotBoard::Cell* BotBoard::At(int x, int y) const {
    const int i = IndexOf(x, y);
    return i < 0 ? nullptr : &cells_[i];
}

bool BotBoard::Occupied(int x, int y) const {
    const Cell* c = At(x, y);
    return c && c->id >= 0;
}

BoardRules::FlightEnd TraceShot(const BotBoard& board, hp::Vec2 from, hp::Vec2 velocity) {
    return BoardRules::TraceFlight(board.geometry, FlightCells(board), from, velocity,
                                   kMaxFlightSteps);
}
