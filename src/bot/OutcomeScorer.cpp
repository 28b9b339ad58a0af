/*
 * Works out what a shot settling in one cell would do and turns that into a single number, without
 * writing to the board. ScoringCells lays the shot over the const model and gives the shared
 * BoardRules templates the cell access they ask for. Its marks live in OutcomeScorer's arrays and
 * are tied to the current stamps, so a scorer handles one Score call at a time. Within a call the
 * order is fixed: landing, colour or rainbow catch, removal of what was caught, search for what is
 * still held, then the counts and the weighing.
 */
#include "bot/OutcomeScorer.hpp"

#include <algorithm>
#include <cmath>

#include "board/BoardBlasts.hpp"
#include "board/BoardGroups.hpp"
#include "board/HexGrid.hpp"
#include "leveldata/BubbleKinds.hpp"
#include "leveldata/Const.hpp"

// The model with the shot in its cell, as the rules' cells view: what the
// landing and the processing catch is marked, and once the caught bubbles
// are taken off (RemoveCaught) they are gone for the drop search. Pop
// delays go nowhere: only what goes counts here.
class ScoringCells final {
public:
    using Handle = int;

    ScoringCells(const BotBoard& board, OutcomeScorer& s, int shot, const BotBoard::Cell& shotCell,
                 int storageRows)
        : board_(board), s_(s), shot_(shot), shotCell_(shotCell), storageRows_(storageRows) {}

    Handle None() const { return -1; }
    const BotBoard::Cell& CellAt(int i) const { return i == shot_ ? shotCell_ : board_.cells()[i]; }
    // Caught bubbles stay present until RemoveCaught flips gone_; from then on a newly caught one
    // vanishes at once.
    bool Present(int i) const { return i >= 0 && CellAt(i).id >= 0 && !(gone_ && Caught(i)); }
    void RemoveCaught() { gone_ = true; }

    // Cells.
    bool InStorage(int x, int y) const {
        const int row = BoardRules::StorageRow(board_.geometry, y);
        return x >= 0 && x < HexGrid::COLUMNS && row >= 0 && row < storageRows_;
    }
    Handle At(int x, int y) const {
        if (!InStorage(x, y)) return -1;
        const int i = board_.IndexOf(x, y);
        return Present(i) ? i : -1;
    }
    template <class F>
    void ForEachNeighbour(Handle h, F&& visit) const {
        for (int n : board_.Neighbours(h))
            if (Present(n)) visit(n);
    }
    template <class F>
    void ForEachTopRowBubble(F&& visit) const {
        // The column doubles as the handle here, which relies on the model storing the top row at
        // indices 0 to COLUMNS - 1.
        for (int x = 0; x < HexGrid::COLUMNS; ++x)
            if (Present(x)) visit(x);
    }
    template <class F>
    void ForEachCloud(F&& visit) const {
        for (int i : board_.occupied())
            if (Present(i) && CellAt(i).id == Const::Cloud) visit(i);
    }

    // Bubbles.
    int Id(Handle h) const { return CellAt(h).id; }
    int Colour(Handle h) const { return CellAt(h).color; }
    int Effect(Handle h) const { return s_.burnt_[h] == s_.scoreStamp_ ? -1 : CellAt(h).effect; }
    // The rules only ever burn (-1) a caught bubble.
    void SetEffect(Handle h, int effect) {
        // Burning is noted in a mark because the model is const; Effect then reads -1 for that
        // cell until the next Score call.
        if (effect == -1) s_.burnt_[h] = s_.scoreStamp_;
    }
    int X(Handle h) const { return board_.XOf(h); }
    int Y(Handle h) const { return board_.YOf(h); }

    // Search marks.
    bool Visited(Handle h) const { return s_.visited_[h] == s_.visitStamp_; }
    void Visit(Handle h) { s_.visited_[h] = s_.visitStamp_; }
    void ClearVisited() {
        // A cell is visited when its mark equals the stamp, so one increment clears them all.
        // Stamp 0 would match freshly zeroed cells, hence the restart at 1.
        if (++s_.visitStamp_ == 0) {  // wrapped: start the marks afresh
            std::fill(s_.visited_.begin(), s_.visited_.end(), 0);
            s_.visitStamp_ = 1;
        }
    }

