#pragma once
// The playtesting bot. Before each shot it copies the board into a light
// model, traces candidate aims through the game's own flight, wall, contact
// and snapping rules, scores where each lands (what pops, what falls, which
// babies go free, how close the shot comes to the babies left; element
// shots and element bubbles beside the landing go off with their blasts, and
// a blast that reaches a death bubble while babies wait loses), and shoots
// the best through the same finger a script uses. It may swap first when the
// waiting bubble scores better. Same board, same choice: ties go to the
// smaller angle.
#include <array>
#include <cstdint>
#include <vector>

#include "run/ScriptCommands.hpp"
#include "platform/Input.hpp"
#include "platform/Vec.hpp"

namespace hp {
class Engine;
}
class GameplayController;
class EventLog;

// The board as the bot sees it: cells of the grid with what the rules need
// of their bubbles, and the geometry of the flight.
class BotBoard final {
public:
    static constexpr int kColumns = 12;

    struct Geometry {
        float radius = 0.43f;         // BUBBLE_RADIUS
        float collideRadius = 0.29f;  // BUBBLE_COLLIDE_RADIUS
        float reduceY = -0.06f;
        int mapSizeY = 0;
        int lengthY = 0;         // storage rows of the game's board
        hp::Vec2 boardPosition;  // world position of the top row's column 0
        hp::Vec2 boardScale{1, 1};
        float lowestBubblePos = 0;  // world y of the lowest bubble
        int lowestBubbleY = 0;      // its level row
        float leftWall = -2.15f, rightWall = 2.2f, botLimit = 0;
    };

    struct Cell {
        int id = -1;  // -1: empty
        int color = -1;
        int sub = 0;
        int effect = 0;
        hp::Vec2 world;  // where the bubble is
        int order = -1;  // its place in the board's bubble list (contact takes the last)
    };

    Geometry geometry;

    // Empties the model for a board of this shape; rows beyond the game's
    // storage are kept too, for shots that land below it.
    void Reset(const Geometry& g);
    // Puts a bubble in a cell; out-of-range cells are ignored.
    void Put(int x, int y, const Cell& cell);
    // The cell, or null outside the model. Storage row = mapSizeY - y.
    const Cell* At(int x, int y) const;
    Cell* At(int x, int y);
    bool Occupied(int x, int y) const;
    int rows() const { return rows_; }

    // The cell's world position.
    hp::Vec2 CellWorld(int x, int y) const;
    // The snap cell of a world point, as the board snaps a flying bubble.
    void Snap(hp::Vec2 world, int& x, int& y) const;
    // The board's contact test of a world point: the bubble met (its cell),
    // or false. Among several, the one latest in the board's list.
    bool Contact(hp::Vec2 world, int& cx, int& cy) const;

    // The model's indices of the six neighbour cells of a cell index, in
    // the board's link order; -1 for a cell outside the grid.
    const std::array<int, 6>& Neighbours(int index) const { return neighbours_[index]; }

    // Cells by index: row-major from the top storage row; -1 outside.
    int IndexOf(int x, int y) const;
    int XOf(int index) const { return index % kColumns; }
    int YOf(int index) const { return geometry.mapSizeY - index / kColumns; }
    const std::vector<Cell>& cells() const { return cells_; }
    // The indices of the cells holding a bubble, in the order they were put.
    const std::vector<int>& occupied() const { return occupied_; }

private:
    std::vector<Cell> cells_;
    std::vector<int> occupied_;
    std::vector<std::array<int, 6>> neighbours_;  // by cell index, made with the shape
    int rows_ = 0;
};

// Where one aim ends.
struct ShotTrace {
    bool landed = false;  // false: lost below after a bumper, or still flying at the step cap
    int x = 0, y = 0;     // the cell it settles in
    int bounces = 0;      // off bumpers
    int steps = 0;        // frames of flight
};

// Flies a bubble from `from` at `degrees` with the game's speed divisor.
ShotTrace TraceShot(const BotBoard& board, hp::Vec2 from, float degrees, float speedDiv);

