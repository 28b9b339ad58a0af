#pragma once
// The reach of element blasts: which bubbles fire, water, vine and sun (and
// their combinations) catch, in which order, with which pop delays, and the
// element bubbles caught going off in turn. A template over a view of the
// board's cells: the board runs it on its bubbles, the playtesting bot on
// its model of them (where the delays go nowhere).
//
// A blast view `Cells` provides:
//   using Handle = ...;   Handle None() const;
//   Handle At(int x, int y) const;      the bubble stored there, None when empty or outside
//   bool InStorage(int x, int y) const;
//   int Id(Handle), Effect(Handle), X(Handle), Y(Handle) const;
//   void SetEffect(Handle, int);        a bubble caught by fire is burnt (-1)
//   template <class F> void ForEachNeighbour(Handle, F&&) const;   link order
//   bool Caught(Handle) const;  void Catch(Handle);   the list of what goes (each once)
//   void MarkSpecial(Handle);           caught by a process
//   float Delay(Handle) const;  void SetDelay(Handle, float);   seconds before its pop
//   void RaiseDropDelay(float atLeast);  void SetDropDelay(float);
#include <algorithm>
#include <vector>

#include "board/HexGrid.hpp"
#include "leveldata/Const.hpp"
#include "leveldata/V2.hpp"

namespace BoardRules {

template <class Cells>
class ElementBlast final {
public:
    using Handle = typename Cells::Handle;

    // Runs the process(es) of root's element code: nothing for none or for
    // codes outside 1 to 15.
    static void GoOff(Cells& c, Handle root) {
        if (root == c.None()) return;
        const int x = c.X(root), y = c.Y(root);
        switch (c.Effect(root)) {
            case Const::Combine_Fire:
            case Const::Combine2_Fire_Sun:
                Fire(c, root);
                break;
            case Const::Combine_Water:
                Water(c, root, y, y);
                break;
            case Const::Combine2_Fire_Water:
                Fire(c, root);
                Water(c, root, y - 1, y + 1);
                break;
            case Const::Combine_Vine:
                Vine(c, root, x, x, y + 1, y + 6);
                break;
            case Const::Combine2_Fire_Vine:
                Fire(c, root);
                Vine(c, root, x - 1, x + 1, y + 1, y + 6);
                break;
            case Const::Combine2_Water_Vine:
                Water(c, root, y - 1, y + 1);
                Vine(c, root, x - 1, x + 1, y + 1, y + 6);
                break;
            case Const::Combine_Sun:
                Sun(c, root);
                break;
            case Const::Combine2_Water_Sun:
                Sun(c, root);
                Water(c, root, y, y + 1);
                break;
            case Const::Combine2_Sun_Vine:
                Sun(c, root);
                Vine(c, root, x, x, y + 1, y + 6);
                break;
            case Const::Combine4_Fire_Water_Sun_Vine:
                Vine(c, root, 0, 11, y - 4, y + 4);
                break;
            case Const::Combine3_Fire_Water_Vine:
            case Const::Combine3_Fire_Water_Sun:
            case Const::Combine3_Fire_Sun_Vine:
            case Const::Combine3_Water_Sun_Vine:
                Vine(c, root, 0, 11, y - 3, y + 3);
                break;
            default:
                break;
        }
    }

    // Every removable bubble within two neighbour steps of root.
    static void Fire(Cells& c, Handle root) {
        c.Catch(root);
        std::vector<Handle> collected;
        RingSearch(c, root, 2, collected);
        std::vector<Handle> remembered;
        for (Handle b : collected) {
            if (c.Caught(b)) continue;
            c.MarkSpecial(b);
            c.Catch(b);
            if (c.Effect(b) == 0) c.SetEffect(b, -1);  // burnt: it pops with the fire
            if (b != root && c.Effect(b) > 0) remembered.push_back(b);
        }
        for (Handle b : remembered) GoOff(c, b);
    }

