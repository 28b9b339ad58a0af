#pragma once
// How the playtesting bot plays. The expert sees every aim exactly and
// shoots it exactly: the bot as it was built to check that a level can be
// won. The person plays as a player on a phone does: a finger that is a
// little off, a guide that shows only the first bounce, a look at some aims
// rather than all, the waiting bubble not always in mind, now and then a
// hasty shot, and a moment to think before each aim.
//
// Every number is a fixed part of the profile; the draws come from the
// bot's own stream, seeded from the game's seed, so the same seed plays the
// same game with either profile (and the rules' own draws never depend on
// what the bot drew: a tape recorded from a bot game replays without it).
#include <string>
#include <string_view>
#include <vector>

struct BotProfile final {
    std::string_view name;
    // The aims looked at each shot: every `aimStride`-th of the bot's
    // candidates (2 degrees apart), from a first one drawn each shot; 1
    // looks at all of them and draws nothing.
    int aimStride = 1;
    // Aims that bounce more often than this (off the walls and bumpers)
    // before they land are not thought of; -1: any.
    int maxBounces = -1;
    // An aim is judged by the mean of its outcome and those of the aims one
    // candidate either side: a player goes for a target the hand can hit.
    bool judgeWithNeighbours = false;
    // Standard deviations (degrees) of the angle the finger gives: for a
    // shot the guide shows up to where it stops, and for one that bounces,
    // whose end the guide does not show.
    float aimSpread = 0;
    float bankSpread = 0;
    // The share of shots on which the waiting bubble is weighed (a swap).
    double swapChance = 1;
    // The share of shots taken without thought: the best of `carelessAims`
    // aims picked at random.
    double carelessChance = 0;
    int carelessAims = 3;
    // A pause before each aim, drawn between these (game seconds).
    double thinkSeconds = 0, thinkSecondsMax = 0;

    bool exact() const {
        return aimStride == 1 && maxBounces < 0 && !judgeWithNeighbours && aimSpread == 0 &&
               bankSpread == 0 && swapChance >= 1 && carelessChance <= 0 && thinkSecondsMax <= 0;
    }

    static const BotProfile& Expert();
    static const BotProfile& Person();
    // The profile of that name, or null.
    static const BotProfile* Named(std::string_view name);
    static std::vector<std::string> Names();
};
