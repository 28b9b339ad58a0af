#pragma once
// The headless run's event lines: one JSON object a line, each with the
// event name, the frame and the game time, then the event's own fields.
// While attached it listens to the app's events (screens, popups, sounds,
// every write to the player's store) and to the level of each game screen
// that loads.
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "bot/BotLog.hpp"
#include "platform/Signal.hpp"

namespace hp {
class Clock;
class Engine;
class Scene;
}  // namespace hp

class EventLog final : public BotLog {
public:

    // What the run has seen so far, for the runner's end test and the end line.
    struct Seen {
        bool started = false;
        bool won = false;
        bool lost = false;
        int level = 0;
        int target = 0;
        int shots = 0;     // shot events
        int settles = 0;   // settle events
        int shootUps = 0;  // shots flown up at a win
        int score = 0;     // the score of the win or lose event
        // Error events that fail the run (exit 1): a write the player's
        // store refused, a script's press of a button that never came.
        int failures = 0;
        std::string firstFailure;  // the message of the first
    };

    EventLog(std::ostream& out, const hp::Clock& clock);
    ~EventLog() override;
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // Writes {"event": name, "frame": ..., "time": ..., fields...}.
    void Emit(std::string_view name, const Fields& fields = Fields::object()) override;
    void Error(std::string_view message) override;
    // An error event that fails the run: counted in seen().failures.
    void Failure(std::string_view message);

    // Listens to the engine's app and to its game screens; Detach (or the
    // destructor) lets them go.
    void Attach(hp::Engine& engine);
    void Detach();

    const Seen& seen() const { return seen_; }
    // Called after each event line with its name (the runner and bot follow the game).
    std::function<void(std::string_view event)> onEvent;

private:
    // Listens to the level of the scene, when it is a game screen.
    void ListenToLevel(hp::Scene& scene);

    std::ostream& out_;
    const hp::Clock& clock_;
    std::string line_;  // reused for every line
    Seen seen_;
    hp::Engine* engine_ = nullptr;
    std::vector<hp::Connection> app_;    // for the whole run
    std::vector<hp::Connection> level_;  // for the game screen on show
};
