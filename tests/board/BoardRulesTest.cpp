// The board's rule functions on a plain model of cells, as the bot and the
// level generator run them: the same rules on another view of the same board
// must give what the board itself gives.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardBlasts.hpp"
#include "board/BoardFlight.hpp"
#include "board/BoardGroups.hpp"
#include "board/BubbleBoardCells.hpp"
#include "common/TestScreen.hpp"

namespace {

using CellSet = std::set<std::pair<int, int>>;

// A copy of a board's cells: a bubble is its storage index; neighbours in
// the grid's order, not the board's link order.
class GridCells final {
public:
    using Handle = int;
    // id -1 marks an empty cell. order is the bubble's place in the board's list; delay, caught
    // and visited are filled in by the rules and read back by the tests.
    struct Cell {
        int id = -1, colour = -1, effect = 0, order = -1;
        float delay = 0;
        bool caught = false, visited = false;
    };

    // Takes a snapshot: later landings on the board do not reach the model, so a test can run the
    // rule here first and then the real board from the same start.
    GridCells(const BubbleBoard& board) : g_(GeometryOf(board)), cells_(g_.lengthY * 12) {
        for (size_t i = 0; i < board._bubbleList.size(); ++i) {
            const Bubble* b = board._bubbleList[i];
            cells_[Index(b->_positionX, b->_positionY)] = {b->ID, b->color, b->effectID,
                                                           static_cast<int>(i)};
        }
    }
    // Overwrites the whole cell, including its delay and marks, and uses the id as the colour. An
    // id of -1 empties the cell. The order 1 << 20 ranks it behind the board's own bubbles. The
    // position is not checked and must lie in the storage.
    void Put(int x, int y, int id, int effect) { cells_[Index(x, y)] = {id, id, effect, 1 << 20}; }
    const BoardGeometry& geometry() const { return g_; }

    Handle None() const { return -1; }
    // Twelve slots a row, short rows included. With mapSizeY 11, (5, 5) becomes 6 * 12 + 5 = 77,
    // and X and Y turn it back: 77 % 12 = 5 and 11 - 77 / 12 = 5.
    int Index(int x, int y) const { return (g_.mapSizeY - y) * 12 + x; }
    // The column has to be checked on its own: (-1, y) would otherwise index column 11 of the row
    // above.
    bool InStorage(int x, int y) const {
        const int row = g_.mapSizeY - y;
        return x >= 0 && x < 12 && row >= 0 && row < g_.lengthY;
    }
    // -1 stands both for an empty cell and for one outside the storage, so the loops over
    // neighbours can ask at the walls without a check of their own.
    Handle At(int x, int y) const {
        return InStorage(x, y) && cells_[Index(x, y)].id >= 0 ? Index(x, y) : -1;
    }
    bool Occupied(int x, int y) const { return At(x, y) >= 0; }
    template <class F>
    void ForEachNear(hp::Vec2 point, F&& visit) const {
        // Looks just at the cells around the point and hands each bubble on with its world
        // position and list order. The board's own view scans the full list, and a test below
        // compares the two.
        BoardRules::ForEachCellNear(g_, point, [&](int x, int y) {
            if (const Handle h = At(x, y); h >= 0) visit(h, World(h), cells_[h].order);
        });
    }
    template <class F>
    void ForEachNeighbour(Handle h, F&& visit) const {
        // The index runs in the grid's fixed order, which decides what a rule meets first. The
        // landing tests place bubbles by the same index.
        for (int i = 0; i < 6; ++i) {
            const V2 n = HexGrid::Neighbour(X(h), Y(h), i);
            if (const Handle m = At(n.x, n.y); m >= 0) visit(m);
        }
    }
    template <class F>
    void ForEachTopRowBubble(F&& visit) const {
        for (int x = 0; x < 12; ++x)
            if (At(x, g_.mapSizeY) >= 0) visit(At(x, g_.mapSizeY));
    }
    template <class F>
    void ForEachCloud(F&& visit) const {
        // Finds clouds by their id in storage order, top row first, whereas the board keeps a list
        // of its clouds.
        for (size_t i = 0; i < cells_.size(); ++i)
            if (cells_[i].id == Const::Cloud) visit(static_cast<int>(i));
    }
    int Id(Handle h) const { return cells_[h].id; }
    int Colour(Handle h) const { return cells_[h].colour; }
    int Effect(Handle h) const { return cells_[h].effect; }
    void SetEffect(Handle h, int e) { cells_[h].effect = e; }
    int X(Handle h) const { return h % 12; }
    int Y(Handle h) const { return g_.mapSizeY - h / 12; }
    V2 CellOf(Handle h) const { return {X(h), Y(h)}; }
    hp::Vec2 World(Handle h) const { return BoardRules::CellWorld(g_, X(h), Y(h)); }
    bool Visited(Handle h) const { return cells_[h].visited; }
    void Visit(Handle h) { cells_[h].visited = true; }
    bool Caught(Handle h) const { return cells_[h].caught; }
    void Catch(Handle h) { cells_[h].caught = true; }
    void MarkSpecial(Handle) {}
    float Delay(Handle h) const { return cells_[h].delay; }
    void SetDelay(Handle h, float d) { cells_[h].delay = d; }
    // Keeps the larger value, so 0.16 after 0.28 leaves 0.28. SetDropDelay overwrites it instead.
    void RaiseDropDelay(float d) { dropDelay = std::max(dropDelay, d); }
    void SetDropDelay(float d) { dropDelay = d; }

