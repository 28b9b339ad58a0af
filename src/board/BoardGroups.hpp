#pragma once
// Groups on the board: the same-colour group of a bubble, what is held by
// the top row or a cloud (everything else falls), and which lock and chain
// pieces are chained together. Templates over a view of the board's cells,
// so the board, the playtesting bot and the level generator run the same
// searches.
//
// A cells view `Cells` provides:
//   using Handle = ...;   Handle None() const;
//   int Id(Handle) const;       the bubble's type
//   int Colour(Handle) const;   what it matches as: its inner colour, else its type
//   int Effect(Handle) const;   its element code
//   template <class F> void ForEachNeighbour(Handle, F&& visit) const;
//       the bubbles linked to it, in the board's link order
//   bool Visited(Handle) const;  void Visit(Handle);   marks of the current search
//   template <class F> void ForEachTopRowBubble(F&&) const;   storage row 0, by column
//   template <class F> void ForEachCloud(F&&) const;          the board's clouds
#include <algorithm>
#include <array>
#include <vector>

#include "leveldata/BubbleKinds.hpp"
#include "leveldata/Const.hpp"

namespace BoardRules {

// What a search accepts beyond its start: neighbours of the same colour
// (the game's condition 0), bubbles of any kind (1), or nothing.
enum class GroupRule { Colour, AnyKind, StartOnly };

// Whether a neighbour joins the colour group of a bubble of `fromColour`:
// same colour, no element effect and not a chain (a chain's inner colour
// does not match while it is locked).
constexpr bool JoinsColourGroup(int fromColour, int colour, int effect, int id) {
    return colour >= 0 && colour == fromColour && effect == 0 && !Const::isChain(id);
}

// Breadth-first from `start` over the link lists; `take` sees every bubble
// the search reaches, the start first (whatever its colour), in search
// order. Marks stay set for the caller.
template <class Cells, class Take>
void SearchGroup(Cells& cells, typename Cells::Handle start, GroupRule rule,
                 std::vector<typename Cells::Handle>& queue, Take&& take) {
    using Handle = typename Cells::Handle;
    queue.clear();
    queue.push_back(start);
    for (size_t i = 0; i < queue.size(); ++i) {
        const Handle e = queue[i];
        cells.Visit(e);
        take(e);
        cells.ForEachNeighbour(e, [&](Handle n) {
            if (cells.Visited(n)) return;
            const bool accept =
                rule == GroupRule::AnyKind ||
                (rule == GroupRule::Colour &&
                 JoinsColourGroup(cells.Colour(e), cells.Colour(n), cells.Effect(n), cells.Id(n)));
            if (!accept) return;
            queue.push_back(n);
            cells.Visit(n);
        });
    }
}

// Marks every bubble held by the top row or by a cloud, through bubbles of
// any kind: what is left unmarked falls. Clouds that hold only each other
// are marked too but go to `loneClouds`: they pop.
template <class Cells>
void FindHeld(Cells& cells, std::vector<typename Cells::Handle>& queue,
              std::vector<typename Cells::Handle>& group,
              std::vector<typename Cells::Handle>& loneClouds) {
    using Handle = typename Cells::Handle;
    loneClouds.clear();
    cells.ForEachTopRowBubble(
        [&](Handle top) { SearchGroup(cells, top, GroupRule::AnyKind, queue, [](Handle) {}); });
    cells.ForEachCloud([&](Handle cloud) {
        if (cells.Visited(cloud)) return;  // held already
        group.clear();
        SearchGroup(cells, cloud, GroupRule::AnyKind, queue, [&](Handle b) { group.push_back(b); });
        const bool onlyClouds = std::all_of(group.begin(), group.end(),
                                            [&](Handle b) { return cells.Id(b) == Const::Cloud; });
        if (onlyClouds) loneClouds.insert(loneClouds.end(), group.begin(), group.end());
    });
}

// Whether a lock or chain piece of `type` being linked to a neighbour of
// `otherType` on axis `dir` (0 the row, 1 upper left to lower right, 2 upper
// right to lower left) is chained to it: unlocking one opens the other.
inline bool AreChainPartners(int dir, int type, int otherType) {
    struct Row {
        int dir;
        int type;
        std::array<int, 6> partners;
    };
    constexpr int kNone = -1000;
    static constexpr Row kRows[] = {
        {0, 16, {16, 19, 35, 38, 44, 47}},
        {0, 19, {16, 35, 38, kNone, kNone, kNone}},
        {0, 35, {16, 19, 35, 47, kNone, kNone}},
        {0, 38, {16, 19, 38, 44, kNone, kNone}},
        {0, 44, {16, 38, kNone, kNone, kNone, kNone}},
        {0, 47, {16, 35, kNone, kNone, kNone, kNone}},
        {1, 17, {17, 20, 36, 39, 45, 48}},
        {1, 20, {17, 36, 39, kNone, kNone, kNone}},
        {1, 36, {17, 20, 36, 48, kNone, kNone}},
        {1, 39, {17, 20, 39, 45, kNone, kNone}},
        {1, 45, {17, 39, kNone, kNone, kNone, kNone}},
        {1, 48, {17, 36, kNone, kNone, kNone, kNone}},
        {2, 18, {18, 21, 37, 40, 46, 49}},
        {2, 21, {18, 37, 40, kNone, kNone, kNone}},
        {2, 37, {18, 21, 37, 49, kNone, kNone}},
        {2, 40, {18, 21, 40, 46, kNone, kNone}},
        {2, 46, {18, 40, kNone, kNone, kNone, kNone}},
        {2, 49, {18, 37, kNone, kNone, kNone, kNone}},
    };
    for (const Row& row : kRows) {
        if (row.dir != dir || row.type != type) continue;
        return std::find(row.partners.begin(), row.partners.end(), otherType) != row.partners.end();
    }
    return false;
}

// What a landing does to a neighbour of `id`, as its kind's row answers
// (leveldata::Landing): a normal colour or a question bubble keeps the shot
// safe from spikes and death bubbles; clouds, transparent bubbles, smoke and
// lantern drains are taken with the landing.
constexpr bool IsColourNeighbour(int id) {
    return leveldata::KindOf(id).landing == leveldata::Landing::Shields;
}
constexpr bool LandingTakes(int id) {
    return leveldata::KindOf(id).landing == leveldata::Landing::Taken;
}

// What a shot settled in its cell does to its neighbours, in link order, by
// each neighbour's landing answer: an unshielded spike takes the shot,
// clouds, transparent bubbles, smoke and drains are taken, an unshielded
// death bubble goes off and ends the landing (the neighbours after it have
// no say), and each settled element bubble beside it goes off. `says` hears
// it all:
//   void SpikeTakesShot(Handle spike);  void Taken(Handle);
//   void DeathSetOff(Handle death);     void SetOff(Handle element);
// Returns false when a death bubble went off.
template <class Cells, class Says>
bool Land(Cells& cells, typename Cells::Handle shot, Says& says) {
    using Handle = typename Cells::Handle;
    bool shielded = false;
    cells.ForEachNeighbour(
        shot, [&](Handle n) { shielded = shielded || IsColourNeighbour(cells.Id(n)); });
    bool death = false;
    cells.ForEachNeighbour(shot, [&](Handle n) {
        if (death) return;
        const leveldata::Landing answer = leveldata::KindOf(cells.Id(n)).landing;
        if (answer == leveldata::Landing::TakesShot && !shielded) {
            says.SpikeTakesShot(n);
        } else if (answer == leveldata::Landing::Taken) {
            says.Taken(n);
        } else if (answer == leveldata::Landing::GoesOff && !shielded) {
            death = true;
            says.DeathSetOff(n);
            return;
        }
        if (n != shot && cells.Effect(n) > 0) says.SetOff(n);
    });
    return !death;
}

}  // namespace BoardRules
