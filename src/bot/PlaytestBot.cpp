#include "bot/PlaytestBot.hpp"

#include <algorithm>
#include <cmath>

#include "bot/BotBlast.hpp"
#include "run/EventLog.hpp"
#include "board/BubbleBoard.hpp"
#include "board/HexGrid.hpp"
#include "bubble/Bubble.hpp"
#include "effects/Bottle.hpp"
#include "effects/BottleController.hpp"
#include "gameplay/GameplayController.hpp"
#include "gameplay/LevelContext.hpp"
#include "leveldata/Const.hpp"
#include "leveldata/MapData.hpp"
#include "platform/Camera.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Physics.hpp"

namespace {

constexpr int kExtraRows = 8;         // model rows below the game's storage
constexpr int kMaxFlightSteps = 900;  // 15 s of flight: longer is a lost shot
constexpr int kMaxWalkBack = 4000;
constexpr double kDeathScore = -1e9;
constexpr double kLostScore = -500;

bool Odd(int y) {
    return HexGrid::Shift(y) != 0;
}

// Nearest integer, a half going to the even neighbour.
int RoundHalfEven(float v) {
    return static_cast<int>(std::nearbyint(v));
}

}  // namespace

// ------------------------------------------------------------------ the model

void BotBoard::Reset(const Geometry& g) {
    const int rows = std::max(g.lengthY, g.mapSizeY + 5) + kExtraRows;
    const bool sameShape = rows == rows_ && g.mapSizeY == geometry.mapSizeY;
    geometry = g;
    rows_ = rows;
    cells_.assign(static_cast<size_t>(rows_) * kColumns, Cell{});
    occupied_.clear();
    if (sameShape && neighbours_.size() == cells_.size()) return;
    neighbours_.resize(cells_.size());
    for (size_t i = 0; i < cells_.size(); ++i) {
        const int x = XOf(static_cast<int>(i)), y = YOf(static_cast<int>(i));
        for (int k = 0; k < 6; ++k) {
            const V2 n = HexGrid::Neighbour(x, y, k);
            neighbours_[i][k] = IndexOf(n.x, n.y);
        }
    }
}

int BotBoard::IndexOf(int x, int y) const {
    const int row = geometry.mapSizeY - y;
    if (x < 0 || x >= kColumns || row < 0 || row >= rows_) return -1;
    return row * kColumns + x;
}

void BotBoard::Put(int x, int y, const Cell& cell) {
    const int i = IndexOf(x, y);
    if (i < 0) return;
    if (cells_[i].id < 0 && cell.id >= 0) occupied_.push_back(i);
    cells_[i] = cell;
}

const BotBoard::Cell* BotBoard::At(int x, int y) const {
    const int i = IndexOf(x, y);
    return i < 0 ? nullptr : &cells_[i];
}

BotBoard::Cell* BotBoard::At(int x, int y) {
    const int i = IndexOf(x, y);
    return i < 0 ? nullptr : &cells_[i];
}

bool BotBoard::Occupied(int x, int y) const {
    const Cell* c = At(x, y);
    return c && c->id >= 0;
}

hp::Vec2 BotBoard::CellWorld(int x, int y) const {
    const Geometry& g = geometry;
    const float lx = g.radius * static_cast<float>(x) + (Odd(y) ? g.radius * 0.5f : 0.f);
    const float ly = (g.radius + g.reduceY) * static_cast<float>(y - g.mapSizeY);
    return {g.boardPosition.x + lx * g.boardScale.x, g.boardPosition.y + ly * g.boardScale.y};
}

void BotBoard::Snap(hp::Vec2 world, int& x, int& y) const {
    const Geometry& g = geometry;
    const float lx = (world.x - g.boardPosition.x) / g.boardScale.x;
    const float ly = (world.y - g.boardPosition.y) / g.boardScale.y;
    y = g.mapSizeY + RoundHalfEven(ly / (g.radius + g.reduceY));
    const float o = Odd(y) ? g.radius * 0.5f : 0.f;
    x = RoundHalfEven((lx - o) / g.radius);
    if (y > g.mapSizeY) y = g.mapSizeY;
    x = std::clamp(x, 0, Odd(y) ? 10 : 11);
}

