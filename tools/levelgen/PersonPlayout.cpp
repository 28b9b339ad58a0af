#include "PersonPlayout.hpp"

#include <algorithm>
#include <future>
#include <optional>
#include <vector>

#include "GameRules.hpp"
#include "Pieces.hpp"
#include "Rng.hpp"
#include "board/BoardCannon.hpp"
#include "board/BoardGroups.hpp"
#include "board/HexGrid.hpp"
#include "bot/BotBoard.hpp"
#include "bot/BotProfile.hpp"
#include "bot/OutcomeScorer.hpp"
#include "bot/ShotChooser.hpp"
#include "leveldata/Const.hpp"
#include "platform/Random.hpp"

namespace levelgen {

namespace {

// The bot's aims: 15 to 165 degrees, 2 apart, turned step by step from the
// first by plain arithmetic (no library cosine).
constexpr int kAims = 76;
constexpr double kCos15 = 0.96592582628906831, kSin15 = 0.25881904510252074;
constexpr double kCos2 = 0.99939082701909576, kSin2 = 0.034899496702500969;
constexpr double kSpeed = 0.25;  // world units a frame
constexpr double kDegree = 0.017453292519943295;

struct Direction final {
    double x, y;
};

const std::vector<Direction>& Aims() {
    static const std::vector<Direction> aims = [] {
        std::vector<Direction> v;
        double x = kCos15, y = kSin15;
        for (int i = 0; i < kAims; ++i) {
            v.push_back({x, y});
            const double turned = x * kCos2 - y * kSin2;
            y = x * kSin2 + y * kCos2;
            x = turned;
        }
        return v;
    }();
    return aims;
}

// A direction turned by a few degrees: cosine and sine by their series,
// exact enough for the hand's error (a few degrees at most).
Direction Turned(Direction d, double degrees) {
    const double t = degrees * kDegree, t2 = t * t;
    const double c = 1 - t2 / 2 + t2 * t2 / 24;
    const double s = t * (1 - t2 / 6 + t2 * t2 / 120);
    return {d.x * c - d.y * s, d.x * s + d.y * c};
}

hp::Vec2 Velocity(Direction d) {
    return {static_cast<float>(d.x * kSpeed), static_cast<float>(d.y * kSpeed)};
}

// One bubble of the playout's board.
struct Bubble final {
    int id = -1;  // -1: empty
    int colour = -1;
    int sub = 0;
    int effect = 0;
    int order = 0;  // the order it joined the board in: contact takes the latest
};

// The board as the game plays it: the level's rows and those that shots
// hang below them, by storage row (mapSizeY - y).
class PlayBoard final {
public:
    PlayBoard(const Board& board, hp::Random& random) : mapSizeY_(board.MapSizeY()) {
        const DesignCells view(board);
        std::vector<int> colours;
        for (Cell c : board.Occupied()) {
            const int colour = MatchColour(board.At(c));
            if (colour >= 0 && std::find(colours.begin(), colours.end(), colour) == colours.end())
                colours.push_back(colour);
        }
        for (Cell c : board.Occupied()) {
            const Piece& p = board.At(c);
            const int h = DesignCells::IndexOf(c);
            Bubble b{p.type, view.Colour(h), p.sub, view.Effect(h), next_++};
            // What the game draws at the level's start: a colour of the board.
            if (b.colour < 0 && !colours.empty() &&
                (p.type == Const::Question || Const::isRandomID(p.type))) {
                b.colour = colours[random.Range(0, static_cast<int>(colours.size()))];
                if (Const::isRandomID(p.type)) b.id = b.colour;
            }
            Put(c.x, c.y, b);
        }
    }

