#pragma once
// The options of a headless run: the game without a window, as fast as the
// CPU allows, driven by a script, the playtesting bot or a recorded tape,
// writing its events as JSON lines.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

struct ReadLevelList;

namespace CLI {
class App;
class Validator;
}

struct HeadlessOptions final {
    bool headless = false;             // --headless: run without a window
    std::filesystem::path dataFolder;  // --data; empty: DefaultDataFolder()
    int level = 1;                     // --level
    uint64_t seed = 1;                 // --seed
    std::filesystem::path scriptFile;  // --script; empty: no script
    bool bot = false;                  // --bot
    std::string botSkill = "expert";   // --bot-skill: how the bot plays (BotProfile names)
    std::filesystem::path eventsFile;  // --events; empty: standard output
    std::filesystem::path prefsFile;   // --prefs; empty: a fresh temporary store
    std::filesystem::path recordFile;  // --record: keep the run's input tape here
    std::filesystem::path replayFile;  // --replay: play a recorded tape
    double timeLimitSeconds = 1200;    // --time-limit, in game seconds
    std::string scene;                 // --scene: the screen to start on; empty: the level
    std::string ads = "house";         // --ads: the advertising provider (house, off, test)
    // Callers running games in their own process (the level checker): the
    // run ends as a timeout after this many wall seconds; 0 never.
    double wallLimitSeconds = 0;
    // ... and may hand over the data folder's level list, read once.
    std::shared_ptr<const ReadLevelList> readLevels;
};

// The exit code of a command line the game cannot take (an unknown option,
// a value out of its range), after a message saying what is wrong.
constexpr int kUsageExit = 64;

// Parses the command line; -1 when the run may go on, otherwise the code to
// exit with (0 after --help, kUsageExit after a message).
int ParseCommandLine(CLI::App& app, int argc, char** argv);

// Checks of option values: a seed is a whole number from 0 to 2^64 - 1; a
// number of seconds is finite and above 0.
CLI::Validator SeedNumber();
// A level number: plain decimal digits (no sign, space or 0x).
CLI::Validator LevelNumber();
CLI::Validator PositiveSeconds();

// Adds the headless options to an existing command line; the values land in
// `options` when the app parses. --headless and --seed are added only when
// the app has no such options yet: if it has, copy their values across.
void AddHeadlessOptions(CLI::App& app, HeadlessOptions& options);