bool BotBoard::Contact(hp::Vec2 world, int& cx, int& cy) const {
    const Geometry& g = geometry;
    const float cr = g.collideRadius;
    if (world.y < g.lowestBubblePos - (cr + g.reduceY)) return false;
    // Bubbles rest on their cells, so only the cells whose centres lie
    // within the square (and a hair more) can be met: two rows, two columns.
    constexpr float kSlack = 0.01f;
    const float pitch = g.radius + g.reduceY;
    const float ly = (world.y - g.boardPosition.y) / g.boardScale.y;
    const float lx = (world.x - g.boardPosition.x) / g.boardScale.x;
    const float reachY = cr / g.boardScale.y + kSlack, reachX = cr / g.boardScale.x + kSlack;
    const int yLo = g.mapSizeY + static_cast<int>(std::ceil((ly - reachY) / pitch));
    const int yHi = g.mapSizeY + static_cast<int>(std::floor((ly + reachY) / pitch));
    int best = -1;
    for (int y = yLo; y <= yHi; ++y) {
        const float o = Odd(y) ? g.radius * 0.5f : 0.f;
        const int xLo = static_cast<int>(std::ceil((lx - o - reachX) / g.radius));
        const int xHi = static_cast<int>(std::floor((lx - o + reachX) / g.radius));
        for (int x = xLo; x <= xHi; ++x) {
            const Cell* c = At(x, y);
            if (!c || c->id < 0) continue;
            if (std::fabs(c->world.y - world.y) < cr && std::fabs(c->world.x - world.x) < cr &&
                c->order > best) {
                best = c->order;
                cx = x;
                cy = y;
            }
        }
    }
    return best >= 0;
}

// ------------------------------------------------------------------ the flight

namespace {

// The bumper's new velocity for the shot, mirrored across the line of the
// bumper and its partner, with the board's own construction.
hp::Vec2 BumperBounce(const BotBoard& board, int bx, int by, hp::Vec2 velocity, hp::Vec2 bounce) {
    const BotBoard::Cell* b = board.At(bx, by);
    const int p = Odd(by) ? 1 : 0;
    int px = 0, py = 0;
    if (Const::isLeftBumper(b->id)) {
        px = bx + p;
        py = by + 1;
    } else if (Const::isRightBumper(b->id)) {
        px = bx - 1 + p;
        py = by + 1;
    } else if (Const::isHorBumper(b->id)) {
        px = bx + 1;
        py = by;
    }
    const hp::Vec2 partner = board.CellWorld(px, py);
    const hp::Vec3 axis{b->world.x - partner.x, b->world.y - partner.y, 0};
    const hp::Vec3 q{bounce.x, bounce.y, 0};
    hp::Vec3 proj = hp::Vec3::Project(q, axis);
    if (proj.y == 0)
        proj += hp::Vec3{0, b->world.y != 0 ? b->world.y : 2 * q.y, 0};
    else if (proj.x == 0)
        proj += hp::Vec3{b->world.x != 0 ? b->world.x : 2 * q.x, 0, 0};
    const hp::Vec3 n = hp::Vec3::Normalize(q - proj);
    return hp::Vec3::Reflect({velocity.x, velocity.y, 0}, n).xy();
}

}  // namespace