    int mapSizeY() const { return mapSizeY_; }
    int Rows() const { return static_cast<int>(cells_.size()) / kColumns; }
    const Bubble* At(int x, int y) const {
        const int row = mapSizeY_ - y;
        if (x < 0 || x >= kColumns || row < 0 || row >= Rows()) return nullptr;
        const Bubble& b = cells_[row * kColumns + x];
        return b.id >= 0 ? &b : nullptr;
    }
    void Put(int x, int y, Bubble b) {
        const int row = mapSizeY_ - y;
        if (x < 0 || x >= kColumns || row < 0) return;
        if (row >= Rows()) cells_.resize(static_cast<size_t>(row + 1) * kColumns);
        b.order = b.order ? b.order : next_++;
        cells_[row * kColumns + x] = b;
    }
    void Clear(int x, int y) {
        const int row = mapSizeY_ - y;
        if (x >= 0 && x < kColumns && row >= 0 && row < Rows()) cells_[row * kColumns + x] = {};
    }
    // An empty cell of the grid, where a cannon may put a bubble (the
    // storage rows of odd parity hold eleven bubbles).
    bool IsFree(int x, int y) const {
        const int row = mapSizeY_ - y;
        if (x < 0 || x >= kColumns || row < 0 || row >= Rows()) return false;
        if (row % 2 != 0 && x > kColumns - 2) return false;
        return cells_[row * kColumns + x].id < 0;
    }
    int LowestRow() const {
        for (int row = Rows() - 1; row >= 0; --row)
            for (int x = 0; x < kColumns; ++x)
                if (cells_[row * kColumns + x].id >= 0) return mapSizeY_ - row;
        return mapSizeY_;
    }
    int Babies() const {
        return static_cast<int>(std::count_if(cells_.begin(), cells_.end(), [](const Bubble& b) {
            return b.id >= 0 && b.sub == Const::Baby;
        }));
    }
    // The normal colours on the board, as the game's shooter counts them.
    void Colours(std::vector<int>& out) const {
        out.clear();
        for (const Bubble& b : cells_)
            for (int c : {b.id, b.colour})
                if (b.id >= 0 && Const::isNormal(c) &&
                    std::find(out.begin(), out.end(), c) == out.end())
                    out.push_back(c);
    }

    // The bot's model of it, in the game's geometry for the next shot.
    void Model(BotBoard& model, bool firstShot) const {
        BoardGeometry g =
            GameGeometry(mapSizeY_, LowestRow(), firstShot ? Moment::FirstShot : Moment::LaterShot);
        while (mapSizeY_ - g.lowestBubbleY >= g.lengthY) g.lengthY += 2;
        model.Reset(g);
        for (int row = 0; row < Rows(); ++row)
            for (int x = 0; x < kColumns; ++x) {
                const Bubble& b = cells_[row * kColumns + x];
                if (b.id < 0) continue;
                const int y = mapSizeY_ - row;
                model.Put(x, y, {b.id, b.colour, b.sub, b.effect, model.CellWorld(x, y), b.order});
            }
    }

private:
    int mapSizeY_;
    std::vector<Bubble> cells_;
    int next_ = 1;
};

// A popped lock opens the chains linked to it, which become bubbles of
// their colour.
void OpenChains(PlayBoard& board, int x, int y, int lockId) {
    struct Piece {
        int x, y, id;
    };
    std::vector<Piece> queue{{x, y, lockId}};
    std::vector<std::pair<int, int>> seen{{x, y}};
    for (size_t i = 0; i < queue.size(); ++i) {
        const Piece p = queue[i];
        for (int k = 0; k < 6; ++k) {
            const V2 n = HexGrid::Neighbour(p.x, p.y, k);
            const Bubble* b = board.At(n.x, n.y);
            if (!b || std::find(seen.begin(), seen.end(), std::pair{n.x, n.y}) != seen.end())
                continue;
            if (!BoardRules::AreChainPartners(HexGrid::Direction(k), p.id, b->id)) continue;
            seen.push_back({n.x, n.y});
            queue.push_back({n.x, n.y, b->id});
        }
    }
    for (size_t i = 1; i < queue.size(); ++i) {
        const Bubble* b = board.At(queue[i].x, queue[i].y);
        if (!b || !Const::isChain(b->id) || !Const::isNormal(b->colour)) continue;
        Bubble open = *b;
        open.id = open.colour;
        board.Put(queue[i].x, queue[i].y, open);
    }
}

// The level's cannons: each, while on the board, fires one bubble of one of
// its colours after every `freq` shots, into the free cell nearest to it (the
// board's own walk, board/BoardCannon), as the game's cannons do.
class Cannons final {
public:
    Cannons(const Board& board, const std::array<CannonSlot, kCannonSlots>& slots) {
        for (Cell c : board.Occupied()) {
            const int type = board.At(c).type;
            if (!Const::isCannon(type)) continue;
            const CannonSlot& slot = slots[type - Const::Cannon78];
            if (slot.freq > 0 && !slot.colours.empty())
                cannons_.push_back({c.x, c.y, type, slot.freq, 0, &slot.colours});
        }
    }

