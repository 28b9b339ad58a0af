/*
 * Turns the event lines of one run into a RunResult. Line gathers facts as the lines come in, and
 * Finish, called after the last of them, weighs those facts against how the process ended. A
 * wall-time kill decides first, then a bad exit or a missing end event, and only then the result
 * the game reported. A JSON field that is absent or of the wrong type reads as zero or empty
 * instead of throwing.
 */
#include "levelcheck/RunResult.hpp"

#include <nlohmann/json.hpp>

namespace levelcheck {

namespace {

using Json = nlohmann::json;

// The name in {"event":"NAME",...}, as the game writes every line.
std::string_view EventName(std::string_view line) {
    // A plain text search, so the key must be written without spaces around the colon. The view
    // returned points into `line`; a name without its closing quote gives an empty one.
    constexpr std::string_view kKey = "\"event\":\"";
    const size_t at = line.find(kKey);
    if (at == std::string_view::npos) return {};
    const size_t from = at + kKey.size();
    const size_t to = line.find('"', from);
    if (to == std::string_view::npos) return {};
    return line.substr(from, to - from);
}

int IntField(const Json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<int>() : 0;
}

double NumberField(const Json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<double>() : 0.0;
}

std::string TextField(const Json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string ExitText(const ProcessEnd& end) {
    if (!end.exited) return "killed by signal " + std::to_string(end.signal);
    return "exit " + std::to_string(end.exitCode);
}

}  // namespace

const char* OutcomeName(Outcome o) {
    switch (o) {
        case Outcome::Win:
            return "win";
        case Outcome::Lose:
            return "lose";
        case Outcome::Timeout:
            return "timeout";
        case Outcome::Failed:
            return "failed";
    }
    return "failed";
}

void RunEventReader::Line(std::string_view line) {
    const std::string_view name = EventName(line);
    // Shots are counted by name alone, without parsing, so a shot line counts even when the rest
    // of it is cut short.
    if (name == "shot") {
        ++seen_.shotsUsed;
        return;
    }
    if (name != "start" && name != "end" && name != "error") return;
    // A line cut short by a killed run is not an event.
    const Json j = Json::parse(line, nullptr, false);
    // With exceptions turned off, a failed parse gives a discarded value, which is not an object
    // either.
    if (!j.is_object()) return;
    if (name == "start") {
        seen_.startShots = IntField(j, "shots");
    } else if (name == "error") {
        // The first message that is not empty is kept; later errors do not replace it.
        if (firstError_.empty()) firstError_ = TextField(j, "message");
    } else {
        sawEnd_ = true;
        result_ = TextField(j, "result");
        seen_.score = IntField(j, "score");
        seen_.shotsLeft = IntField(j, "shotsLeft");
        seen_.frames = IntField(j, "frames");
        seen_.gameTime = NumberField(j, "gameTime");
    }
}

RunResult RunEventReader::Finish(const ProcessEnd& end) const {
    // Starts from all that was seen, so a run that timed out or failed still reports its shots so
    // far.
    RunResult r = seen_;
    // Comes before the exit check, where a process killed by the checker would count as failed.
    if (end.overTime) {
        r.outcome = Outcome::Timeout;
        r.message = "over the wall-time limit";
        return r;
    }
    // Exit codes 0 and 3 both count as a finished run; whether it was won is left to the end
    // event.
    const bool ranToEnd = end.exited && (end.exitCode == 0 || end.exitCode == 3);
    if (!ranToEnd || !sawEnd_) {
        r.outcome = Outcome::Failed;
        // The game's own error goes before its stderr text, and "no end event" is the last resort.
        // Exit code 1 with the error "bad map" reads "exit 1: bad map"; with an end event and no
        // reason, the exit text stands alone.
        const std::string why = !firstError_.empty()       ? firstError_
                                : !end.errorOutput.empty() ? end.errorOutput
                                : sawEnd_                  ? std::string()
                                                           : "no end event";
        r.message = ExitText(end) + (why.empty() ? "" : ": " + why);
        return r;
    }
    if (result_ == "win") {
        r.outcome = Outcome::Win;
    } else if (result_ == "lose") {
        r.outcome = Outcome::Lose;
    } else if (result_ == "timeout") {
        r.outcome = Outcome::Timeout;
        r.message = "over the game's time limit";
    } else {
        r.outcome = Outcome::Failed;
        r.message = "unknown result \"" + result_ + "\"";
    }
    return r;
}

}  // namespace levelcheck