ShotTrace TraceShot(const BotBoard& board, hp::Vec2 from, float degrees, float speedDiv) {
    const BotBoard::Geometry& g = board.geometry;
    const float R = g.radius;
    const float t = (90 - degrees) * 3.1415927f / 180;
    hp::Vec2 v{std::sin(t) / speedDiv, std::cos(t) / speedDiv};
    hp::Vec2 pos = from, bounce = from;
    int touchedX = -100, touchedY = -100;  // the bubble the shot touched last
    int bumperX = -100, bumperY = -100;    // the bumper that bounced it last
    bool bounced = false;
    ShotTrace trace;
    for (int step = 1; step <= kMaxFlightSteps; ++step) {
        trace.steps = step;
        pos = pos + v;
        // The controller's wall and bottom test after each move.
        if (pos.x < g.leftWall + 0.5f * R) {
            pos.x = g.leftWall + 0.5f * R;
            v.x = -v.x;
            bounce = pos;
        } else if (pos.x > g.rightWall - 0.5f * R) {
            pos.x = g.rightWall - 0.5f * R;
            v.x = -v.x;
            bounce = pos;
        } else if (pos.y < g.botLimit - 0.5f * R && bounced) {
            return trace;  // lost below
        }
        // The board's contact test.
        if (pos.y < g.lowestBubblePos - R) continue;
        int metX = -100, metY = -100;
        if (pos.y <= g.boardPosition.y) {
            if (!board.Contact(pos, metX, metY)) continue;
            if (metX == touchedX && metY == touchedY) continue;
            touchedX = metX;
            touchedY = metY;
        }
        // Settle: back up in tenths of a step until the cell is free.
        hp::Vec2 back = v / 10;
        int x = 0, y = 0;
        board.Snap(pos, x, y);
        for (int i = 0; i < kMaxWalkBack && g.mapSizeY - y < g.lengthY && board.Occupied(x, y);
             ++i) {
            pos = pos - back;
            if (pos.x <= g.leftWall + R * 0.5f) {
                pos.x = g.leftWall + R * 0.5f;
                back.x = -back.x;
            } else if (pos.x >= g.rightWall - R * 0.5f) {
                pos.x = g.rightWall - R * 0.5f;
                back.x = -back.x;
            }
            board.Snap(pos, x, y);
        }
        const BotBoard::Cell* met = board.At(metX, metY);
        if (met && Const::isBumper(met->id) && (metX != bumperX || metY != bumperY)) {
            pos = board.CellWorld(x, y);
            v = BumperBounce(board, metX, metY, v, bounce);
            bounce = pos;
            bounced = true;
            touchedX = touchedY = -100;
            bumperX = metX;
            bumperY = metY;
            ++trace.bounces;
            continue;
        }
        trace.landed = true;
        trace.x = x;
        trace.y = y;
        return trace;
    }
    return trace;
}

// ------------------------------------------------------------------ the outcome

bool OutcomeScorer::BabiesOnBoard(const BotBoard& board) {
    for (int i : board.occupied())
        if (board.cells()[i].sub == Const::Baby) return true;
    return false;
}

void OutcomeScorer::Group(const BotBoard& board, int start) {
    group_.clear();
    queue_.clear();
    ++stamp_;
    visited_[start] = stamp_;
    queue_.push_back(start);
    for (size_t q = 0; q < queue_.size(); ++q) {
        const int e = queue_[q];
        group_.push_back(e);
        const BotBoard::Cell& ec = CellAt(board, e);
        for (int n : board.Neighbours(e)) {
            if (n < 0 || visited_[n] == stamp_ || Removed(n)) continue;
            const BotBoard::Cell& nc = CellAt(board, n);
            if (nc.id < 0 || nc.color < 0 || nc.color != ec.color || nc.effect != 0 ||
                Const::isChain(nc.id))
                continue;
            visited_[n] = stamp_;
            queue_.push_back(n);
        }
    }
}

