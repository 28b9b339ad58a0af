#pragma once
// What one bubble type identifier is, in one place: its look, what the loader
// makes of it, how it leaves the board, what a landing beside it does, its
// sounds, and what the tools read of it. One row a type identifier lives in
// BubbleKinds.hpp; the board, the templates, the loader, the sound service,
// the Super Aim tint, the bot, the level generator and the level checker read
// the row instead of listing identifiers of their own.
//
// Names of pictures are those of assets/art without ".svg"; names of sounds
// are the sound service's operations ("Pop", "SpikeHit").
#include <cstdint>

namespace leveldata {

// What the level loader does with the identifier in "@typeID".
enum class KindLoad : uint8_t {
    Shown,        // a bubble the game has a picture for
    Placeholder,  // a random placeholder: a colour once the board is built
};

// How a bubble of the kind leaves the board when the player aims at it (the
// level generator's reading): it pops with its group or its unlocking, it
// opens only with the lock it is chained to, or it can only fall.
enum class Removal : uint8_t { Pops, Unlocks, Falls };

// What a shot settling beside a bubble of the kind does to it (the landing
// rule): nothing; keeps the shot safe from spikes and death bubbles (a
// colour); takes the shot unless shielded (the spike); is taken with the
// landing (cloud, smoke, drain, transparent); goes off unless shielded and
// ends the landing (the death bubble).
enum class Landing : uint8_t { Nothing, Shields, TakesShot, Taken, GoesOff };

struct BubbleKind final {
    int id = -1;
    const char* name = "";  // the identifier's name in Const

    // Its main visual: the template object of that name showing `picture`.
    // Identifiers naming the same template share one. Pooled visuals are
    // handed out by the visual pool (normal colours and elements).
    const char* templateName = nullptr;
    const char* picture = nullptr;
    bool pooled = false;

    KindLoad load = KindLoad::Shown;
    Removal removal = Removal::Pops;
    // A rainbow shot takes it and element effects may remove it.
    bool elementsTake = false;

    Landing landing = Landing::Nothing;
    // Heard when its landing answer happens (and when it goes off popped).
    const char* answerSound = nullptr;
    // Heard when it reaches the bottom after falling.
    const char* dropSound = "Pop";
    // Taken or popped, it empties the lanterns.
    bool drainsLanterns = false;
    // Popped while babies wait on the board, it goes off: the level is lost.
    bool goesOffWithBabies = false;
    // Under Super Aim with a lantern shot loaded, its visual is painted back
    // to the normal look (the hazards keep theirs).
    bool repaintedForLanternShot = true;
    // The booster code ("@suiType") that clears it, 0 when none does.
    int antiBooster = 0;

    // The level generator: its mark in a board preview and the extra shots
    // it reckons a piece of the kind costs (or saves, below 0).
    char previewMark = '.';
    double extraShots = 0;
    // The family the level checker's report lists it under, if any.
    const char* reportFamily = nullptr;
};

// A figure a bubble can carry ("@normalBubbleSubType").
struct FigureKind final {
    int id = -1;
    const char* name = "";
    const char* templateName = nullptr;
    const char* picture = nullptr;
    char previewMark = 0;  // 0: the bubble's own mark stays
    double extraShots = 0;
    const char* reportFamily = nullptr;
};

}  // namespace leveldata