    void AfterShot(PlayBoard& board, hp::Random& random) {
        bool known = false;  // free_ holds this shot's board
        for (Cannon& c : cannons_) {
            const Bubble* self = board.At(c.x, c.y);
            if (!self || self->id != c.type) continue;  // popped or fallen
            if (++c.count < c.freq) continue;
            c.count = 0;
            if (!known) {
                TakeFreeCells(board);
                known = true;
            }
            const std::optional<V2> cell =
                BoardRules::NearestFreeCell(V2{c.x, c.y}, board.Rows() + kColumns, free_);
            if (!cell) continue;
            const auto& colours = *c.colours;
            const int colour = colours[random.Range(0, static_cast<int>(colours.size()))];
            board.Put(cell->x, cell->y, Bubble{colour, colour, 0, 0, 0});
            free_.Set(cell->x, cell->y, false);
        }
    }

private:
    struct Cannon final {
        int x, y, type, freq, count;
        const std::vector<int>* colours;
    };

    // Once a shot, however many cannons fire: each finds the cells the
    // earlier ones took already taken.
    void TakeFreeCells(const PlayBoard& board) {
        free_.Clear();
        for (int row = 0; row < board.Rows(); ++row) {
            const int y = board.mapSizeY() - row;
            FreeCells::Mask mask = 0;
            for (int x = 0; x < kColumns; ++x)
                if (board.IsFree(x, y)) mask = static_cast<FreeCells::Mask>(mask | 1u << x);
            free_.SetRow(y, mask);
        }
    }