ShotOutcome OutcomeScorer::Score(const BotBoard& board, int x, int y, int colour, int effect) {
    ShotOutcome out;
    const size_t n = board.cells().size();
    if (visited_.size() < n) {
        visited_.assign(n, 0);
        removed_.assign(n, 0);
        blastMark_.assign(n, 0);
        queue_.reserve(n);
        group_.reserve(n);
    }
    if (++removeStamp_ == 0) {  // wrapped: start the marks afresh
        std::fill(removed_.begin(), removed_.end(), 0);
        std::fill(blastMark_.begin(), blastMark_.end(), 0);
        removeStamp_ = 1;
    }
    blast_.clear();
    shotIndex_ = board.IndexOf(x, y);
    if (shotIndex_ < 0) {
        out.shotLost = true;
        out.score = kLostScore;
        return out;
    }
    shot_ = BotBoard::Cell{colour, colour, 0, effect, board.CellWorld(x, y), 1 << 30};

    const std::array<int, 6>& nb = board.Neighbours(shotIndex_);
    bool colourNeighbour = false;
    for (int i : nb)
        if (i >= 0 &&
            (Const::isNormal(CellAt(board, i).id) || CellAt(board, i).id == Const::Question))
            colourNeighbour = true;
    int removedCount = 0;
    auto removeCell = [&](int i) {
        if (!Removed(i)) {
            Remove(i);
            ++removedCount;
        }
    };
    // What the landing itself sets off.
    for (int i : nb) {
        if (i < 0) continue;
        const int id = CellAt(board, i).id;
        if (id == Const::Death && !colourNeighbour) {
            out.deathSetOff = true;
            out.score = kDeathScore;
            return out;
        }
        if (id == Const::Spike && !colourNeighbour) {
            out.shotLost = true;
            removeCell(shotIndex_);
        }
        if (id == Const::Cloud || id == 999 || Const::isSmoke(id) || id == Const::LanternDrain)
            removeCell(i);
    }
    int groupSize = 0;
    if (!out.shotLost) {
        if (Const::isNormal(colour) && effect == 0) {
            Group(board, shotIndex_);
            groupSize = static_cast<int>(group_.size());
            if (groupSize > 2)
                for (int i : group_) removeCell(i);
        } else if (effect == Const::RainbowEffect) {
            for (int i : nb) {
                if (i < 0 || Removed(i) || !Const::CanRemovable(CellAt(board, i).id)) continue;
                if (CellAt(board, i).id == Const::Death && BabiesOnBoard(board)) {
                    out.deathSetOff = true;
                    out.score = kDeathScore;
                    return out;
                }
                removeCell(i);
                Group(board, i);
                if (group_.size() > 1)
                    for (int g : group_) removeCell(g);
            }
            removeCell(shotIndex_);
        } else if (effect > 0) {
            AddBlast(board, shotIndex_, effect, blast_, blastMark_, removeStamp_);
            removeCell(shotIndex_);
        }
        // Element bubbles beside the landing go off too.
        for (int i : nb)
            if (i >= 0 && CellAt(board, i).effect > 0 && CellAt(board, i).id >= 0)
                AddBlast(board, i, CellAt(board, i).effect, blast_, blastMark_, removeStamp_);
        for (int i : blast_) {
            const int id = CellAt(board, i).id;
            if (!Const::CanRemovable(id) && CellAt(board, i).effect <= 0) continue;
            // A death bubble that goes off while babies wait loses the level.
            if (id == Const::Death && BabiesOnBoard(board)) {
                out.deathSetOff = true;
                out.score = kDeathScore;
                return out;
            }
            removeCell(i);
        }
    }

    // What falls: everything no longer held by the top row or a cloud.
    int fallen = 0, freed = 0, babiesLeft = 0;
    if (removedCount > 0) {
        ++stamp_;
        queue_.clear();
        // The shot itself sits in the top row when it landed there.
        if (shotIndex_ < BotBoard::kColumns && !Removed(shotIndex_)) {
            visited_[shotIndex_] = stamp_;
            queue_.push_back(shotIndex_);
        }
        for (int i : board.occupied()) {
            const BotBoard::Cell& c = CellAt(board, i);
            if (Removed(i)) continue;
            if (i < BotBoard::kColumns || c.id == Const::Cloud) {
                visited_[i] = stamp_;
                queue_.push_back(i);
            }
        }
        for (size_t q = 0; q < queue_.size(); ++q) {
            for (int m : board.Neighbours(queue_[q])) {
                if (m < 0 || visited_[m] == stamp_ || Removed(m) || CellAt(board, m).id < 0)
                    continue;
                visited_[m] = stamp_;
                queue_.push_back(m);
            }
        }
    }
    float nearestBaby = 1e9f;
    const float shotCol = static_cast<float>(x) + (Odd(y) ? 0.5f : 0.f);
    for (int i : board.occupied()) {
        const BotBoard::Cell& c = CellAt(board, i);
        if (i == shotIndex_) continue;
        const bool gone = Removed(i) || (removedCount > 0 && visited_[i] != stamp_);
        if (gone && !Removed(i)) ++fallen;
        if (c.sub != Const::Baby) continue;
        if (gone) {
            ++freed;
            continue;
        }
        ++babiesLeft;
        const int by = board.YOf(i);
        const float dx = static_cast<float>(board.XOf(i)) + (Odd(by) ? 0.5f : 0.f) - shotCol;
        const float dy = static_cast<float>(by - y);
        nearestBaby = std::min(nearestBaby, std::sqrt(dx * dx + dy * dy));
    }
    out.popped = removedCount - (Removed(shotIndex_) ? 1 : 0);
    out.fallen = fallen;
    out.babiesFreed = freed;
    out.babiesLeft = babiesLeft;
    out.babyDistance = babiesLeft > 0 ? nearestBaby : 0;

    double score = 0;
    if (freed > 0 && babiesLeft == 0) score += 1e6;  // the level is won
    score += 1000.0 * freed + 10.0 * out.popped + 15.0 * fallen;
    if (removedCount == 0 && groupSize == 2) score += 6;  // a pair to finish next time
    if (babiesLeft > 0) score += 40.0 / (1.0 + out.babyDistance);
    if (y < board.geometry.lowestBubbleY) score -= 4.0 * (board.geometry.lowestBubbleY - y);
    if (out.shotLost) score -= 20;
    out.score = score;
    return out;
}

