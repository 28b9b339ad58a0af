#pragma once
// The game's own board rules on a board under design: the game's screen
// geometry (twelve bubbles across the 480x800 play area, the shooter below)
// and a view of the board's cells that the board's rule functions
// (board/BoardFlight, BoardGroups, BoardBlasts) run on, as the game runs
// them on its bubbles.
#include <algorithm>
#include <vector>

#include "Board.hpp"
#include "board/BoardFlight.hpp"
#include "board/BoardGeometry.hpp"
#include "leveldata/Const.hpp"
#include "platform/Vec.hpp"

namespace levelgen {

// When a shot is aimed: the level's first shot finds the board where the
// level start put it; every later one where the scroll after a shot leaves it.
enum class Moment { FirstShot, LaterShot };
// The game's geometry for `board` when a shot is aimed: the walls and sizes
// of the screen, the board object where the game has put it.
BoardGeometry GameGeometry(const Board& board, Moment moment);
// The same for a board of `mapSizeY` whose lowest bubble sits in `lowestRow`
// (below 0 once shots have hung below the level's rows).
BoardGeometry GameGeometry(int mapSizeY, int lowestRow, Moment moment);
// Where the game's shots start (the loaded slot).
hp::Vec2 ShooterPosition();

// A board's cells as the rules see them. A bubble is its cell's index
// (Geometry::Index). Marks and the caught list belong to the view.
class DesignCells final {
public:
    using Handle = int;

    DesignCells(const Board& board, const BoardGeometry& geometry);
    explicit DesignCells(const Board& board, Moment moment = Moment::LaterShot);

    static Cell CellOf(int i) { return {i % kColumns, i / kColumns}; }
    static int IndexOf(Cell c) { return Geometry::Index(c); }

    Handle None() const { return -1; }

    // Cells: the board's, in the game's storage (rows down to mapSizeY - lengthY + 1).
    bool InStorage(int x, int y) const;
    Handle At(int x, int y) const;
    bool Occupied(int x, int y) const { return At(x, y) >= 0; }
    template <class F>
    void ForEachNear(hp::Vec2 point, F&& visit) const {
        BoardRules::ForEachCellNear(geometry_, point, [&](int x, int y) {
            if (const Handle h = At(x, y); h >= 0)
                visit(h, World(h), (board_.MapSizeY() - y) * kColumns + x);  // file order
        });
    }
    template <class F>
    void ForEachNeighbour(Handle h, F&& visit) const {
        for (Cell n : Geometry::Neighbours(CellOf(h)))
            if (board_.Has(n)) visit(IndexOf(n));
    }
    template <class F>
    void ForEachTopRowBubble(F&& visit) const {
        for (int x = 0; x < kColumns; ++x)
            if (board_.Has({x, board_.MapSizeY()})) visit(IndexOf({x, board_.MapSizeY()}));
    }
    template <class F>
    void ForEachCloud(F&& visit) const {
        for (Cell c : board_.Occupied())
            if (board_.At(c).type == Const::Cloud) visit(IndexOf(c));
    }

    // Bubbles, as the game makes them from the file's pieces.
    int Id(Handle h) const { return board_.At(CellOf(h)).type; }
    int Colour(Handle h) const;
    int Effect(Handle h) const;
    void SetEffect(Handle h, int effect) { burnt_[h] = effect == -1; }
    int X(Handle h) const { return h % kColumns; }
    int Y(Handle h) const { return h / kColumns; }
    hp::Vec2 World(Handle h) const { return BoardRules::CellWorld(geometry_, X(h), Y(h)); }

    // Search marks.
    bool Visited(Handle h) const { return visited_[h] != 0; }
    void Visit(Handle h) { visited_[h] = 1; }
    void ClearVisited() { std::fill(visited_.begin(), visited_.end(), 0); }

    // What a blast catches; pop delays go nowhere.
    bool Caught(Handle h) const { return caught_[h] != 0; }
    void Catch(Handle h) {
        if (caught_[h]) return;
        caught_[h] = 1;
        caughtList_.push_back(h);
    }
    const std::vector<int>& caught() const { return caughtList_; }
    void MarkSpecial(Handle) {}
    float Delay(Handle) const { return 0; }
    void SetDelay(Handle, float) {}
    void RaiseDropDelay(float) {}
    void SetDropDelay(float) {}

    const BoardGeometry& geometry() const { return geometry_; }

private:
    const Board& board_;
    BoardGeometry geometry_;
    std::vector<char> visited_, caught_, burnt_;
    std::vector<int> caughtList_;
};

}  // namespace levelgen
