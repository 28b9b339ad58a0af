#include "bot/PlaytestBot.hpp"

#include <algorithm>

#include "board/BubbleBoard.hpp"
#include "board/BubbleBoardCells.hpp"
#include "board/HexGrid.hpp"
#include "bubble/Bubble.hpp"
#include "effects/Bottle.hpp"
#include "effects/BottleController.hpp"
#include "gameplay/GameplayController.hpp"
#include "level/LevelContext.hpp"
#include "leveldata/Const.hpp"
#include "leveldata/MapData.hpp"
#include "platform/Camera.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "platform/Physics.hpp"

// ------------------------------------------------------------------ the bot

namespace {

// No board bubble wobbles (a marked one may keep the mark of a cut wobble).
bool BoardAtRest(const GameplayController& c) {
    if (!c.Board()) return true;
    for (const Bubble* b : c.Board()->_bubbleList)
        if (b && !b->markedToKill && b->animationRunning()) return false;
    return true;
}

}  // namespace

PlaytestBot::PlaytestBot(BotLog& log, const BotProfile& profile, uint64_t seed)
    : chooser_(profile, seed), log_(log) {}

bool PlaytestBot::Capture(const GameplayController& c, BotBoard& board) {
    const BubbleBoard* b = c.Board();
    if (!b || !b->mapData || !b->gameObject()) return false;
    board.Reset(GeometryOf(*b));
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
        c.GetLoadedPosition() ? c.GetLoadedPosition()->transform.position() : hp::Vec3{},
        c.TouchableArea() ? c.TouchableArea()->transform().position() : hp::Vec3{},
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

PlaytestBot::Choice PlaytestBot::Decide(hp::Engine& engine, const GameplayController& c,
                                        bool maySwap) {
    Choice choice;
    const Bubble* loaded = c.LoadedBubble();
    if (!loaded || !Capture(c, board_)) return choice;
    const Bubble* waiting = c.WaitingBubble() != loaded ? c.WaitingBubble() : nullptr;
    const int colour = loaded->color >= 0 ? loaded->color : loaded->ID;
    const int waitingColour = waiting ? (waiting->color >= 0 ? waiting->color : waiting->ID) : -1;
    maySwap = maySwap && waiting && waitingColour != colour;
    const ShotChooser::Look look = chooser_.Begin(maySwap);
    const hp::Vec2 from = loaded->transform().position().xy();
    traced_.clear();
    tracedPlans_.clear();
    const int candidates = static_cast<int>((kMaxDegrees - kMinDegrees) / kStepDegrees) + 1;
    for (int i = 0; i < candidates; ++i) {
        if (!chooser_.Traces(look, i)) continue;
        const Finger::AimPlan* plan = PlanFor(engine, c, i);
        if (!plan) continue;
        // Traced at the angle the game will read, not the round one asked for.
        traced_.push_back({i, TraceShot(board_, from, c.GetVelocity(plan->gameDegrees).xy())});
        tracedPlans_.push_back(plan);
    }
    const ShotChooser::Choice made =
        chooser_.Choose(board_, traced_, look, colour, waitingColour, loaded->effectID);
    if (!made.found) return choice;
    choice.found = true;
    choice.swapFirst = made.swapFirst;
    choice.careless = made.careless;
    choice.candidate = made.candidate;
    choice.degrees = kMinDegrees + kStepDegrees * static_cast<float>(made.candidate);
    choice.aimed = choice.degrees;
    choice.plan = *tracedPlans_[made.aim];
    choice.trace = made.trace;
    choice.outcome = made.outcome;
    choice.judged = made.judged;
    if (choice.swapFirst) return choice;
    // The hand takes the aim a little off; an aim the area cannot give is
    // shot as meant.
    const float off = chooser_.HandError(made);
    Finger::AimPlan plan;
    if (off != 0 && Finger::PlanAim(engine, c, choice.degrees + off, plan) &&
        Finger::Reaches(engine, c, plan)) {
        choice.aimed = choice.degrees + off;
        choice.plan = plan;
    }
    return choice;
}

hp::InputSnapshot PlaytestBot::Next(hp::Engine& engine, OfferAnswer& answer) {
    answer = OfferAnswer::None;
    if (finger_.busy()) return finger_.Next(engine);
    GameplayController* c = GameReady::Controller(engine);
    if (!c) return finger_.Next(engine);
    if (GameReady::OfferOpen(engine)) {
        answer = OfferAnswer::Decline;
        return finger_.Next(engine);
    }
    // A lesson that waits for a swap, a lantern or a purchase takes no aim:
    // do as it asks (one that waits for a touch takes the next aim's press).
    if (lesson_.Next(engine, *c, finger_)) return finger_.Next(engine);
    if (!GameReady::Shoot(*c)) return finger_.Next(engine);
    // The last landing's wobble still moves far bubbles a little, enough to
    // turn a grazing aim: the bot waits for a board at rest, a while at most.
    if (!BoardAtRest(*c)) {
        if (restWaitStart_ < 0) restWaitStart_ = engine.clock.time;
        if (engine.clock.time - restWaitStart_ < kMaxRestWaitSeconds) return finger_.Next(engine);
    }
    restWaitStart_ = -1;
    const int shot = c->ShootCount();
    // A person takes a moment before each shot (a swap first takes none more).
    if (thoughtAtShot_ != shot) {
        thoughtAtShot_ = shot;
        thinkUntil_ = engine.clock.time + chooser_.ThinkSeconds();
    }
    if (engine.clock.time < thinkUntil_) return finger_.Next(engine);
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
                      {"aimed", last_.aimed},
                      {"careless", last_.careless},
                      {"swap", last_.swapFirst},
                      {"landed", last_.trace.landed},
                      {"x", last_.trace.x},
                      {"y", last_.trace.y},
                      {"score", last_.outcome.score}});
    if (last_.swapFirst) {
        swappedAtShot_ = shot;
        finger_.Tap(engine, *c->SwapBubbleArea());
    } else if (!finger_.Aim(engine, *c, last_.aimed) && reported_ != shot) {
        log_.Error("bot: the aiming area is covered at " + std::to_string(last_.degrees) +
                   " degrees");
        reported_ = shot;
    }
    return finger_.Next(engine);
}