// ------------------------------------------------------------------ the bot

namespace {

// No board bubble wobbles (a marked one may keep the mark of a cut wobble).
bool BoardAtRest(const GameplayController& c) {
    if (!c._bubbleBoard) return true;
    for (const Bubble* b : c._bubbleBoard->_bubbleList)
        if (b && !b->markedToKill && b->animationRunning()) return false;
    return true;
}

// The tap collider of a full lantern on show, if any.
const hp::Collider2D* FullLantern(const GameplayController& c) {
    if (!c.bottles) return nullptr;
    for (int colour = 0; colour < 4; ++colour) {
        const Bottle* b = c.bottles->ByColour(colour);
        if (b && b->gameObject()->activeInHierarchy() && !b->isUsing && b->fill() >= 0.99f)
            if (const auto* tap = b->gameObject()->GetComponent<hp::Collider2D>()) return tap;
    }
    return nullptr;
}

}  // namespace

PlaytestBot::PlaytestBot(EventLog& log) : log_(log) {}

bool PlaytestBot::Capture(const GameplayController& c, BotBoard& board) {
    const BubbleBoard* b = c._bubbleBoard;
    if (!b || !b->mapData || !b->gameObject()) return false;
    const LevelContext& level = LevelContext::Of(c);
    BotBoard::Geometry g;
    g.radius = level.BUBBLE_RADIUS;
    g.collideRadius = level.BUBBLE_COLLIDE_RADIUS;
    g.reduceY = b->reduceY;
    g.mapSizeY = b->mapData->mapSizeY;
    g.lengthY = b->lengthY;
    const hp::Transform& t = b->gameObject()->transform;
    g.boardPosition = t.position().xy();
    g.boardScale = t.lossyScale().xy();
    g.lowestBubblePos = b->lowestBubblePos;
    g.lowestBubbleY = b->lowestBubbleY;
    g.leftWall = level.LeftWall;
    g.rightWall = level.RightWall;
    g.botLimit = level.BotLimit;
    board.Reset(g);
    for (size_t i = 0; i < b->_bubbleList.size(); ++i) {
        const Bubble* bubble = b->_bubbleList[i];
        if (!bubble || bubble->markedToKill) continue;
        // Where the bubble rests: a neighbour of the last landing may still
        // wobble, and is back in its cell by the time the next shot arrives.
        const BotBoard::Cell cell{bubble->ID,
                                  bubble->color,
                                  bubble->subID,
                                  bubble->effectID,
                                  board.CellWorld(bubble->_positionX, bubble->_positionY),
                                  static_cast<int>(i)};
        board.Put(bubble->_positionX, bubble->_positionY, cell);
    }
    return true;
}

