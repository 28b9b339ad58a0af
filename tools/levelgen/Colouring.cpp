/*
 * Paints a shape with plain bubbles and later adjusts them, writing each colour to a cell and its
 * mirror image together. ColourCells lays the first colours, either as random clusters or as a
 * regular block pattern, then breaks up groups that came out too big. SpreadColoursOverEdge works
 * on a board that is already coloured and trades mirrored pairs so that scarce colours come within
 * reach. Both read the board afresh in each round, because one recoloured pair changes the groups
 * and counts the next choice rests on.
 */
#include "Colouring.hpp"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>

#include "BoardCheck.hpp"
#include "Pieces.hpp"

namespace levelgen {

namespace {

// A cluster is designed on the left half; its mirror image gets the same
// colour. One that touches the middle merges with its mirror image, so its
// group on the board is both halves together.
struct Cluster final {
    // Left-half cells only; the mirror images are implied.
    std::vector<Cell> cells;
    // -1 until a colour is chosen, and until then the cluster blocks no colour for its neighbours.
    int colour = -1;
};

bool Contains(const std::vector<Cell>& cells, Cell c) {
    return std::find(cells.begin(), cells.end(), c) != cells.end();
}

// True when the cluster has a cell in the middle column, or a cell whose right-hand neighbour is
// the mirror image of one of its own cells.
bool TouchesMiddle(const std::vector<Cell>& cells) {
    for (Cell c : cells) {
        if (Geometry::U(c) == 0) return true;
        for (Cell n : Geometry::Neighbours(c))
            if (Geometry::U(n) > 0 && Contains(cells, Geometry::Mirror(n))) return true;
    }
    return false;
}

// Size of the cluster's group on the board: a middle cell is its own mirror image and counts once,
// others twice. Away from the middle the two halves are separate groups, so only one is counted.
int BoardSize(const std::vector<Cell>& cells) {
    if (!TouchesMiddle(cells)) return static_cast<int>(cells.size());
    int size = 0;
    for (Cell c : cells) size += Geometry::U(c) == 0 ? 1 : 2;
    return size;
}

// Replaces the whole piece, so a caller working on a board with specials must skip them first. In
// the middle column both writes hit the same cell.
void SetColour(Board& board, Cell c, int colour) {
    board.Set(c, Piece{colour, 0, -1});
    board.Set(Geometry::Mirror(c), Piece{colour, 0, -1});
}

void Clusters(Board& board, const CellSet& cells, const std::vector<int>& palette,
              const GroupSizes& sizes, Rng& rng) {
    std::vector<Cell> half;
    for (Cell c : cells.Cells())
        if (Geometry::IsLeftHalf(c)) half.push_back(c);
    rng.Shuffle(half);

    const Geometry& g = cells.geometry();
    // Filled for left-half cells only, so neighbours must be folded with LeftHalf before they are
    // looked up here.
    std::vector<int> owner(g.Size(), -1);
    std::vector<Cluster> clusters;
    for (Cell seed : half) {
        if (owner[Geometry::Index(seed)] >= 0) continue;
        const int id = static_cast<int>(clusters.size());
        Cluster cluster;
        cluster.cells.push_back(seed);
        owner[Geometry::Index(seed)] = id;
        const int target = rng.Between(sizes.smallest, sizes.largest);
        // The target can be overshot: with a target of 3, two cells off the middle count 2, and a
        // third that touches the middle column's far side makes the group 6. BreakLargeGroups
        // deals with such cases.
        while (BoardSize(cluster.cells) < target) {
            std::vector<Cell> next;
            for (Cell c : cluster.cells)
                for (Cell n : Geometry::Neighbours(c)) {
                    const Cell h = Geometry::LeftHalf(n);
                    if (cells.Has(h) && owner[Geometry::Index(h)] < 0 && !Contains(next, h))
                        next.push_back(h);
                }
            // Hemmed in by other clusters or the edge of the shape, the cluster stays below its
            // target.
            if (next.empty()) break;
            const Cell pick = rng.Pick(next);
            cluster.cells.push_back(pick);
            owner[Geometry::Index(pick)] = id;
        }
        clusters.push_back(std::move(cluster));
    }

    // Neighbouring clusters take different colours where they can; among the
    // colours left, the one used least so far.
    std::map<int, int> used;
    for (int c : palette) used[c] = 0;
    std::vector<int> order(clusters.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
    rng.Shuffle(order);
    // Colouring waits until every cell has an owner, so that all neighbouring clusters can be
    // found.
    for (int id : order) {
        std::vector<int> blocked;
        for (Cell c : clusters[id].cells)
            for (Cell n : Geometry::Neighbours(c)) {
                const Cell h = Geometry::LeftHalf(n);
                if (!cells.Has(h)) continue;
                const int other = owner[Geometry::Index(h)];
                if (other != id && clusters[other].colour >= 0)
                    blocked.push_back(clusters[other].colour);
            }
        int best = -1;
        double bestScore = 1e18;
        for (int colour : palette) {
            const bool free = std::find(blocked.begin(), blocked.end(), colour) == blocked.end();
            // The penalty outweighs the usage count, so a blocked colour wins only when the whole
            // palette is blocked. The random part varies the choice between equally used colours.
            const double score = (free ? 0 : 1e6) + used[colour] + rng.Unit();
            if (score < bestScore) {
                bestScore = score;
                best = colour;
            }
        }
        clusters[id].colour = best;
        // Counts bubbles on the board rather than clusters, so a large cluster weighs more in
        // later choices.
        used[best] += BoardSize(clusters[id].cells);
        for (Cell c : clusters[id].cells) SetColour(board, c, best);
    }
}

void Blocks(Board& board, const CellSet& cells, const std::vector<int>& palette,
            const ColourStyle& style, Rng& rng) {
    // The palette must not be empty, since its size is the divisor below.
    std::vector<int> order = palette;
    rng.Shuffle(order);
    const int n = static_cast<int>(order.size());
    const Geometry& g = cells.geometry();
    for (Cell c : cells.Cells()) {
        if (!Geometry::IsLeftHalf(c)) continue;
        const double au = std::abs(Geometry::U(c));
        const int bu = static_cast<int>(std::floor(au / style.blockWidth));
        const int bv = static_cast<int>(
            std::floor((g.Depth(c) + style.slant * au + style.phase) / style.blockHeight));
        // Steps of 1 across and 2 down keep blocks that touch at a corner apart too.
        const int index = ((bu + 2 * bv) % n + n) % n;
        SetColour(board, c, order[index]);
    }
}

// A group above the limit loses its most connected cell (and its mirror
// image) to the colour that touches it least.
void BreakLargeGroups(Board& board, const std::vector<int>& palette, int limit) {
    // Recolouring may enlarge another group, so the groups are searched again each round, and the
    // cap ends the loop if that never settles.
    for (int round = 0; round < 400; ++round) {
        const std::vector<std::vector<Cell>> groups = ColourGroups(board);
        const std::vector<Cell>* large = nullptr;
        for (const auto& group : groups)
            if (static_cast<int>(group.size()) > limit) {
                large = &group;
                break;
            }
        if (!large) return;
        const int colour = MatchColour(board.At(large->front()));
        Cell pick = large->front();
        int mostLinks = -1;
        for (Cell c : *large) {
            int links = 0;
            for (Cell n : Geometry::Neighbours(c))
                if (board.Has(n) && MatchColour(board.At(n)) == colour) ++links;
            if (links > mostLinks) {
                mostLinks = links;
                pick = c;
            }
        }
        // The group may lie on the right; folding is harmless because SetColour paints both sides.
        pick = Geometry::LeftHalf(pick);
        // With no other colour in the palette, best stays the old colour and nothing changes.
        int best = colour, fewest = 1 << 30;
        for (int other : palette) {
            if (other == colour) continue;
            int touching = 0;
            for (Cell c : {pick, Geometry::Mirror(pick)})
                for (Cell n : Geometry::Neighbours(c))
                    if (board.Has(n) && MatchColour(board.At(n)) == other) ++touching;
            if (touching < fewest) {
                fewest = touching;
                best = other;
            }
        }
        SetColour(board, pick, best);
    }
}

}  // namespace

// Harder levels get smaller groups; a hardness of exactly 0.3 or 0.65 belongs to the harder band.
GroupSizes GroupSizesFor(double hardness) {
    if (hardness < 0.3) return {2, 4, 6};
    if (hardness < 0.65) return {2, 3, 5};
    return {1, 3, 4};
}

void ColourCells(Board& board, const CellSet& cells, const std::vector<int>& palette,
                 const ColourStyle& style, const GroupSizes& sizes, Rng& rng) {
    if (style.blocks)
        Blocks(board, cells, palette, style, rng);
    else
        Clusters(board, cells, palette, sizes, rng);
    // Blocks ignore the cluster sizes and may keep groups of 6 even where the limit is 4.
    BreakLargeGroups(board, palette, std::max(sizes.limit, style.blocks ? 6 : 0));
}

void SpreadColoursOverEdge(Board& board, const std::vector<int>& palette, const CellSet& reserved) {
    // Each round moves one pair, and a colour with no plain bubbles needs two pairs to reach the
    // minimum of 3.
    for (size_t round = 0; round < 2 * palette.size(); ++round) {
        const CellSet open = OpenRegion(board);
        std::map<int, int> shown, plain;
        std::vector<Cell> edge;
        for (Cell c : board.Occupied()) {
            if (IsPlainColour(board.At(c))) ++plain[board.At(c).type];
            if (IsExposed(open, c)) {
                ++shown[MatchColour(board.At(c))];
                edge.push_back(c);
            }
        }
        // A colour missing from the edge, or with too few plain bubbles left
        // by the specials and babies to be popped at all.
        int missing = -1;
        for (int colour : palette)
            if (shown[colour] == 0 || plain[colour] < kFewestPlainBubbles) {
                missing = colour;
                break;
            }
        // Donors must match their mirror image, as both are repainted. A colour with 5 plain
        // bubbles can give two and keep 3; one with 4 cannot. When the edge lacks a colour, a
        // donor colour shown 3 times still shows at least once afterwards.
        if (missing < 0) return;
        // Shown on the edge but too few: a pair from anywhere will do.
        const std::vector<Cell> donors = shown[missing] == 0 ? edge : board.Occupied();
        Cell pick{-1, -1};
        int fewest = 1 << 30;
        for (Cell c : donors) {
            const Cell m = Geometry::Mirror(c);
            const Piece& p = board.At(c);
            if (!Geometry::IsLeftHalf(c) || !IsPlainColour(p) || reserved.Has(c) ||
                reserved.Has(m) || !(board.At(m) == p) || p.type == missing ||
                (shown[p.type] < 3 && shown[missing] == 0) ||
                plain[p.type] < kFewestPlainBubbles + 2)
                continue;
            // Away from bubbles of the new colour, so no large group appears.
            int touching = 0;
            for (Cell n : Geometry::Neighbours(c))
                touching += board.Has(n) && MatchColour(board.At(n)) == missing;
            if (touching < fewest) {
                fewest = touching;
                pick = c;
            }
        }
        // With no donor left the whole pass ends, leaving the board as it stands.
        if (pick.x < 0) return;
        SetColour(board, pick, missing);
    }
}

// Flood fill from each unseen bubble. Pieces with a negative match colour join no group, and no
// group is empty, which BreakLargeGroups relies on when it takes the front cell.
std::vector<std::vector<Cell>> ColourGroups(const Board& board) {
    const Geometry& g = board.geometry();
    std::vector<char> seen(g.Size(), 0);
    std::vector<std::vector<Cell>> groups;
    for (Cell start : board.Occupied()) {
        const int colour = MatchColour(board.At(start));
        if (colour < 0 || seen[Geometry::Index(start)]) continue;
        std::vector<Cell> group;
        std::deque<Cell> queue{start};
        seen[Geometry::Index(start)] = 1;
        while (!queue.empty()) {
            const Cell c = queue.front();
            queue.pop_front();
            group.push_back(c);
            for (Cell n : Geometry::Neighbours(c))
                if (board.Has(n) && !seen[Geometry::Index(n)] &&
                    MatchColour(board.At(n)) == colour) {
                    // Marked when queued, not when taken out, so a cell with several neighbours in
                    // the group is listed once.
                    seen[Geometry::Index(n)] = 1;
                    queue.push_back(n);
                }
        }
        groups.push_back(std::move(group));
    }
    return groups;
}

}  // namespace levelgen