    // Caught cells with their delays.
    std::map<std::pair<int, int>, float> CaughtDelays() const {
        // Keyed by cell, so two results compare equal whatever order the bubbles were caught in.
        std::map<std::pair<int, int>, float> out;
        for (size_t i = 0; i < cells_.size(); ++i)
            if (cells_[i].caught) out[{X(static_cast<int>(i)), Y(static_cast<int>(i))}] = cells_[i].delay;
        return out;
    }
    float dropDelay = 0;

private:
    // Must stay declared before cells_: members are initialised in this order, and the size of
    // cells_ is taken from g_.lengthY.
    BoardGeometry g_;
    std::vector<Cell> cells_;
};

// A full board of colours in stripes with element bubbles, metal, ice and a
// chain among them, and the shot's cell (5, 5) left free.
MapData MixedBoard() {
    // The lambda's returns must agree on one type, hence the int casts; -1 leaves a cell empty.
    // The colours form stripes three columns wide that shift with each row: row 0 begins 0 0 0 1 1
    // 1, row 1 begins 1 1 1 2 2 2.
    return TestScreen::MakeLevel(TestScreen::FullBoard(11, [](int x, int y) {
        if (x == 5 && y == 5) return -1;
        if (x == 8 && y == 5) return int(Const::Metal);
        if (x == 3 && y == 6) return int(Const::FireBall);
        if (x == 7 && y == 4) return int(Const::WaterBall);
        if (x == 5 && y == 8) return int(Const::LeafBall);
        if (x == 2 && y == 5) return int(Const::SunBall);
        if (x == 6 && y == 7) return int(Const::Chain_Hor_Center);
        return (x / 3 + y) % 4;
    }));
}

// Each code gets a fresh screen, because the landing changes the board. The model is copied and
// set off before the real shot lands, so both start from the same cells.
TEST(BoardRules, ElementBlastsOnAPlainModelCatchWhatTheBoardCatches) {
    for (int code : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}) {
        TestScreen h;
        h.Build(MixedBoard());
        GridCells model(*h.board);
        model.Put(5, 5, Const::Normal_Blue, code);
        BoardRules::ElementBlast<GridCells>::GoOff(model, model.At(5, 5));

        // No tick follows: a shot with an effect goes off during the landing itself, and what it
        // caught waits in _nextProcessList with its delays.
        h.Land(Const::Normal_Blue, 5, 5, code);
        std::map<std::pair<int, int>, float> board;
        for (const Bubble* b : h.board->_nextProcessList)
            board[{b->_positionX, b->_positionY}] = b->dieDelayCount;
        // The maps compare delays exactly, without a tolerance, so the model and the board must
        // reach them by the same arithmetic.
        EXPECT_EQ(model.CaughtDelays(), board) << "code " << code;
        EXPECT_FLOAT_EQ(model.dropDelay, h.level().DROP_DELAY_TIME) << "code " << code;
    }
}

