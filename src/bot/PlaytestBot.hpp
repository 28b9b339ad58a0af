#pragma once
// The playtesting bot. Before each shot it copies the board into a light
// model, traces candidate aims through the board's own flight rules, scores
// where each lands by the board's own landing, group, blast and drop rules
// (what pops, what falls, which babies go free, how close the shot comes to
// the babies left; a death bubble set off while babies wait loses), and shoots
// the best through the same finger a script uses. It may swap first when the
// waiting bubble scores better. Same board, same choice: ties go to the
// smaller angle. How much of this it does, and how exactly it aims, is its
// profile (BotProfile.hpp): the expert does all of it exactly.
#include <cstdint>
#include <vector>

#include "bot/BotBoard.hpp"
#include "bot/BotLog.hpp"
#include "bot/BotProfile.hpp"
#include "bot/Finger.hpp"
#include "bot/GameReady.hpp"
#include "bot/LessonAnswer.hpp"
#include "bot/OutcomeScorer.hpp"
#include "bot/ShotChooser.hpp"
#include "platform/Input.hpp"
#include "platform/Vec.hpp"

namespace hp {
class Engine;
}
class GameplayController;

class PlaytestBot final {
public:
    static constexpr float kMinDegrees = 15, kMaxDegrees = 165, kStepDegrees = 2;
    static constexpr double kMaxRestWaitSeconds = 2;

    // `seed` is the game's: the bot's own draws (a person's aim) come from
    // a stream seeded from it (ShotChooser).
    explicit PlaytestBot(BotLog& log, const BotProfile& profile = BotProfile::Expert(),
                         uint64_t seed = 1);
    // The input of this tick; an offer answer when the bot gives one (it
    // declines extra shots, so a level is judged on its own shots).
    hp::InputSnapshot Next(hp::Engine& engine, OfferAnswer& answer);

    // The decision for the current board: the angle, whether to swap first,
    // and the predicted landing. Exposed for tests.
    struct Choice {
        bool found = false;
        bool swapFirst = false;
        bool careless = false;  // a hurried shot
        float degrees = 90;     // the candidate aim
        float aimed = 90;       // the angle the finger gives: the candidate's, off by the hand
        int candidate = -1;
        Finger::AimPlan plan;  // how the finger gives it
        BoardRules::FlightEnd trace;  // of the candidate aim
        ShotOutcome outcome;
        double judged = 0;  // what the choice went by: the outcome's score, or with neighbours
    };
    Choice Decide(hp::Engine& engine, const GameplayController& c, bool maySwap);
    // Copies the game's board into the model.
    static bool Capture(const GameplayController& c, BotBoard& board);

    const Choice& lastChoice() const { return last_; }
    int decisions() const { return decisions_; }
    const BotProfile& profile() const { return chooser_.profile(); }

private:
    ShotChooser chooser_;
    BotLog& log_;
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
    // The aims traced for the current decision, and the finger's plan of each.
    std::vector<ShotChooser::Traced> traced_;
    std::vector<const Finger::AimPlan*> tracedPlans_;
    BotBoard board_;
    Choice last_;
    int decisions_ = 0;
    int swappedAtShot_ = -1;     // the shot count when the bot last swapped
    int reported_ = -1;          // the shot count of the last problem logged
    double restWaitStart_ = -1;  // when the bot began to wait for the board to rest
    int thoughtAtShot_ = -1;     // the shot count the current pause is for
    double thinkUntil_ = 0;
};