    // Every removable bubble of the rows, but those carrying effects beyond sun.
    static void Water(Cells& c, Handle root, int fromRow, int toRow) {
        c.Catch(root);
        std::vector<Handle> collected;
        RowSearch(c, fromRow, toRow, collected);
        std::vector<Handle> remembered;
        for (Handle b : collected) {
            if (b == root || c.Caught(b)) continue;
            c.MarkSpecial(b);
            float d = c.Delay(root) +
                      static_cast<float>(Steps(c, root, b)) * Const::delay_to_next_water_trail;
            switch (c.Effect(root)) {
                case Const::Combine_Water:
                case Const::Combine2_Water_Vine:
                    c.SetDelay(b, d);
                    break;
                case Const::Combine2_Fire_Water:
                    d += Const::delay_to_complete_fire_explosion;
                    if (c.Delay(b) == 0) c.SetDelay(b, d);
                    break;
                case Const::Combine2_Water_Sun:
                    d += Const::delay_to_complete_sun_explosion;
                    if (c.Delay(b) == 0) c.SetDelay(b, d);
                    break;
                default:
                    break;
            }
            c.RaiseDropDelay(d + Const::delay_to_complete_trail);
            // Water caught by water does not start a second water.
            if (c.Effect(b) > 0 && c.Effect(b) != Const::Combine_Water) remembered.push_back(b);
            c.Catch(b);
        }
        for (Handle b : remembered) GoOff(c, b);
    }

    // Root and every removable or element bubble of the rectangle, each
    // column from its lowest row up.
    static void Vine(Cells& c, Handle root, int fromCol, int toCol, int fromRow, int toRow) {
        std::vector<Handle> collected{root};
        VineSearch(c, fromCol, toCol, fromRow, toRow, collected);
        std::vector<Handle> remembered;
        for (Handle b : collected) {
            if (c.Caught(b) || !(Removable(c, b) || c.Effect(b) > 0)) continue;
            if (b != root) {
                const float d = c.Delay(root) + static_cast<float>(Steps(c, root, b)) *
                                                    Const::delay_to_next_green_explosion;
                c.RaiseDropDelay(VineDelay(c, root, b, fromRow, d));
                if (c.Effect(b) > 0) remembered.push_back(b);
            }
            c.MarkSpecial(b);
            c.Catch(b);
        }
        for (Handle b : remembered) GoOff(c, b);
    }

    // Root's direct neighbours, but those carrying effects beyond sun.
    static void Sun(Cells& c, Handle root) {
        c.Catch(root);
        std::vector<Handle> remembered;
        c.ForEachNeighbour(root, [&](Handle n) {
            if (c.Caught(n) || !Removable(c, n) || c.Effect(n) > Const::Combine_Sun) return;
            c.MarkSpecial(n);
            c.SetDelay(n, Const::delay_to_next_sun_explosion);
            c.Catch(n);
            c.RaiseDropDelay(Const::delay_to_complete_sun_explosion);
            if (c.Effect(n) > 0) remembered.push_back(n);
        });
        for (Handle b : remembered) GoOff(c, b);
    }

    // What fire takes: every removable bubble within `times` rings of root
    // (only ever 2), root and caught bubbles aside, each with its ring's
    // pop delay.
    static void RingSearch(Cells& c, Handle root, int times, std::vector<Handle>& collected) {
        std::vector<V2> visited;
        Around(c, root, c.X(root), c.Y(root), times, 1, visited, collected);
    }

    // What water washes: the removable bubbles of the rows (those inside
    // the storage), but those carrying effects beyond sun.
    static void RowSearch(const Cells& c, int fromRow, int toRow, std::vector<Handle>& collected) {
        for (int y = fromRow; y <= toRow; ++y) {
            if (!c.InStorage(0, y)) continue;
            for (int x = 0; x < HexGrid::COLUMNS; ++x) {
                const Handle b = c.At(x, y);
                if (b != c.None() && Removable(c, b) && c.Effect(b) <= Const::Combine_Sun)
                    collected.push_back(b);
            }
        }
    }

    // What a vine grows over: every bubble of the rectangle, each column
    // from its lowest row up.
    static void VineSearch(const Cells& c, int fromCol, int toCol, int fromRow, int toRow,
                           std::vector<Handle>& collected) {
        for (int x = std::max(fromCol, 0); x <= std::min(toCol, 11); ++x)
            for (int y = fromRow; y <= toRow; ++y)
                if (const Handle b = c.At(x, y); b != c.None()) collected.push_back(b);
    }

private:
    static bool Removable(const Cells& c, Handle b) { return Const::CanRemovable(c.Id(b)); }
    static int Steps(const Cells& c, Handle a, Handle b) {
        return HexGrid::Steps(c.X(a), c.Y(a), c.X(b), c.Y(b));
    }

