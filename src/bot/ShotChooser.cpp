/*
 * Turns a set of traced aims into one shot. Begin draws what the profile attends to this time,
 * Choose scores the landings through per-cell memos and keeps the best aim for the loaded colour
 * and, when asked, for the waiting one, and HandError then gives the hand's deviation for the
 * winner. Judged and Consider read the current aims and outcomes through members that Choose fills
 * first, so they work only inside it. The draws share one seeded stream, so their number and order
 * matter: an extra draw can change later decisions.
 */
#include "bot/ShotChooser.hpp"

#include <algorithm>

namespace {

// The bot's own stream of draws, apart from the rules' and the looks'.
constexpr uint64_t kBotStream = 0xd1b54a32d192ed03ULL;

}  // namespace

ShotChooser::ShotChooser(const BotProfile& profile, uint64_t seed)
    : profile_(profile), random_(seed ^ kBotStream) {}

// Draws in a fixed order: phase, swap, hurry. A setting that leaves nothing to chance skips its
// draw, so stride 1, swap chance 1 and careless chance 0 leave the stream untouched.
ShotChooser::Look ShotChooser::Begin(bool maySwap) {
    Look look;
    look.phase = profile_.aimStride > 1 ? random_.Range(0, profile_.aimStride) : 0;
    look.weighSwap = maySwap;
    if (maySwap && profile_.swapChance < 1) look.weighSwap = random_.Value() < profile_.swapChance;
    look.careless = profile_.carelessChance > 0 && random_.Value() < profile_.carelessChance;
    // A hurried shot drops the swap even if the draw allowed it, in step with the careless branch
    // of Choose, which considers the loaded colour only.
    look.weighSwap = look.weighSwap && !look.careless;
    return look;
}

bool ShotChooser::Traces(const Look& look, int candidate) const {
    // Judging an aim by its neighbours needs every aim traced.
    return profile_.aimStride <= 1 || profile_.judgeWithNeighbours ||
           candidate % profile_.aimStride == look.phase;
}

// Checks the phase again because Traces lets all aims through when neighbours count. With stride 3
// and phase 1, candidates 0 to 5 may all be traced, but only 1 and 4 can be chosen. A negative
// maxBounces sets no limit.
bool ShotChooser::LookedAt(const Traced& aim, const Look& look) const {
    if (profile_.aimStride > 1 && aim.candidate % profile_.aimStride != look.phase) return false;
    return profile_.maxBounces < 0 || aim.trace.bounces + aim.trace.walls <= profile_.maxBounces;
}

const ShotOutcome& ShotChooser::ScoreOnce(const BotBoard& board, Memo& memo,
                                          const BoardRules::FlightEnd& trace, int colour,
                                          int effect) {
    const size_t cells = board.cells().size();
    // The size can differ only at the first score of a decision, since the board stays the same
    // within one. The references returned later therefore stay valid while Choose holds them as
    // pointers.
    if (memo.stamp.size() != cells) {
        memo.stamp.assign(cells, 0);
        memo.outcome.resize(cells);
    }
    static const ShotOutcome lost = [] {
        ShotOutcome o;
        o.score = OutcomeScorer::kLostScore;
        return o;
    }();
    const int cell = trace.landed ? board.IndexOf(trace.x, trace.y) : -1;
    // A shot without a landing cell shares one constant outcome, which carries the lost score and
    // leaves the other fields at their defaults.
    if (cell < 0) return lost;
    if (memo.stamp[cell] != decisionStamp_) {
        memo.stamp[cell] = decisionStamp_;
        memo.outcome[cell] = scorer_.Score(board, trace.x, trace.y, colour, effect);
    }
    return memo.outcome[cell];
}

// Averages an aim with the traced aims one candidate to either side, so a good landing between bad
// ones loses worth: 90 between 30 and 60 is judged 60. A neighbour that was not traced is left out
// of the divisor too.
double ShotChooser::Judged(size_t k, int slot) const {
    const std::vector<Traced>& aims = *aims_;
    const std::vector<const ShotOutcome*>& outcomes = outcomes_[slot];
    if (!profile_.judgeWithNeighbours) return outcomes[k]->score;
    double sum = outcomes[k]->score;
    int n = 1;
    if (k > 0 && aims[k - 1].candidate == aims[k].candidate - 1) {
        sum += outcomes[k - 1]->score;
        ++n;
    }
    if (k + 1 < aims.size() && aims[k + 1].candidate == aims[k].candidate + 1) {
        sum += outcomes[k + 1]->score;
        ++n;
    }
    return sum / n;
}

