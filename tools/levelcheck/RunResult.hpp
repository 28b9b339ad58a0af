#pragma once
// One headless run of a level, read from the game's event lines and from
// how its process ended.
#include <cstdint>
#include <string>
#include <string_view>

namespace levelcheck {

enum class Outcome {
    Win,
    Lose,
    Timeout,  // the game's own time limit, or the checker's wall-time limit
    Failed,   // no end: unreadable data, a crash, an unknown result
};

const char* OutcomeName(Outcome o);

struct RunResult final {
    Outcome outcome = Outcome::Failed;
    uint64_t seed = 0;
    int score = 0;
    int startShots = 0;  // the "start" event's shots: moves + 10
    int shotsUsed = 0;   // "shot" events
    int shotsLeft = 0;   // the "end" event's shots left
    int frames = 0;
    double gameTime = 0;
    std::string message;  // why a run failed or timed out

    // Shots the run took to win, plus and badboon figures counted: with any
    // count from this on the same seed wins the same way.
    int ShotsNeeded() const { return startShots - shotsLeft; }
};

// How the game's process ended.
struct ProcessEnd final {
    bool exited = false;  // by itself, with `exitCode`; otherwise by `signal`
    int exitCode = 0;
    int signal = 0;
    bool overTime = false;    // the checker killed it at its wall-time limit
    std::string errorOutput;  // the start of what it wrote to stderr
};

// Reads a run's event lines as they come; only the few events the checker
// needs are parsed as JSON.
class RunEventReader final {
public:
    void Line(std::string_view line);
    RunResult Finish(const ProcessEnd& end) const;

private:
    RunResult seen_;
    bool sawEnd_ = false;
    std::string result_;
    std::string firstError_;
};

}  // namespace levelcheck
