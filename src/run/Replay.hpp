#pragma once
// Input tapes: what a run was given, tick by tick, so that it can be played
// again to the same end. A tape keeps the seed, the level, the data folder
// and the per-tick input snapshots, run-length encoded (a still mouse over
// many ticks is one entry), plus the answers given to the extra-shots offer,
// which are calls rather than touches.
//
//   {"format": "hatchpop-tape", "version": 1, "seed": 7, "level": 3,
//    "data": "/abs/assets/mapdata", "timeLimit": 1200, "ads": "house", "ticks": 5230,
//    "store": {"coin": 120, "LevelUnlocked-2": 1},
//    "input": [[412, {"mouse": [240, 700]}],
//              [1, {"mouse": [251.5, 380.25], "down": true, "held": true}], ...],
//    "answers": [[4410, "decline"]]}
//
// The window app records with the same InputRecorder: Record(snapshot)
// before every engine tick.
#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "run/ScriptCommands.hpp"
#include "platform/Camera.hpp"
#include "platform/Input.hpp"

struct TapeHeader final {
    uint64_t seed = 1;
    int level = 1;
    std::string dataFolder;
    double timeLimitSeconds = 1200;  // the run's game-time limit, so a timeout replays too
    // The play area the input's window points refer to: the screen's shape
    // sets the bubbles' size, so a window run replays only on its own shape.
    hp::Viewport viewport;
    // The screen the run started on; empty: straight into the level.
    std::string scene;
    // The advertising provider of the run: the house banner takes room from
    // the world, so a tape replays with its own. Tapes from before the
    // choice existed had none.
    std::string ads = "off";
    // The player's store as the run began (coins, stocks, unlocked levels):
    // what a purchase or a booster tap finds, so a tape replays on it.
    // Tapes from before had none (a fresh store).
    std::vector<std::pair<std::string, int>> store;
};

class InputRecorder final {
public:
    // The answer given before the next recorded tick, if any.
    void RecordAnswer(OfferAnswer answer);
    // The input of one tick; call once per tick, before the tick runs.
    void Record(const hp::InputSnapshot& in);
    uint64_t ticks() const { return ticks_; }

    nlohmann::json ToJson(const TapeHeader& header) const;
    // Writes the tape; false with a message naming the file when it cannot.
    bool Save(const std::filesystem::path& file, const TapeHeader& header,
              std::string& error) const;

private:
    struct Run {
        hp::InputSnapshot snapshot;
        uint64_t count = 0;
    };
    std::vector<Run> runs_;
    std::vector<std::pair<uint64_t, OfferAnswer>> answers_;
    uint64_t ticks_ = 0;
};

class InputTape final {
public:
    TapeHeader header;

    // Reads a tape; false with a message naming the file and the key at fault.
    static bool Load(const std::filesystem::path& file, InputTape& out, std::string& error);
    static bool FromJson(const nlohmann::json& j, InputTape& out, std::string& error);

    uint64_t ticks() const { return ticks_; }
    bool done() const { return played_ >= ticks_; }
    // The next tick's input (an idle mouse once the tape has run out) and the
    // answer given before it.
    hp::InputSnapshot Next(OfferAnswer& answer);

private:
    struct Run {
        hp::InputSnapshot snapshot;
        uint64_t count = 0;
    };
    std::vector<Run> runs_;
    std::vector<std::pair<uint64_t, OfferAnswer>> answers_;
    uint64_t ticks_ = 0;
    uint64_t played_ = 0;
    size_t run_ = 0, inRun_ = 0, answer_ = 0;
};
