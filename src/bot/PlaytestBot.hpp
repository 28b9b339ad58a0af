#pragma once
// The playtesting bot. Before each shot it copies the board into a light
// model, traces candidate aims through the board's own flight rules, scores
// where each lands by the board's own landing, group, blast and drop rules
// (what pops, what falls, which babies go free, how close the shot comes to
// the babies left; a death bubble set off while babies wait loses), and shoots
// the best through the same finger a script uses. It may swap first when the
// waiting bubble scores better. Same board, same choice: ties go to the
// smaller angle.
#include <cstdint>
#include <vector>

#include "bot/BotBoard.hpp"
#include "bot/OutcomeScorer.hpp"
#include "run/ScriptCommands.hpp"
#include "platform/Input.hpp"
#include "platform/Vec.hpp"

namespace hp {
class Engine;
}
class GameplayController;
class EventLog;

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
        BoardRules::FlightEnd trace;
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
    LessonAnswer lesson_;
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
    const ShotOutcome& ScoreOnce(Memo& memo, const BoardRules::FlightEnd& trace, int colour,
                                 int effect);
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