TEST(BoardRules, WhatIsHeldOnAPlainModelIsWhatTheBoardKeeps) {
    // Row 2 hangs from the top; row 0 from the cloud in (4, 1); the clouds in
    // (8, 1) and (9, 1) hang from the greens, and hold only each other once
    // a green shot in (11, 2) has popped them.
    TestScreen h;
    h.Build(TestScreen::MakeLevel({{0, 3, 0, 0, -1},  {1, 3, 0, 0, -1},  {1, 2, 1, 0, -1},
                                     {4, 1, 63, 0, -1}, {4, 0, 2, 0, -1},  {5, 0, 2, 0, -1},
                                     {9, 2, 3, 0, -1},  {8, 1, 63, 0, -1}, {9, 1, 63, 0, -1},
                                     {11, 3, 3, 0, -1}, {10, 2, 3, 0, -1}}));
    GridCells model(*h.board);
    // Puts the model in the state after the green group has popped. The shot's own cell (11, 2)
    // was empty in the copy and needs no clearing.
    for (auto [x, y] : {std::pair{9, 2}, std::pair{10, 2}, std::pair{11, 3}}) model.Put(x, y, -1, 0);
    // queue and group are working lists that the caller lends; lone returns the clouds that hold
    // nothing but each other.
    std::vector<int> queue, group, lone;
    BoardRules::FindHeld(model, queue, group, lone);
    CellSet held, loneCells;
    for (int y = 3; y >= 0; --y)
        for (int x = 0; x < 12; ++x)
            if (model.At(x, y) >= 0 && model.Visited(model.At(x, y))) held.insert({x, y});
    for (int i : lone) loneCells.insert({model.X(i), model.Y(i)});
    // Lone clouds are marked visited like the held bubbles, so Visited alone does not mean that a
    // bubble stays. It has to be read together with lone.
    EXPECT_EQ(held, (CellSet{{0, 3}, {1, 3}, {1, 2}, {4, 1}, {4, 0}, {5, 0}, {8, 1}, {9, 1}}));
    EXPECT_EQ(loneCells, (CellSet{{8, 1}, {9, 1}}));

    // The board itself, after the green shot.
    h.Land(Const::Normal_Green, 11, 2);
    h.Tick();
    // The two lone clouds pop and do not fall, so the drop list is empty and they appear in the
    // kill list beside the four greens.
    EXPECT_TRUE(h.controller->GetDropList().empty());
    CellSet killed;
    for (const Bubble* b : h.controller->GetKillList()) killed.insert({b->_positionX, b->_positionY});
    EXPECT_EQ(killed, (CellSet{{11, 2}, {9, 2}, {10, 2}, {11, 3}, {8, 1}, {9, 1}}));
}

// The pattern leaves holes, such as (0, 0) and (1, 1), so that the points also probe contacts
// inside the board and not just along its lower edge.
TEST(BoardRules, TheNearCellScanFindsTheBubbleTheBoardsFullScanFinds) {
    TestScreen h(TestScreenSetup{0.5f});
    h.Build(TestScreen::MakeLevel(TestScreen::FullBoard(5, [](int x, int y) {
        return (x * 7 + y * 3) % 5 == 0 ? -1 : (x + y) % 4;
    })));
    GridCells model(*h.board);
    const BoardGeometry g = model.geometry();
    int met = 0;
    // The points run from wall to wall and from 3.5 below the board's origin to 0.5 above it. The
    // uneven steps keep them from falling on the same spot of each cell.
    for (float wx = g.leftWall; wx <= g.rightWall; wx += 0.037f)
        for (float wy = g.boardPosition.y - 3.5f; wy <= g.boardPosition.y + 0.5f; wy += 0.041f) {
            const int near = BoardRules::FindContact(g, model, {wx, wy});
            Bubble* full = BoardRules::FindContact(g, BubbleBoardCells(*h.board), {wx, wy});
            // Both scans must agree on whether there is contact before the cells are compared.
            // Where neither finds a bubble, the point is passed over.
            ASSERT_EQ(near >= 0, full != nullptr) << wx << "," << wy;
            if (!full) continue;
            ++met;
            EXPECT_EQ(model.CellOf(near), (V2{full->_positionX, full->_positionY}));
        }
    // Without this the test would also pass if no point had met a bubble at all.
    EXPECT_GT(met, 1000);
}

