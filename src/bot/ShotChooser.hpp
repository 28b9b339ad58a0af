#pragma once
// The bot's choice of a shot among traced aims, by its profile: which aims
// it looks at, how it judges where each lands (the scorer's outcome, or with
// its neighbours), whether it swaps first, a hurried shot now and then, and
// how far the hand takes the aim off. Nothing here knows the game's screen:
// the bot in the game and the level generator's playouts choose through the
// same chooser, on the same board model.
//
// Aims are candidates 0, 1, ... of one grid (the bot's: 2 degrees apart);
// a decision is Begin, then Choose with the traces of the aims Traces asks
// for, in candidate order, then HandError for the chosen aim.
#include <cstdint>
#include <vector>

#include "bot/BotBoard.hpp"
#include "bot/BotProfile.hpp"
#include "bot/OutcomeScorer.hpp"
#include "platform/Random.hpp"

class ShotChooser final {
public:
    // `seed` is the game's: the draws come from a stream of the chooser's
    // own, seeded from it, apart from the rules' draws.
    ShotChooser(const BotProfile& profile, uint64_t seed);

    // What the profile attends to this time (an exact profile draws nothing).
    struct Look {
        int phase = 0;           // the looked-at aims are those with candidate % stride == phase
        bool weighSwap = false;  // the waiting bubble is weighed
        bool careless = false;   // a hurried shot
    };
    Look Begin(bool maySwap);
    // Whether the decision needs a trace of this candidate.
    bool Traces(const Look& look, int candidate) const;

    struct Traced {
        int candidate = 0;
        BoardRules::FlightEnd trace;
    };
    struct Choice {
        bool found = false;
        bool swapFirst = false;
        bool careless = false;
        size_t aim = 0;  // index into the traced aims
        int candidate = -1;
        BoardRules::FlightEnd trace;
        ShotOutcome outcome;
        double judged = 0;  // what the choice went by: the outcome's score, or with neighbours
    };
    // The best of the traced aims on `board` for the loaded colour, or for
    // the waiting one with a swap first when that is clearly better; ties go
    // to the smaller candidate. `waitingColour` counts only with weighSwap.
    Choice Choose(const BotBoard& board, const std::vector<Traced>& aims, const Look& look,
                  int colour, int waitingColour, int effect);
    // How many degrees the hand takes the chosen aim off (0 for an exact
    // profile, and no draw).
    float HandError(const Choice& choice);
    // The pause before a shot (0 for an exact profile, and no draw).
    double ThinkSeconds();

    const BotProfile& profile() const { return profile_; }

private:
    struct Memo {
        std::vector<ShotOutcome> outcome;
        std::vector<uint32_t> stamp;
    };
    const ShotOutcome& ScoreOnce(const BotBoard& board, Memo& memo,
                                 const BoardRules::FlightEnd& trace, int colour, int effect);
    bool LookedAt(const Traced& aim, const Look& look) const;
    double Judged(size_t k, int slot) const;
    void Consider(Choice& keep, size_t k, int slot, double judged) const;
    float Normal();  // a standard normal draw, near enough, by plain arithmetic

    const BotProfile& profile_;
    hp::Random random_;
    OutcomeScorer scorer_;
    // Outcomes by landing cell for the loaded colour [0] and the waiting one
    // [1] in this decision: many aims land in the same cell.
    Memo memo_[2];
    uint32_t decisionStamp_ = 0;
    const std::vector<Traced>* aims_ = nullptr;
    std::vector<const ShotOutcome*> outcomes_[2];  // by traced aim
};