const Finger::AimPlan* PlaytestBot::PlanFor(const hp::Engine& engine, const GameplayController& c,
                                            int candidate) {
    const int candidates = static_cast<int>((kMaxDegrees - kMinDegrees) / kStepDegrees) + 1;
    const hp::Vec3 key[3] = {
        c.LoadedPosition ? c.LoadedPosition->transform.position() : hp::Vec3{},
        c.touchableArea ? c.touchableArea->transform().position() : hp::Vec3{},
        engine.mainCamera ? engine.mainCamera->transform().position() : hp::Vec3{}};
    if (static_cast<int>(aimable_.size()) != candidates || !std::equal(key, key + 3, plannedFor_)) {
        aimable_.assign(candidates, -1);
        plans_.resize(candidates);
        std::copy(key, key + 3, plannedFor_);
    }
    int8_t& known = aimable_[candidate];
    if (known < 0)
        known =
            Finger::PlanAim(engine, c, kMinDegrees + kStepDegrees * static_cast<float>(candidate),
                            plans_[candidate])
                ? 1
                : 0;
    return known == 1 ? &plans_[candidate] : nullptr;
}

const ShotOutcome& PlaytestBot::ScoreOnce(Memo& memo, const ShotTrace& trace, int colour,
                                          int effect) {
    const size_t cells = board_.cells().size();
    if (memo.stamp.size() != cells) {
        memo.stamp.assign(cells, 0);
        memo.outcome.resize(cells);
    }
    static const ShotOutcome lost = [] {
        ShotOutcome o;
        o.score = kLostScore;
        return o;
    }();
    const int cell = trace.landed ? board_.IndexOf(trace.x, trace.y) : -1;
    if (cell < 0) return lost;
    if (memo.stamp[cell] != decisionStamp_) {
        memo.stamp[cell] = decisionStamp_;
        memo.outcome[cell] = scorer_.Score(board_, trace.x, trace.y, colour, effect);
    }
    return memo.outcome[cell];
}

PlaytestBot::Choice PlaytestBot::Decide(hp::Engine& engine, const GameplayController& c,
                                        bool maySwap) {
    Choice best, bestSwapped;
    const Bubble* loaded = c._loadedBubble;
    if (!loaded || !Capture(c, board_)) return best;
    if (++decisionStamp_ == 0) {  // wrapped: forget every memo
        for (Memo& m : memo_) m.stamp.clear();
        decisionStamp_ = 1;
    }
    const Bubble* waiting = c._waitingBubble != loaded ? c._waitingBubble : nullptr;
    const int colour = loaded->color >= 0 ? loaded->color : loaded->ID;
    const int waitingColour = waiting ? (waiting->color >= 0 ? waiting->color : waiting->ID) : -1;
    maySwap = maySwap && waiting && waitingColour != colour;
    const hp::Vec2 from = loaded->transform().position().xy();
    const int candidates = static_cast<int>((kMaxDegrees - kMinDegrees) / kStepDegrees) + 1;
    for (int i = 0; i < candidates; ++i) {
        const Finger::AimPlan* plan = PlanFor(engine, c, i);
        if (!plan) continue;
        const float degrees = kMinDegrees + kStepDegrees * static_cast<float>(i);
        // Traced at the angle the game will read, not the round one asked for.
        const ShotTrace trace = TraceShot(board_, from, plan->gameDegrees, c._FlyingSpeedDiv);
        auto consider = [&](Choice& keep, Memo& memo, int shotColour) {
            const ShotOutcome& outcome = ScoreOnce(memo, trace, shotColour, loaded->effectID);
            if (!keep.found || outcome.score > keep.outcome.score) {
                keep.found = true;
                keep.degrees = degrees;
                keep.candidate = i;
                keep.plan = *plan;
                keep.trace = trace;
                keep.outcome = outcome;
            }
        };
        consider(best, memo_[0], colour);
        if (maySwap) consider(bestSwapped, memo_[1], waitingColour);
    }
    // A swap costs nothing but time: take it only for a clearly better shot.
    if (bestSwapped.found && bestSwapped.outcome.score > best.outcome.score + 1) {
        bestSwapped.swapFirst = true;
        return bestSwapped;
    }
    return best;
}

