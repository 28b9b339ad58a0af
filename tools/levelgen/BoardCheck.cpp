/*
 * Judges whether a designed board suits its level plan and gives the first fault found as text.
 * CheckBoard tests single cells first, then how near each palette colour lies to the first shots,
 * and at last plays the board out, once popping all that is exposed and once with an aiming
 * player. The helpers build on each other: OpenRegion floods the empty cells, IsExposed reads that
 * set, and PopAndDrop applies one pop with the help of PartnersOf and HeldCells. The greedy player
 * in Effort.cpp calls the same PopAndDrop, so a change to it shifts the effort figures as well.
 */
#include "BoardCheck.hpp"

#include <algorithm>
#include <deque>

#include "Colouring.hpp"
#include "Effort.hpp"
#include "GameRules.hpp"
#include "Kinds.hpp"
#include "Pieces.hpp"
#include "board/BoardGroups.hpp"
#include "leveldata/BubbleKinds.hpp"
#include "leveldata/Const.hpp"

namespace levelgen {

// Breadth-first flood from the gaps in row 0, the bottom row. A cell joins `open` when it is
// queued, not when it is taken out, so it is queued only once. With row 0 full the set stays
// empty, and then only the bubbles of that row are exposed.
CellSet OpenRegion(const Board& board) {
    const Geometry& g = board.geometry();
    CellSet open(g);
    std::deque<Cell> queue;
    for (int x = 0; x < Geometry::RowWidth(0); ++x)
        if (!board.Has({x, 0})) {
            open.Add({x, 0});
            queue.push_back({x, 0});
        }
    while (!queue.empty()) {
        const Cell c = queue.front();
        queue.pop_front();
        for (Cell n : Geometry::Neighbours(c))
            if (g.IsValid(n) && !board.Has(n) && !open.Has(n)) {
                open.Add(n);
                queue.push_back(n);
            }
    }
    return open;
}

bool IsExposed(const CellSet& open, Cell c) {
    if (c.y == 0) return true;
    for (Cell n : Geometry::Neighbours(c))
        if (open.Has(n)) return true;
    return false;
}

// FindHeld leaves its answer as visited marks in `cells`, which are read back here for the
// occupied cells. `loneClouds` is appended to, not emptied first.
CellSet HeldCells(const Board& board, std::vector<Cell>* loneClouds) {
    DesignCells cells(board);
    std::vector<int> queue, group, lone;
    BoardRules::FindHeld(cells, queue, group, lone);
    CellSet held(board.geometry());
    for (Cell c : board.Occupied())
        if (cells.Visited(DesignCells::IndexOf(c))) held.Add(c);
    if (loneClouds)
        for (int i : lone) loneClouds->push_back(DesignCells::CellOf(i));
    return held;
}

std::vector<Cell> PartnersOf(const Board& board, Cell c) {
    std::vector<Cell> partners;
    const auto neighbours = Geometry::Neighbours(c);
    // Walks by index because the axis of a link is looked up under the same number as the
    // neighbour.
    for (int i = 0; i < 6; ++i) {
        const Cell n = neighbours[i];
        if (board.Has(n) &&
            ArePartners(board.At(c).type, board.At(n).type, Geometry::kNeighbourAxis[i]))
            partners.push_back(n);
    }
    return partners;
}

bool ShotClears(const Piece& p) {
    return leveldata::KindOf(p.type).removal == leveldata::Removal::Pops;
}

int CountBabies(const Board& board) {
    int n = 0;
    for (Cell c : board.Occupied()) n += board.At(c).sub == Const::Baby ? 1 : 0;
    return n;
}

// Collects everything linked to the lock first and changes it afterwards. Partners are judged by
// type, so a chain turned into its colour during the walk could cut off the chains behind it.
void OpenChains(Board& board, Cell lock) {
    std::deque<Cell> queue{lock};
    std::vector<Cell> seen{lock};
    while (!queue.empty()) {
        const Cell c = queue.front();
        queue.pop_front();
        for (Cell p : PartnersOf(board, c)) {
            if (std::find(seen.begin(), seen.end(), p) != seen.end()) continue;
            seen.push_back(p);
            queue.push_back(p);
        }
    }
    // Other locks met on the way carry the walk on but stay shut. An opened chain becomes its
    // inner colour and keeps its figure.
    for (Cell c : seen)
        if (c != lock && Const::isChain(board.At(c).type))
            board.Set(c, Piece{board.At(c).inner, board.At(c).sub, -1});
}

// The order matters: locks open their chains while they are still on the board, then the popped
// cells go and gifts beside them open, and only then is it asked what still hangs. An opened gift
// stays as a blue bubble unless it falls.
void PopAndDrop(Board& board, const std::vector<Cell>& popped) {
    for (Cell c : popped)
        if (Const::isLock(board.At(c).type)) OpenChains(board, c);
    for (Cell c : popped) {
        board.Clear(c);
        // A gift next to a popped bubble opens into something that can be popped.
        for (Cell n : Geometry::Neighbours(c))
            if (board.Has(n) && Const::isGift(board.At(n).type))
                board.Set(n, Piece{Const::Normal_Blue, board.At(n).sub, -1});
    }
    // What hangs from nothing falls; clouds holding only each other pop.
    std::vector<Cell> loneClouds;
    const CellSet held = HeldCells(board, &loneClouds);
    for (Cell c : board.Occupied())
        if (!held.Has(c)) board.Clear(c);
    // Lone clouds count as held, so the loop above leaves them and they need clearing on their
    // own.
    for (Cell c : loneClouds) board.Clear(c);
}

namespace {

// The most an aiming greedy player may spend on a board: the longest boards
// the game's bot still wins more often than not ask about this much.
constexpr int kLongestDig = 90;

std::string Describe(Cell c) {
    std::string s = "(";
    s += std::to_string(c.x);
    s += ", ";
    s += std::to_string(c.y);
    s += ")";
    return s;
}

}  // namespace

// Ignores colours: each round pops everything exposed at once, so success only shows that no baby
// is walled in. A board without babies passes straight away.
bool BabiesCanBeFreed(const Board& start) {
    Board board = start;
    // Each round removes at least one bubble and adds none, so a board within CheckBoard's limit
    // of 300 is settled before the cap of 400.
    for (int round = 0; round < 400 && CountBabies(board) > 0; ++round) {
        const CellSet open = OpenRegion(board);
        std::vector<Cell> popped;
        for (Cell c : board.Occupied())
            if (ShotClears(board.At(c)) && IsExposed(open, c)) popped.push_back(c);
        // Nothing exposed can pop, so further rounds would leave the board as it is.
        if (popped.empty()) return false;
        PopAndDrop(board, popped);
    }
    return CountBabies(board) == 0;
}

std::string CheckBoard(const Board& board, const LevelPlan& plan) {
    const Geometry& g = board.geometry();
    const std::vector<Cell> cells = board.Occupied();
    if (g.MapSizeY() % 2 != 0) return "mapSizeY is odd";
    bool top = false, bottom = false;
    for (Cell c : cells) {
        // MapSizeY is the index of the top row: a size of 6 means rows 0 to 6, seven in all.
        top = top || c.y == g.MapSizeY();
        bottom = bottom || c.y == 0;
    }
    if (!top || !bottom) return "the top or the bottom row is empty";
    if (cells.size() < 24 || cells.size() > 300) return "too few or too many bubbles";

    const CellSet held = HeldCells(board);
    for (Cell c : cells) {
        const Piece& p = board.At(c);
        if (!held.Has(c)) return "bubble " + Describe(c) + " hangs from nothing";
        // The top row holds itself up, so a bubble that can only fall would stay there for good.
        if (c.y == g.MapSizeY() && MustFall(p.type))
            return "a bubble that only falls sits in the top row at " + Describe(c);
        if (IsLockOrChain(p.type)) {
            const std::vector<Cell> partners = PartnersOf(board, c);
            if (partners.empty()) return "lock or chain without a partner at " + Describe(c);
            if (Const::isChain(p.type)) {
                // The chain must be opened by some lock along its partner links.
                std::vector<Cell> seen{c};
                bool lock = false;
                // `seen` grows during the loop, hence the index rather than an iterator. For chain
                // A linked to chain B linked to a lock, A adds B, and B's turn finds the lock.
                for (size_t i = 0; i < seen.size() && !lock; ++i)
                    for (Cell q : PartnersOf(board, seen[i])) {
                        lock = lock || Const::isLock(board.At(q).type);
                        if (std::find(seen.begin(), seen.end(), q) == seen.end()) seen.push_back(q);
                    }
                if (!lock) return "chain without a lock at " + Describe(c);
            }
            // OpenChains uses the inner colour as the new type, so it must be a real colour.
            if (!Const::isNormal(p.inner))
                return "lock or chain without a colour at " + Describe(c);
        }
        if (p.sub == Const::Baby && !Const::isNormal(p.type))
            return "a baby not in a colour bubble at " + Describe(c);
        if (p.sub == Const::LanternFill &&
            std::find(plan.lanterns.begin(), plan.lanterns.end(), p.type) == plan.lanterns.end())
            return "a lantern-fill figure of a colour without its lantern";
        if (leveldata::KindOf(p.type).drainsLanterns && plan.lanterns.empty())
            return "a lantern drain in a level without lanterns";
        if (p.type == Const::Death) {
            int coloured = 0;
            for (Cell n : Geometry::Neighbours(c))
                coloured += board.Has(n) && IsColourNeighbour(board.At(n)) ? 1 : 0;
            if (coloured < 3) return "a death bubble with too few colours around it";
        }
        const int colour = MatchColour(p);
        if (colour >= 0 &&
            std::find(plan.palette.begin(), plan.palette.end(), colour) == plan.palette.end())
            return "a colour outside the level's palette";
    }
    // A cloud with nothing but clouds around it pops at the first shot.
    for (Cell c : cells)
        if (board.At(c).type == Const::Cloud) {
            // Empty neighbours do not count, so a cloud standing alone is refused too.
            bool holds = false;
            for (Cell n : Geometry::Neighbours(c))
                holds = holds || (board.Has(n) && board.At(n).type != Const::Cloud);
            if (!holds) return "a cloud holding nothing at " + Describe(c);
        }

    int babies = 0;
    for (Cell c : cells) babies += board.At(c).sub == Const::Baby ? 1 : 0;
    if (babies != plan.babies) return "wrong number of babies";

    // Each colour has bubbles enough and lies within the first two layers a
    // shot can reach; most colours (four, or all when fewer) in the first.
    const CellSet open = OpenRegion(board);
    // `second` holds the neighbours of edge bubbles. An edge bubble with no other edge bubble
    // beside it is missing from it, which is why both sets are asked below.
    CellSet edge(g), second(g);
    for (Cell c : cells)
        if (IsExposed(open, c)) edge.Add(c);
    for (Cell c : edge.Cells())
        for (Cell n : Geometry::Neighbours(c))
            if (board.Has(n)) second.Add(n);
    int onEdge = 0;
    for (int colour : plan.palette) {
        int plain = 0;
        bool first = false, near = false;
        for (Cell c : cells) {
            const Piece& p = board.At(c);
            // Plain bubbles are counted over the whole board, while reach goes by MatchColour and
            // so may be met by a bubble that is not plain.
            if (IsPlainColour(p) && p.type == colour) ++plain;
            if (MatchColour(p) != colour) continue;
            first = first || edge.Has(c);
            near = near || second.Has(c);
        }
        if (plain < kFewestPlainBubbles)
            return "colour " + std::to_string(colour) + " has fewer than " +
                   std::to_string(kFewestPlainBubbles) + " bubbles";
        if (!first && !near) return "colour " + std::to_string(colour) + " cannot be reached";
        onEdge += first ? 1 : 0;
    }
    // A palette of three needs all three on the edge; one of five needs four, and the fifth may
    // lie in the second layer.
    if (onEdge < std::min<int>(4, static_cast<int>(plan.palette.size())))
        return "too few colours within the first shots' reach";

    const std::vector<Kind> shown = KindsOnBoard(board);
    // Only planned kinds that are absent fail; extra kinds on the board pass.
    for (Kind k : plan.kinds)
        if (std::find(shown.begin(), shown.end(), k) == shown.end())
            return std::string("no ") + InfoOf(k).name + " on the board";
    if (!BabiesCanBeFreed(board)) return "some baby cannot be freed";
    // Reaching everything through the space below is not enough: straight
    // aims must get at the babies too, or the board is a fortress.
    const Effort aimed = GreedyEffort(board, Reach::Aimed);
    // Stuck means that babies remained when no target was left or the step limit ran out.
    if (aimed.cost == kStuck) return "no aim gets at some baby";
    // A long dig through one or two bubbles at a time fills up with misfits.
    if (aimed.narrowest <= 2 && aimed.cost > 40) return "the aims dig through a slot";
    // Cost is not a plain count of pops: a lone colour bubble costs 2, a group of two or more
    // costs 1, and plus or badboon figures that go shift it. A cost of 90 still passes.
    if (aimed.cost > kLongestDig) return "too long a dig for the aims";
    return {};
}

}  // namespace levelgen