    // What goes.
    bool Caught(Handle h) const { return s_.caught_[h] == s_.scoreStamp_; }
    void Catch(Handle h) {
        // Keeps each index in caughtList_ once, since popped is counted from that list's length.
        if (Caught(h)) return;
        s_.caught_[h] = s_.scoreStamp_;
        s_.caughtList_.push_back(h);
    }
    void MarkSpecial(Handle) {}
    float Delay(Handle) const { return 0; }
    void SetDelay(Handle, float) {}
    void RaiseDropDelay(float) {}
    void SetDropDelay(float) {}

private:
    const BotBoard& board_;
    OutcomeScorer& s_;
    int shot_;
    BotBoard::Cell shotCell_;
    int storageRows_;
    bool gone_ = false;
};

namespace {

bool Odd(int y) {
    return HexGrid::Shift(y) != 0;
}

bool BabiesOnBoard(const BotBoard& board) {
    for (int i : board.occupied())
        if (board.cells()[i].sub == Const::Baby) return true;
    return false;
}

}  // namespace

ShotOutcome OutcomeScorer::Score(const BotBoard& board, int x, int y, int colour, int effect,
                                 std::vector<int>* gone) {
    using BoardRules::GroupRule;
    using Blast = BoardRules::ElementBlast<ScoringCells>;
    ShotOutcome out;
    const size_t n = board.cells().size();
    // A model of another size gets new arrays. With marks and stamps at 0, the increment below
    // makes the stamp 1, so nothing starts out caught or burnt.
    if (visited_.size() != n) {
        visited_.assign(n, 0);
        caught_.assign(n, 0);
        burnt_.assign(n, 0);
        visitStamp_ = scoreStamp_ = 0;
    }
    if (++scoreStamp_ == 0) {  // wrapped: start the marks afresh
        std::fill(caught_.begin(), caught_.end(), 0);
        std::fill(burnt_.begin(), burnt_.end(), 0);
        scoreStamp_ = 1;
    }
    caughtList_.clear();
    const int shot = board.IndexOf(x, y);
    if (shot < 0) {
        // A cell outside the model ends here, and like the two death exits below it leaves `gone`
        // untouched.
        out.shotLost = true;
        out.score = kLostScore;
        return out;
    }
    // The board grows by two rows at a time to hold a shot below its storage.
    int storageRows = board.geometry.lengthY;
    while (BoardRules::StorageRow(board.geometry, y) >= storageRows) storageRows += 2;
    const BotBoard::Cell shotCell{colour, colour, 0, effect, board.CellWorld(x, y), 1 << 30};
    ScoringCells cells(board, *this, shot, shotCell, storageRows);
    auto collect = [this](int i) { group_.push_back(i); };

    // The landing: an element shot goes off, then each neighbour has its say.
    if (effect > 0) Blast::GoOff(cells, shot);
    // What Land reports back. A spike catches the shot itself, so it leaves the board with the
    // rest; a death bubble needs no handling here, because Land's false result carries it.
    struct Says final {
        ScoringCells& cells;
        ShotOutcome& out;
        int shot;
        void SpikeTakesShot(int) {
            out.shotLost = true;
            cells.Catch(shot);
        }
        void Taken(int i) { cells.Catch(i); }
        void DeathSetOff(int) {}
        void SetOff(int i) { Blast::GoOff(cells, i); }
    };
    Says says{cells, out, shot};
    const bool death = !BoardRules::Land(cells, shot, says);
    if (death) {
        out.deathSetOff = true;
        out.score = kDeathScore;
        return out;
    }

    // The next frame's processing: the colour group or the rainbow catch.
    int groupSize = 0;
    // A group of three or more is caught. A pair stays, and its size is kept for the small bonus
    // in the score.
    if (Const::isNormal(colour) && effect == 0) {
        cells.ClearVisited();
        group_.clear();
        BoardRules::SearchGroup(cells, shot, GroupRule::Colour, queue_, collect);
        groupSize = static_cast<int>(group_.size());
        if (groupSize > 2)
            for (int i : group_) cells.Catch(i);
    } else if (effect == Const::RainbowEffect) {
        // Each removable neighbour starts its own colour search with cleared marks, as marks left
        // by the one before could cut it short. A neighbour already caught by an earlier group is
        // skipped.
        cells.ForEachNeighbour(shot, [&](int i) {
            if (cells.Caught(i) || !Const::CanRemovable(cells.Id(i))) return;
            cells.Catch(i);
            cells.ClearVisited();
            group_.clear();
            BoardRules::SearchGroup(cells, i, GroupRule::Colour, queue_, collect);
            if (group_.size() > 1)
                for (int g : group_) cells.Catch(g);
        });
        cells.Catch(shot);
    }
    // A death bubble that goes off while babies wait loses the level.
    const bool babies = BabiesOnBoard(board);
    for (int i : caughtList_)
        if (i != shot && babies && leveldata::KindOf(cells.Id(i)).goesOffWithBabies) {
            out.deathSetOff = true;
            out.score = kDeathScore;
            return out;
        }

    // What falls: everything no longer held by the top row or a cloud.
    const bool anyCaught = !caughtList_.empty();
    // Must come before FindHeld, or caught bubbles would still hold up what hangs from them.
    cells.RemoveCaught();
    if (anyCaught) {
        cells.ClearVisited();
        BoardRules::FindHeld(cells, queue_, group_, loneClouds_);
        // Clouds caught here join caughtList_ and so count as popped, not fallen.
        for (int cloud : loneClouds_) cells.Catch(cloud);
    }
    int popped = 0, fallen = 0, freed = 0, babiesLeft = 0;
    for (int i : caughtList_) popped += i != shot ? 1 : 0;
    if (gone) *gone = caughtList_;
    float nearestBaby = 1e9f;
    // Odd rows sit half a column over: x = 3 there measures as 3.5.
    const float shotCol = static_cast<float>(x) + (Odd(y) ? 0.5f : 0.f);
    for (int i : board.occupied()) {
        if (i == shot) continue;
        const bool caught = cells.Caught(i);
        // FindHeld leaves its marks on what is held. With nothing caught it never ran and the
        // marks are stale, hence the anyCaught test.
        const bool fell = !caught && anyCaught && !cells.Visited(i);
        if (fell) {
            ++fallen;
            if (gone) gone->push_back(i);
        }
        if (board.cells()[i].sub != Const::Baby) continue;
        if (caught || fell) {
            ++freed;
            continue;
        }
        ++babiesLeft;
        const int by = board.YOf(i);
        const float dx = static_cast<float>(board.XOf(i)) + (Odd(by) ? 0.5f : 0.f) - shotCol;
        const float dy = static_cast<float>(by - y);
        nearestBaby = std::min(nearestBaby, std::sqrt(dx * dx + dy * dy));
    }
    out.popped = popped;
    out.fallen = fallen;
    out.babiesFreed = freed;
    out.babiesLeft = babiesLeft;
    out.babyDistance = babiesLeft > 0 ? nearestBaby : 0;

    double score = 0;
    if (freed > 0 && babiesLeft == 0) score += 1e6;  // the level is won
    // For example, one baby freed of two, 3 popped, 2 fallen and the other baby 3 away: 1000 + 30
    // + 30 + 40 / 4 = 1070. A win's 1e6 outweighs such sums.
    score += 1000.0 * freed + 10.0 * out.popped + 15.0 * fallen;
    if (!anyCaught && groupSize == 2) score += 6;  // a pair to finish next time
    if (babiesLeft > 0) score += 40.0 / (1.0 + out.babyDistance);
    // Each row below lowestBubbleY costs 4, so landing two rows under it takes off 8.
    if (y < board.geometry.lowestBubbleY) score -= 4.0 * (board.geometry.lowestBubbleY - y);
    if (out.shotLost) score -= 20;
    out.score = score;
    return out;
}