void ShotChooser::Consider(Choice& keep, size_t k, int slot, double judged) const {
    // An equal score does not replace the kept one, so with aims in candidate order the smaller
    // candidate wins a tie.
    if (keep.found && judged <= keep.judged) return;
    keep.found = true;
    keep.aim = k;
    keep.candidate = (*aims_)[k].candidate;
    keep.trace = (*aims_)[k].trace;
    keep.outcome = *outcomes_[slot][k];
    keep.judged = judged;
}

ShotChooser::Choice ShotChooser::Choose(const BotBoard& board, const std::vector<Traced>& aims,
                                        const Look& look, int colour, int waitingColour,
                                        int effect) {
    // Stamp 0 marks a cell as not scored, so the counter must skip it. Emptied stamps no longer
    // match the board's size, which makes ScoreOnce rebuild them.
    if (++decisionStamp_ == 0) {  // wrapped: forget every memo
        for (Memo& m : memo_) m.stamp.clear();
        decisionStamp_ = 1;
    }
    aims_ = &aims;
    for (int slot = 0; slot < 2; ++slot) outcomes_[slot].clear();
    for (const Traced& aim : aims) {
        outcomes_[0].push_back(&ScoreOnce(board, memo_[0], aim.trace, colour, effect));
        if (look.weighSwap)
            outcomes_[1].push_back(&ScoreOnce(board, memo_[1], aim.trace, waitingColour, effect));
    }

    Choice best, bestSwapped;
    if (look.careless) {
        std::vector<size_t> looked;
        for (size_t k = 0; k < aims.size(); ++k)
            if (LookedAt(aims[k], look)) looked.push_back(k);
        const int picks = std::min<int>(profile_.carelessAims, static_cast<int>(looked.size()));
        for (int p = 0; p < picks; ++p) {
            // A partial shuffle: each pick is swapped to the front and later draws start behind
            // it, so no aim is picked twice.
            std::swap(looked[p], looked[random_.Range(p, static_cast<int>(looked.size()))]);
            Consider(best, looked[p], 0, outcomes_[0][looked[p]]->score);
        }
        best.careless = true;
    } else {
        for (size_t k = 0; k < aims.size(); ++k) {
            if (!LookedAt(aims[k], look)) continue;
            Consider(best, k, 0, Judged(k, 0));
            if (look.weighSwap) Consider(bestSwapped, k, 1, Judged(k, 1));
        }
    }
    aims_ = nullptr;
    // A swap costs nothing but time: take it only for a clearly better shot.
    if (bestSwapped.found && bestSwapped.judged > best.judged + 1) {
        // The margin is strict: against a best of 40, a swapped shot at 41 is refused and one at
        // 41.5 is taken.
        bestSwapped.swapFirst = true;
        return bestSwapped;
    }
    return best;
}

float ShotChooser::Normal() {
    // Four uniform draws summed (mean 2, variance 1/3), scaled to variance
    // 1: near a normal, bounded at 3.5, and the same on every machine.
    float sum = 0;
    for (int i = 0; i < 4; ++i) sum += random_.Value();
    return (sum - 2) * 1.7320508f;
}

float ShotChooser::HandError(const Choice& choice) {
    const bool banked = choice.trace.bounces + choice.trace.walls > 0;
    const float spread = banked ? profile_.bankSpread : profile_.aimSpread;
    // A spread of zero or less returns before Normal is called, so an exact hand uses up none of
    // the stream.
    return spread > 0 ? spread * Normal() : 0.f;
}

double ShotChooser::ThinkSeconds() {
    if (profile_.thinkSecondsMax <= 0) return 0;
    return random_.Range(static_cast<float>(profile_.thinkSeconds),
                         static_cast<float>(profile_.thinkSecondsMax));
}