    std::vector<Cannon> cannons_;
    FreeCells free_;
};

// The game's shooter: a colour of the board, never three of a kind in a row
// while another is there.
class Shooter final {
public:
    explicit Shooter(hp::Random& random) : random_(random) {}
    int Next(const PlayBoard& board) {
        board.Colours(colours_);
        if (colours_.empty()) return Const::Normal_Blue;
        int c = -1;
        for (int draws = 0; draws < 10 && !colours_.empty(); ++draws) {
            const int i = random_.Range(0, static_cast<int>(colours_.size()));
            c = colours_[i];
            colours_.erase(colours_.begin() + i);
            if (!(repeats_ >= 1 && c == last_)) break;
        }
        repeats_ = c == last_ ? repeats_ + 1 : 0;
        last_ = c;
        return c;
    }

private:
    hp::Random& random_;
    std::vector<int> colours_;
    int last_ = -1, repeats_ = 0;
};

// Takes what a landed shot removes off the board and leaves the shot where
// it settled, unless it went too or what it hung from fell.
void Resolve(PlayBoard& board, const BotBoard& model, const BoardRules::FlightEnd& end,
             const ShotOutcome& outcome, const std::vector<int>& gone, int colour) {
    const int shotCell = model.IndexOf(end.x, end.y);
    bool shotGoes = outcome.shotLost;
    for (int i : gone) {
        if (i == shotCell) {
            shotGoes = true;
            continue;
        }
        const int x = model.XOf(i), y = model.YOf(i);
        const int id = model.cells()[i].id;
        board.Clear(x, y);
        if (Const::isLock(id)) OpenChains(board, x, y, id);
    }
    bool held = end.y == board.mapSizeY();
    for (int k = 0; k < 6 && !held; ++k) {
        const V2 n = HexGrid::Neighbour(end.x, end.y, k);
        held = board.At(n.x, n.y) != nullptr;
    }
    if (!shotGoes && held) board.Put(end.x, end.y, Bubble{colour, colour, 0, 0, 0});
}

// One playout: the shots it took to free every baby (-1 when it lost) and
// the babies it left.
struct Played final {
    int shots = -1;
    int babiesLeft = 0;
};

Played PlayOnce(const Board& start, const std::array<CannonSlot, kCannonSlots>& cannonSlots,
                int first, int second, uint64_t seed, int budget) {
    hp::Random random(seed);
    PlayBoard board(start, random);
    Cannons cannons(start, cannonSlots);
    Shooter shooter(random);
    ShotChooser chooser(BotProfile::Person(), seed);
    OutcomeScorer scorer;
    BotBoard model;
    std::vector<ShotChooser::Traced> traced;
    std::vector<int> gone;
    std::vector<int> colours;
    board.Colours(colours);
    const auto onBoard = [&colours](int c) {
        return std::find(colours.begin(), colours.end(), c) != colours.end();
    };
    int loaded = onBoard(first) ? first : shooter.Next(board);
    int waiting = onBoard(second) ? second : shooter.Next(board);
    const hp::Vec2 from = ShooterPosition();
    for (int shot = 0; shot < budget; ++shot) {
        if (board.Babies() == 0) return {shot, 0};
        board.Model(model, shot == 0);
        ShotChooser::Choice choice;
        for (bool maySwap = true;; maySwap = false) {
            const ShotChooser::Look look = chooser.Begin(maySwap && waiting != loaded);
            traced.clear();
            for (int i = 0; i < kAims; ++i)
                if (chooser.Traces(look, i))
                    traced.push_back({i, TraceShot(model, from, Velocity(Aims()[i]))});
            choice = chooser.Choose(model, traced, look, loaded, waiting, 0);
            if (!choice.swapFirst) break;
            std::swap(loaded, waiting);
        }
        if (!choice.found) return {-1, board.Babies()};
        const Direction aimed = Turned(Aims()[choice.candidate], chooser.HandError(choice));
        const BoardRules::FlightEnd end = TraceShot(model, from, Velocity(aimed));
        if (end.landed) {
            const ShotOutcome outcome = scorer.Score(model, end.x, end.y, loaded, 0, &gone);
            if (outcome.deathSetOff) return {-1, board.Babies()};
            Resolve(board, model, end, outcome, gone, loaded);
        }
        cannons.AfterShot(board, random);
        loaded = waiting;
        waiting = shooter.Next(board);
    }
    return {board.Babies() == 0 ? budget : -1, board.Babies()};
}

}  // namespace

bool StraightShotWins(const Board& start, int colour) {
    hp::Random random(0);
    PlayBoard board(start, random);
    if (board.Babies() == 0) return true;
    BotBoard model;
    board.Model(model, true);
    const BoardRules::FlightEnd end =
        TraceShot(model, ShooterPosition(), {0, static_cast<float>(kSpeed)});
    if (!end.landed) return false;
    OutcomeScorer scorer;
    std::vector<int> gone;
    const ShotOutcome outcome = scorer.Score(model, end.x, end.y, colour, 0, &gone);
    if (outcome.deathSetOff) return false;
    Resolve(board, model, end, outcome, gone, colour);
    return board.Babies() == 0;
}

PersonLength PlayAsPerson(const Board& board, const std::array<CannonSlot, kCannonSlots>& cannons,
                          int firstColour, int secondColour, uint64_t seed, int playouts, int limit,
                          int enoughLosses) {
    // The playouts are independent: they are played at once, and counted in
    // order as if played one after another, stopping where that would. Each
    // goes on to twice the limit, so that boards too long still differ in
    // how much too long they are.
    const int budget = 2 * limit;
    std::vector<std::future<Played>> played;
    for (int k = 0; k < playouts; ++k)
        played.push_back(std::async(std::launch::async,
                                    [&board, &cannons, firstColour, secondColour, seed, budget, k] {
                                        return PlayOnce(board, cannons, firstColour, secondColour,
                                                        Rng::Mix(seed, 0x504C4159u, k), budget);
                                    }));
    PersonLength length;
    std::vector<int> shots;
    for (std::future<Played>& f : played) {
        const Played p = f.get();
        const int s = p.shots;
        if (length.playouts - length.wins >= enoughLosses) continue;
        ++length.playouts;
        length.babiesLeft += p.babiesLeft;
        if (s >= 0 && s <= limit) ++length.wins;
        shots.push_back(s >= 0 ? s : budget + 1);
    }
    std::sort(shots.begin(), shots.end());
    length.medianShots = shots.empty() ? 0 : shots[shots.size() / 2];
    return length;
}

}  // namespace levelgen
