/*
 * Works out which bubbles vanish when an element goes off, following the chain through other
 * elements it catches. AddBlast builds a short-lived Blast around the caller's list and marks, and
 * GoOff then works through a growing list of pending effects. Spread turns an effect code into
 * cells, and Take decides whether a cell counts, records it and queues its own effect. The stamp
 * in the marks keeps a bubble from being taken twice, which is also what makes a chain end.
 */
#include "bot/BotBlast.hpp"

#include <algorithm>

#include "leveldata/Const.hpp"

namespace {

class Blast final {
public:
    Blast(const BotBoard& board, std::vector<int>& cells, std::vector<uint32_t>& mark,
          uint32_t stamp)
        : board_(board), cells_(cells), mark_(mark), stamp_(stamp) {}

    void GoOff(int origin, int effect) {
        // A bubble going off is gone with its blast (the shot's own cell is
        // empty on the board and stays out).
        if (board_.cells()[origin].id >= 0 && mark_[origin] != stamp_) {
            mark_[origin] = stamp_;
            cells_.push_back(origin);
        }
        pending_.push_back({origin, effect});
        // Counted by index, and the entry copied out, because Spread may append to pending_ and
        // move its storage. A reference or iterator held across the call could dangle.
        for (size_t i = 0; i < pending_.size(); ++i) {
            const auto [at, code] = pending_[i];
            Spread(at, code);
        }
    }

private:
    struct Pending {
        int at;
        int effect;
    };

    // The one gate into the result: cells off the model (-1), already stamped or empty are dropped
    // here, so the shapes below need not check. The stamp is set before the effect is queued, so
    // two elements that reach each other go off once each.
    void Take(int i) {
        if (i < 0 || mark_[i] == stamp_) return;
        const BotBoard::Cell& c = board_.cells()[i];
        if (c.id < 0) return;
        mark_[i] = stamp_;
        cells_.push_back(i);
        if (c.effect > 0) pending_.push_back({i, c.effect});
    }

    // Every cell within two steps, through empty cells too.
    void Fire(int origin) {
        // The first step reaches the six neighbours, the second the neighbours of those. The
        // second brings back the origin and the first ring, which Take ignores as already stamped.
        std::vector<int> ring{origin}, next;
        for (int step = 0; step < 2; ++step) {
            next.clear();
            for (int c : ring)
                for (int n : board_.Neighbours(c))
                    if (n >= 0 && std::find(next.begin(), next.end(), n) == next.end()) {
                        next.push_back(n);
                        Take(n);
                    }
            ring.swap(next);
        }
    }

    void Rows(int fromRow, int toRow) {
        for (int y = fromRow; y <= toRow; ++y)
            for (int x = 0; x < BotBoard::kColumns; ++x) Take(board_.IndexOf(x, y));
    }

    void Spread(int at, int effect) {
        const int x = board_.XOf(at), y = board_.YOf(at);
        // Grows towards larger y, which is up the board. Columns are cut to the grid here, so at x
        // = 0 a three-wide vine covers columns 0 and 1; rows off the model come back from IndexOf
        // as -1.
        auto vine = [&](int fromCol, int toCol, int fromRow, int toRow) {
            for (int cx = std::max(fromCol, 0); cx <= std::min(toCol, BotBoard::kColumns - 1); ++cx)
                for (int cy = fromRow; cy <= toRow; ++cy) Take(board_.IndexOf(cx, cy));
        };
        auto sun = [&] {
            for (int n : board_.Neighbours(at)) Take(n);
        };
        // The codes add up: 1 is fire, 2 a row, 4 a vine, 8 a sun, so 5 is fire with a vine, here
        // three columns wide. 9 needs only the fire, whose two steps already cover the sun's six
        // cells. Sums of three clear seven rows, and 15 clears nine.
        switch (effect) {
            case 1:
            case 9:
                Fire(at);
                break;
            case 2:
                Rows(y, y);
                break;
            case 3:
                Fire(at);
                Rows(y - 1, y + 1);
                break;
            case 4:
                vine(x, x, y + 1, y + 6);
                break;
            case 5:
                Fire(at);
                vine(x - 1, x + 1, y + 1, y + 6);
                break;
            case 6:
                Rows(y - 1, y + 1);
                vine(x - 1, x + 1, y + 1, y + 6);
                break;
            case 8:
                sun();
                break;
            case 10:
                sun();
                Rows(y, y + 1);
                break;
            case 12:
                sun();
                vine(x, x, y + 1, y + 6);
                break;
            case 15:
                Rows(y - 4, y + 4);
                break;
            case 7:
            case 11:
            case 13:
            case 14:
                Rows(y - 3, y + 3);
                break;
            default:
                break;
        }
    }

    const BotBoard& board_;
    std::vector<int>& cells_;
    std::vector<uint32_t>& mark_;
    uint32_t stamp_;
    std::vector<Pending> pending_;
};

}  // namespace

void AddBlast(const BotBoard& board, int origin, int effect, std::vector<int>& cells,
              std::vector<uint32_t>& mark, uint32_t stamp) {
    // A negative origin would index outside the cells and marks, and an effect of 0 or less means
    // there is no element to set off.
    if (origin < 0 || effect <= 0) return;
    Blast(board, cells, mark, stamp).GoOff(origin, effect);
}
