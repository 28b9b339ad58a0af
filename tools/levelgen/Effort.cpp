#include "Effort.hpp"

#include <algorithm>
#include <cstdlib>

#include "Aim.hpp"
#include "BoardCheck.hpp"
#include "GameRules.hpp"
#include "Pieces.hpp"
#include "board/BoardBlasts.hpp"
#include "board/BoardGroups.hpp"
#include "leveldata/Const.hpp"

namespace levelgen {

namespace {

constexpr int kMaxSteps = 200;

struct Target final {
    std::vector<Cell> cells;
    int cost = 1;
};

using Blast = BoardRules::ElementBlast<DesignCells>;

// A bubble a shot of its colour joins, with the same-coloured bubbles next
// to it, by the board's colour rule (inner colours count; chains and element
// bubbles do not join).
bool Groups(const DesignCells& cells, int i) {
    const int colour = cells.Colour(i);
    return Const::isNormal(colour) &&
           BoardRules::JoinsColourGroup(colour, colour, cells.Effect(i), cells.Id(i));
}

// What an element bubble on the board takes with it when a shot sets it
// off: the board's own blast, chained elements included. False when a death
// bubble would go off with it.
bool AddBlast(const Board& board, Cell at, std::vector<Cell>& cells) {
    DesignCells view(board);
    Blast::GoOff(view, DesignCells::IndexOf(at));
    for (int i : view.caught()) {
        const Cell c = DesignCells::CellOf(i);
        if (board.At(c).type == Const::Death) return false;
        if (std::find(cells.begin(), cells.end(), c) == cells.end()) cells.push_back(c);
    }
    return true;
}

// What a shot can touch.
CellSet Touchable(const Board& board, Reach reach, Moment moment) {
    if (reach == Reach::Aimed) return TouchableCells(board, moment);
    CellSet touchable(board.geometry());
    const CellSet open = OpenRegion(board);
    for (Cell c : board.Occupied())
        if (IsExposed(open, c)) touchable.Add(c);
    return touchable;
}

std::vector<Target> Targets(const Board& board, Reach reach, Moment moment) {
    const CellSet touchable = Touchable(board, reach, moment);
    CellSet taken(board.geometry());
    DesignCells cells(board);
    std::vector<int> queue;
    std::vector<Target> targets;
    for (Cell c : board.Occupied()) {
        const Piece& p = board.At(c);
        if (taken.Has(c) || !ShotClears(p) || !touchable.Has(c)) continue;
        Target t;
        if (Groups(cells, DesignCells::IndexOf(c))) {
            cells.ClearVisited();
            BoardRules::SearchGroup(cells, DesignCells::IndexOf(c), BoardRules::GroupRule::Colour,
                                    queue, [&](int i) {
                                        t.cells.push_back(DesignCells::CellOf(i));
                                        taken.Add(DesignCells::CellOf(i));
                                    });
            t.cost = t.cells.size() >= 2 ? 1 : 2;
            targets.push_back(std::move(t));
            continue;
        }
        t.cells.push_back(c);
        taken.Add(c);
        if (Const::isSpecial(p.type) && !AddBlast(board, c, t.cells)) {
            continue;  // it would set off a death bubble
        }
        targets.push_back(std::move(t));
    }
    return targets;
}

// Plus figures on the board less badboon figures: the shots their going
// gives back.
int ShotFigures(const Board& board) {
    int n = 0;
    for (Cell c : board.Occupied()) {
        if (board.At(c).sub == Const::Plus) ++n;
        if (board.At(c).sub == Const::Badboon) --n;
    }
    return n;
}

// Steps on the hexagonal grid, near enough for steering.
int Distance(Cell a, Cell b) {
    const int dy = std::abs(a.y - b.y);
    const double dx = std::abs(Geometry::U(a) - Geometry::U(b));
    return dy + std::max(0, static_cast<int>(dx - dy * 0.5 + 0.5));
}

// How the player weighs a pop that frees no baby yet.
enum class Taste {
    Dig,     // close to the babies above all
    Volume,  // what pops and falls, with a pull towards the babies
};

double Worth(Taste taste, int freed, int popped, int removed, int nearest, int cost) {
    const double baby = 1000.0 * freed - 15.0 * (cost - 1);
    if (taste == Taste::Dig) return baby + 3.0 * removed - 10.0 * nearest;
    return baby + 10.0 * popped + 15.0 * (removed - popped) + 40.0 / (1.0 + nearest);
}

Effort PlayOut(const Board& start, Reach reach, Taste taste) {
    Board board = start;
    Effort effort{0, 1000};
    for (int step = 0; step < kMaxSteps; ++step) {
        const int babies = CountBabies(board);
        if (babies == 0) {
            effort.cost = std::max(effort.cost, 0);
            return effort;
        }
        std::vector<Cell> babyCells;
        for (Cell c : board.Occupied())
            if (board.At(c).sub == Const::Baby) babyCells.push_back(c);
        const std::vector<Target> targets =
            Targets(board, reach, step == 0 ? Moment::FirstShot : Moment::LaterShot);
        if (targets.empty()) return {kStuck, 0};
        effort.narrowest = std::min<int>(effort.narrowest, static_cast<int>(targets.size()));

        double bestScore = -1e18;
        Board best = board;
        int bestCost = 1;
        const int shotFigures = ShotFigures(board);
        for (const Target& t : targets) {
            Board after = board;
            PopAndDrop(after, t.cells);
            // A plus figure that goes gives a shot back, a badboon takes one.
            const int cost = t.cost - (shotFigures - ShotFigures(after));
            const int freed = babies - CountBabies(after);
            const int removed = static_cast<int>(board.Occupied().size() - after.Occupied().size());
            int nearest = 1000;
            for (Cell c : t.cells)
                for (Cell b : babyCells) nearest = std::min(nearest, Distance(c, b));
            const double score = Worth(taste, freed, static_cast<int>(t.cells.size()), removed,
                                       nearest, cost);
            if (score > bestScore) {
                bestScore = score;
                best = std::move(after);
                bestCost = cost;
            }
        }
        board = std::move(best);
        effort.cost += bestCost;
    }
    return {kStuck, effort.narrowest};
}

}  // namespace

Effort GreedyEffort(const Board& board, Reach reach) {
    const Effort dig = PlayOut(board, reach, Taste::Dig);
    // Where all is reachable, a player that goes for volume sometimes finds
    // a cheaper way (cutting what holds the babies rather than digging).
    if (reach == Reach::Aimed) return dig;
    const Effort volume = PlayOut(board, reach, Taste::Volume);
    return volume.cost < dig.cost ? volume : dig;
}

}  // namespace levelgen
