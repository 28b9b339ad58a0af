#pragma once
// The game without a window: the same engine tick as the window app, run as
// fast as the CPU allows, its input coming from a script, the playtesting
// bot or a recorded tape, its events written as JSON lines.
//
// Exit codes: 0 the level ran to its end (won or lost, its menu open);
// 2 the data, the script or the tape could not be read (the message names
// the file and the key, or the script's line); 3 the game-time limit passed
// first; 1 something was lost: an events or tape file that cannot be
// written, a write the player's store refused, a script's press of a button
// that never showed (each also an error event, first of them the message).
// 1 wins over 3. The command line's own faults, and --bot with a screen
// before the level, exit with kUsageExit (see HeadlessOptions.hpp).
#include <cstdint>
#include <ostream>
#include <string>

#include "run/HeadlessOptions.hpp"

struct HeadlessResult final {
    int exitCode = 0;
    std::string result;   // "win", "lose", "timeout"; empty when the run did not start
    bool overWallTime = false;  // the timeout was the caller's wall-time limit
    std::string message;  // why the run failed, when it did
    int score = 0;
    uint64_t frames = 0;
    double gameTime = 0;
};

// Runs one level, writing the event lines to `events`.
HeadlessResult RunHeadlessGame(const HeadlessOptions& options, std::ostream& events);

// The command line's entry: events to --events or standard output, problems
// to standard error; returns the exit code.
int RunHeadless(const HeadlessOptions& options);
