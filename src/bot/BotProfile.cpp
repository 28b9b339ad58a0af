#include "bot/BotProfile.hpp"

namespace {

constexpr BotProfile kExpert{.name = "expert"};

// Why these numbers:
// - The finger: the game reads the aim from where the finger lets go,
//   some 40 to 60 mm above the shooter on a phone; a fingertip rolls half
//   a millimetre or so as it lifts, which turns the aim by about 0.6
//   degrees (one standard deviation).
// - The guide draws the line up to the first bubble it meets, but past a
//   wall or a bumper only three dots: where a bank shot goes on to is
//   judged by eye, some 1.5 degrees off.
// - Aims four degrees apart (half a bubble's width across the middle of
//   the board), from a first drawn each shot: a player picks among
//   targets, not among every way to reach them, and does not think in
//   shots off two walls.
// - The waiting bubble is weighed on three shots in five; one shot in
//   twenty is hurried (the best of three aims picked at random).
// - A player takes a moment to aim: 0.6 to 1.6 seconds before each shot.
constexpr BotProfile kPerson{.name = "person",
                             .aimStride = 2,
                             .maxBounces = 1,
                             .judgeWithNeighbours = true,
                             .aimSpread = 0.6f,
                             .bankSpread = 1.5f,
                             .swapChance = 0.6,
                             .carelessChance = 0.05,
                             .carelessAims = 3,
                             .thinkSeconds = 0.6,
                             .thinkSecondsMax = 1.6};

}  // namespace

const BotProfile& BotProfile::Expert() { return kExpert; }
const BotProfile& BotProfile::Person() { return kPerson; }

const BotProfile* BotProfile::Named(std::string_view name) {
    for (const BotProfile* p : {&kExpert, &kPerson})
        if (p->name == name) return p;
    return nullptr;
}

std::vector<std::string> BotProfile::Names() {
    return {std::string(kExpert.name), std::string(kPerson.name)};
}