// What a shot settling in a cell would do.
struct ShotOutcome {
    int popped = 0;  // board bubbles that pop (the shot not counted)
    int fallen = 0;  // bubbles that fall
    int babiesFreed = 0;
    int babiesLeft = 0;        // babies still on the board after it
    bool shotLost = false;     // a spike takes the shot
    bool deathSetOff = false;  // a death bubble goes off: the level is lost
    float babyDistance = 0;    // grid distance from the nearest baby left to what changed
    double score = 0;
};

// Scores outcomes on a scratch copy of the grid; keeps its work arrays, so a
// score allocates nothing once warmed up.
class OutcomeScorer final {
public:
    ShotOutcome Score(const BotBoard& board, int x, int y, int colour, int effect);

private:
    bool Removed(int i) const { return removed_[i] == removeStamp_; }
    void Remove(int i) { removed_[i] = removeStamp_; }
    // The board's cell, or the shot where it lands.
    const BotBoard::Cell& CellAt(const BotBoard& board, int i) const {
        return i == shotIndex_ ? shot_ : board.cells()[i];
    }
    // The same-colour group of a cell by the board's rule (inner colours
    // count; chains and element bubbles stop it), into group_.
    void Group(const BotBoard& board, int start);
    static bool BabiesOnBoard(const BotBoard& board);
    std::vector<uint32_t> visited_, removed_, blastMark_;
    std::vector<int> queue_, group_, blast_;  // blast_: what elements going off reach
    BotBoard::Cell shot_;
    int shotIndex_ = -1;
    uint32_t stamp_ = 0;
    uint32_t removeStamp_ = 0;
};

class PlaytestBot final {
public:
    static constexpr float kMinDegrees = 15, kMaxDegrees = 165, kStepDegrees = 2;
    static constexpr double kMaxRestWaitSeconds = 2;

    explicit PlaytestBot(EventLog& log);
    // The input of this tick; an offer answer when the bot gives one (it
    // declines extra shots, so a level is judged on its own shots).
    hp::InputSnapshot Next(hp::Engine& engine, OfferAnswer& answer);

    // The decision for the current board: the angle, whether to swap first,
    // and the predicted landing. Exposed for tests.
    struct Choice {
        bool found = false;
        bool swapFirst = false;
        float degrees = 90;  // the candidate aim
        int candidate = -1;
        Finger::AimPlan plan;  // how the finger gives it
        ShotTrace trace;
        ShotOutcome outcome;
    };
    Choice Decide(hp::Engine& engine, const GameplayController& c, bool maySwap);
    // Copies the game's board into the model.
    static bool Capture(const GameplayController& c, BotBoard& board);

    const Choice& lastChoice() const { return last_; }
    int decisions() const { return decisions_; }

private:
    EventLog& log_;
    Finger finger_;
    // The finger's plan of a candidate aim, or null when the aiming area
    // does not allow it; kept for the slot, area and camera it was worked
    // out for (they stay put during a level).
    const Finger::AimPlan* PlanFor(const hp::Engine& engine, const GameplayController& c,
                                   int candidate);
    hp::Vec3 plannedFor_[3];
    std::vector<int8_t> aimable_;  // -1 not known yet
    std::vector<Finger::AimPlan> plans_;
    // Outcomes by landing cell for the shot's colour and the waiting one:
    // many aims land in the same cell.
    struct Memo {
        std::vector<ShotOutcome> outcome;
        std::vector<uint32_t> stamp;
    };
    const ShotOutcome& ScoreOnce(Memo& memo, const ShotTrace& trace, int colour, int effect);
    Memo memo_[2];
    uint32_t decisionStamp_ = 0;
    BotBoard board_;
    OutcomeScorer scorer_;
    Choice last_;
    int decisions_ = 0;
    int swappedAtShot_ = -1;     // the shot count when the bot last swapped
    int reported_ = -1;          // the shot count of the last problem logged
    double restWaitStart_ = -1;  // when the bot began to wait for the board to rest
};