    // The ring search: the six neighbours of a cell, then, while rings
    // remain, the next ring grown from every cell visited so far (not from
    // those it adds). Cells outside the storage are not visited.
    static void Around(Cells& c, Handle root, int x, int y, int times, int circle,
                       std::vector<V2>& visited, std::vector<Handle>& collected) {
        for (int i = 0; i < 6; ++i) {
            const V2 n = HexGrid::RingNeighbour(x, y, i);
            AddAround(c, root, n.x, n.y, circle, visited, collected);
        }
        if (times <= 1) return;
        const size_t visitedSoFar = visited.size();
        for (size_t i = 0; i < visitedSoFar; ++i) {
            const V2 n = visited[i];
            Around(c, root, n.x, n.y, times - 1, circle + 1, visited, collected);
        }
    }

    static void AddAround(Cells& c, Handle root, int x, int y, int circle, std::vector<V2>& visited,
                          std::vector<Handle>& collected) {
        if (!c.InStorage(x, y)) return;
        const V2 cell{x, y};
        if (std::find(visited.begin(), visited.end(), cell) != visited.end()) return;
        visited.push_back(cell);
        if (c.Effect(root) == Const::Combine2_Fire_Sun) c.SetDropDelay(2);
        const Handle b = c.At(x, y);
        if (b == c.None() || b == root || !Removable(c, b) || c.Caught(b)) return;
        if (std::find(collected.begin(), collected.end(), b) != collected.end()) return;
        if (c.Delay(b) == 0)
            c.SetDelay(b, static_cast<float>(circle) * Const::delay_to_next_fire_explosion +
                              c.Delay(root));
        c.RaiseDropDelay(c.Delay(b) + Const::delay_to_complete_fire_explosion);
        collected.push_back(b);
    }

    // The pop delay of a bubble a vine catches, by root's code; what it
    // gives the drop delay.
    static float VineDelay(Cells& c, Handle root, Handle b, int fromRow, float d) {
        const int bx = c.X(b), by = c.Y(b);
        auto setIfUnset = [&](float v) {
            if (c.Delay(b) == 0) c.SetDelay(b, v);
            return v;
        };
        auto set = [&](float v) {
            c.SetDelay(b, v);
            return v;
        };
        switch (c.Effect(root)) {
            case Const::Combine_Vine:
                return set(d);
            case Const::Combine2_Fire_Vine:
                return setIfUnset(d + Const::delay_to_complete_fire_explosion);
            case Const::Combine2_Water_Vine:
                return setIfUnset(static_cast<float>(HexGrid::Steps(bx, fromRow - 1, bx, by)) *
                                      Const::delay_to_next_green_explosion +
                                  Const::delay_to_complete_trail);
            case Const::Combine3_Fire_Water_Vine:
                return set(Const::delayTimeGreenCombine3() + Const::delayTimeWaterCombine3() +
                           Const::delayTimeFireExplosionCombine3(bx, by));
            case Const::Combine3_Fire_Water_Sun:
                return set(Const::delayTimeSunExplosionCombine3(c.X(root)) +
                           Const::delayTimeWaterCombine3() +
                           Const::delayTimeFireExplosionCombine3(bx, by));
            case Const::Combine2_Sun_Vine:
                return setIfUnset(d + Const::delay_to_complete_sun_explosion);
            case Const::Combine3_Fire_Sun_Vine:
                return set(Const::delayTimeSunExplosionCombine3(c.X(root)) +
                           Const::delayTimeGreenCombine3() +
                           Const::delayTimeFireExplosionCombine3(bx, by));
            case Const::Combine3_Water_Sun_Vine:
                return set(Const::delayTimeSunExplosionCombine3(c.X(root)) +
                           Const::delayTimeGreenCombine3() + Const::delayTimeWaterTrail(bx, by));
            case Const::Combine4_Fire_Water_Sun_Vine:
                c.SetDelay(b, Const::delayTimeCombine4(bx, by));
                return d;
            default:
                return d;
        }
    }
};

}  // namespace BoardRules