// mapSizeY is 0 and lengthY 5, so the filled rows are y = 0 to -4. The shot over (4, 0) then
// settles in row 0 - 5 = -5, the first one below the storage, and keeps its column.
TEST(BoardRules, ASettleWithNoFreeCellLeftGoesBelowTheStorage) {
    TestScreen h;
    h.Build(TestScreen::MakeLevel({{0, 0, 0, 0, -1}}));
    GridCells model(*h.board);
    const BoardGeometry g = model.geometry();
    for (int y = g.mapSizeY; y > g.mapSizeY - g.lengthY; --y)
        for (int x = 0; x <= BoardRules::LastColumn(y); ++x) model.Put(x, y, 0, 0);
    hp::Vec2 local = BoardRules::CellLocal(g, 4, 0);
    const V2 cell = BoardRules::SettleCell(g, model, local, {0, 0});
    EXPECT_EQ(cell.y, g.mapSizeY - g.lengthY);
    EXPECT_EQ(cell.x, 4);
}

// Ties go to the even number, not away from zero: 0.5 gives 0 but 1.5 gives 2. The halves are
// exact in a float, so they are true ties; 2.49 and -2.51 show ordinary rounding.
TEST(BoardRules, HalvesRoundToTheEvenNeighbour) {
    const std::pair<float, int> cases[] = {{0.5f, 0}, {1.5f, 2}, {2.5f, 2}, {-0.5f, 0},
                                           {-1.5f, -2}, {-2.5f, -2}, {2.49f, 2}, {-2.51f, -3}};
    for (auto [v, want] : cases) EXPECT_EQ(BoardRules::RoundHalfEven(v), want) << v;
}

}  // namespace

// What the landing rule says, in the order it says it, around a shot in
// (5, 5) of an otherwise empty model; neighbours by their grid index 0-5.
class LandingLog final {
public:
    // Keeps a reference to the model, which must therefore outlive the log.
    explicit LandingLog(const GridCells& c) : c_(c) {}
    void SpikeTakesShot(int h) { Note("spike", h); }
    void Taken(int h) { Note("taken", h); }
    void DeathSetOff(int h) { Note("death", h); }
    void SetOff(int h) { Note("set off", h); }
    std::vector<std::string> said;

private:
    // Notes the bubble's type id and not its handle, so the expected text does not depend on the
    // cell: a spike gives "spike 11".
    void Note(const char* what, int h) {
        said.push_back(std::string(what) + " " + std::to_string(c_.Id(h)));
    }
    const GridCells& c_;
};

