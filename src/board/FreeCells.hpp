#pragma once
// The free cells of a board (inside the walls, inside the storage, empty),
// kept row by row so that a walk for the nearest one looks only at rows that
// have one: what the cannons fire into. Only rows with a free cell are
// held, so a full board costs nothing to search.
#include <cstdint>
#include <map>

#include "board/HexGrid.hpp"

class FreeCells final {
public:
    using Mask = uint16_t;  // bit x: column x is free

    void Clear() { rows_.clear(); }
    void Set(int x, int y, bool free) {
        if (x < 0 || x >= HexGrid::COLUMNS) return;
        const Mask bit = static_cast<Mask>(1u << x);
        auto it = rows_.find(y);
        if (free) {
            if (it == rows_.end())
                rows_.emplace(y, bit);
            else
                it->second |= bit;
        } else if (it != rows_.end()) {
            it->second &= static_cast<Mask>(~bit);
            if (it->second == 0) rows_.erase(it);
        }
    }
    // Every column of `mask` in row y free, the others not.
    void SetRow(int y, Mask mask) {
        if (mask == 0)
            rows_.erase(y);
        else
            rows_[y] = mask;
    }
    bool IsFree(int x, int y) const {
        if (x < 0 || x >= HexGrid::COLUMNS) return false;
        auto it = rows_.find(y);
        return it != rows_.end() && (it->second >> x & 1u);
    }
    bool empty() const { return rows_.empty(); }
    // Rows with a free cell, by y.
    const std::map<int, Mask>& rows() const { return rows_; }

private:
    std::map<int, Mask> rows_;
};