hp::InputSnapshot PlaytestBot::Next(hp::Engine& engine, OfferAnswer& answer) {
    answer = OfferAnswer::None;
    if (finger_.busy()) return finger_.Next(engine);
    GameplayController* c = GameReady::Controller(engine);
    if (!c) return finger_.Next(engine);
    const TutorialHooks& lesson = LevelContext::Of(*c).tutorial;
    if (GameReady::OfferOpen(engine)) {
        answer = OfferAnswer::Decline;
        return finger_.Next(engine);
    }
    // A lesson that waits for a swap or a lantern takes no aim: do as it asks.
    if (lesson.isWaitingSwap && GameReady::Swap(*c)) {
        finger_.Tap(engine, *c->swapBubbleArea);
        return finger_.Next(engine);
    }
    if (lesson.FillLantern >= 1 && GameReady::Lantern(*c)) {
        if (const hp::Collider2D* lantern = FullLantern(*c)) {
            finger_.Tap(engine, *lantern);
            return finger_.Next(engine);
        }
    }
    if (!GameReady::Shoot(*c)) return finger_.Next(engine);
    // The last landing's wobble still moves far bubbles a little, enough to
    // turn a grazing aim: the bot waits for a board at rest, a while at most.
    if (!BoardAtRest(*c)) {
        if (restWaitStart_ < 0) restWaitStart_ = engine.clock.time;
        if (engine.clock.time - restWaitStart_ < kMaxRestWaitSeconds) return finger_.Next(engine);
    }
    restWaitStart_ = -1;
    const int shot = c->SHOOT_COUNT;
    const bool maySwap = swappedAtShot_ != shot && GameReady::Swap(*c);
    last_ = Decide(engine, *c, maySwap);
    ++decisions_;
    // Only the chosen aim is put to the game's point query; one that another
    // area covers is struck off, and the next tick decides again.
    if (last_.found && !last_.swapFirst && !Finger::Reaches(engine, *c, last_.plan)) {
        aimable_[last_.candidate] = 0;
        return finger_.Next(engine);
    }
    if (!last_.found) {
        if (reported_ != shot) log_.Error("bot: no aim reaches the aiming area");
        reported_ = shot;
        return finger_.Next(engine);
    }
    // What the bot means to do, for whoever checks its judgement.
    log_.Emit("aim", {{"angle", last_.degrees},
                      {"swap", last_.swapFirst},
                      {"landed", last_.trace.landed},
                      {"x", last_.trace.x},
                      {"y", last_.trace.y},
                      {"score", last_.outcome.score}});
    if (last_.swapFirst) {
        swappedAtShot_ = shot;
        finger_.Tap(engine, *c->swapBubbleArea);
    } else if (!finger_.Aim(engine, *c, last_.degrees) && reported_ != shot) {
        log_.Error("bot: the aiming area is covered at " + std::to_string(last_.degrees) +
                   " degrees");
        reported_ = shot;
    }
    return finger_.Next(engine);
}