// Every kind beside a landing, alone and then beside a colour: the rule
// answers as the kind's row says, and only a shield stops a spike or a death
// bubble.
TEST(BoardRules, ALandingAnswersAsEachKindsRowSays) {
    TestScreen h;
    h.Build(TestScreen::MakeLevel(TestScreen::FullBoard(
        11, [](int, int y) { return y == 11 ? int(Const::Normal_Red) : -1; })));
    for (const leveldata::BubbleKind& kind : leveldata::kBubbleKinds) {
        // Kinds that are not loaded as shown bubbles have no landing answer to check here.
        if (kind.load != leveldata::KindLoad::Shown) continue;
        for (const bool shielded : {false, true}) {
            SCOPED_TRACE(std::string(kind.name) + (shielded ? " beside a colour" : " alone"));
            // A fresh copy for each round, since bubbles from the round before would shield the
            // shot or answer for themselves. The top row of reds is too far from (5, 5) to take
            // part.
            GridCells model(*h.board);
            model.Put(5, 5, Const::Normal_Blue, 0);
            const V2 at = HexGrid::Neighbour(5, 5, 0);
            model.Put(at.x, at.y, kind.id, 0);
            if (shielded) {
                // The shield sits at index 3, behind the kind at index 0. It must still protect
                // the shot, so the rule has to look for shields around the whole ring before it
                // lets a spike or a death bubble answer.
                const V2 colour = HexGrid::Neighbour(5, 5, 3);
                model.Put(colour.x, colour.y, Const::Normal_Green, 0);
            }
            LandingLog log(model);
            const bool settles = BoardRules::Land(model, model.At(5, 5), log);
            const std::string id = std::to_string(kind.id);
            std::vector<std::string> expected;
            // A taken bubble answers with or without a shield; spikes and death bubbles answer
            // only without one.
            switch (kind.landing) {
                case leveldata::Landing::TakesShot:
                    if (!shielded) expected = {"spike " + id};
                    break;
                case leveldata::Landing::Taken:
                    expected = {"taken " + id};
                    break;
                case leveldata::Landing::GoesOff:
                    if (!shielded) expected = {"death " + id};
                    break;
                case leveldata::Landing::Nothing:
                case leveldata::Landing::Shields:
                    break;
            }
            EXPECT_EQ(log.said, expected);
            // A death bubble that goes off is the one answer that keeps the shot from settling.
            // The rule returns true even when a spike takes the shot.
            EXPECT_EQ(settles, shielded || kind.landing != leveldata::Landing::GoesOff);
            // A shield of its own: a spike beside the shot is then harmless.
            if (kind.landing == leveldata::Landing::Shields) {
                const V2 spike = HexGrid::Neighbour(5, 5, 2);
                model.Put(spike.x, spike.y, Const::Spike, 0);
                LandingLog again(model);
                BoardRules::Land(model, model.At(5, 5), again);
                EXPECT_EQ(again.said, std::vector<std::string>{});
            }
        }
    }
}

TEST(BoardRules, ALandingHearsItsNeighboursSpikesDeathAndTakenBubbles) {
    struct Near {
        // index is the neighbour's place in the grid order, 0 to 5, and so also sets who is heard
        // first.
        int index, id, effect;
    };
    struct Case {
        const char* name;
        std::vector<Near> near;
        bool settles;
        std::vector<std::string> said;
    };
    const int spike = Const::Spike, death = Const::Death, blue = Const::Normal_Blue;
    // The last case depends on order: the cloud at index 0 is taken before the death bubble at 1
    // goes off, while the spike at 2 and the sun ball at 5 are not heard any more.
    const std::vector<Case> cases = {
        {"a lone spike takes the shot", {{0, spike, 0}}, true, {"spike 11"}},
        {"a colour beside it shields the shot", {{0, spike, 0}, {3, blue, 0}}, true, {}},
        {"a question bubble shields from death",
         {{1, death, 0}, {4, Const::Question, 0}},
         true,
         {}},
        {"clouds, smoke, drains and transparent bubbles are taken",
         {{0, Const::Cloud, 0},
          {1, Const::Smoke72, 0},
          {2, Const::LanternDrain, 0},
          {3, Const::Transparent, 0}},
         true,
         {"taken 63", "taken 72", "taken 64", "taken 999"}},
        {"an element bubble beside it goes off",
         {{2, Const::FireBall, Const::Combine_Fire}},
         true,
         {"set off 5"}},
        {"death ends the landing: later neighbours have no say",
         {{0, Const::Cloud, 0},
          {1, death, 0},
          {2, spike, 0},
          {5, Const::SunBall, Const::Combine_Sun}},
         false,
         {"taken 63", "death 13"}},
    };
    TestScreen h;
    h.Build(TestScreen::MakeLevel(TestScreen::FullBoard(
        11, [](int, int y) { return y == 11 ? int(Const::Normal_Red) : -1; })));
    for (const Case& c : cases) {
        GridCells model(*h.board);
        model.Put(5, 5, blue, 0);
        for (const Near& n : c.near) {
            const V2 at = HexGrid::Neighbour(5, 5, n.index);
            model.Put(at.x, at.y, n.id, n.effect);
        }
        LandingLog log(model);
        EXPECT_EQ(BoardRules::Land(model, model.At(5, 5), log), c.settles) << c.name;
        // Compares the calls in sequence, so an answer given too early or too late fails just like
        // a missing one.
        EXPECT_EQ(log.said, c.said) << c.name;
    }
}
