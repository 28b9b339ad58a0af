/*
 * Turns signals from the app and the current level into JSON lines, and keeps running totals in
 * seen_. Attach connects the app's signals for as long as the log is attached; each scene event
 * then makes ListenToLevel swap the level connections for those of the new scene. The handlers
 * update seen_ before they call Emit, because Emit ends by calling onEvent, whose receiver may
 * read the totals. Nothing here resets seen_, so counts add up over several levels, while level
 * and target come from the latest start.
 */
#include "run/EventLog.hpp"

#include <string>

#include "level/LevelContext.hpp"
#include "platform/Clock.hpp"
#include "platform/Engine.hpp"
#include "services/AppServices.hpp"
#include "tutorial/TutorialController.hpp"

namespace {
// Texts reach the log from files, scripts and the command line; a byte that
// is not UTF-8 becomes U+FFFD instead of making the writer throw.
std::string Dump(const EventLog::Fields& value) {
    return value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}
}  // namespace

EventLog::EventLog(std::ostream& out, const hp::Clock& clock) : out_(out), clock_(clock) {}

EventLog::~EventLog() {
    // The connected lambdas capture this, so they have to go before the log does.
    Detach();
    out_.flush();
}

// `fields` must be a JSON object, as its text is spliced in by position. A "kill" at frame 90 and
// time 1.5 with {"points":10} becomes {"event":"kill","frame":90,"time":1.5,"points":10}.
void EventLog::Emit(std::string_view name, const Fields& fields) {
    // The head in front of the event's own fields, spliced after its brace:
    // a pop a bubble is written often, and this copies nothing.
    line_.assign("{\"event\":");
    line_ += Dump(Fields(name));
    line_ += ",\"frame\":";
    line_ += std::to_string(clock_.frameCount);
    line_ += ",\"time\":";
    line_ += Dump(Fields(clock_.time));
    const std::string body = Dump(fields);
    // An empty object dumps as the two characters {}; anything longer has fields, which are copied
    // from index 1 to leave out their opening brace.
    if (body.size() > 2) {
        line_ += ',';
        line_.append(body, 1);
    } else {
        line_ += '}';
    }
    line_ += '\n';
    out_ << line_;
    // The line is already written, so a receiver that emits another event can overwrite line_
    // without harm.
    if (onEvent) onEvent(name);
}

void EventLog::Error(std::string_view message) {
    Emit("error", {{"message", std::string(message)}});
}

// Counts first and then writes an ordinary error line, so onEvent already sees the new count.
// Error alone leaves the count as it is.
void EventLog::Failure(std::string_view message) {
    if (seen_.failures++ == 0) seen_.firstFailure = message;
    Error(message);
}

void EventLog::Attach(hp::Engine& engine) {
    // Attaching again without this would connect every signal twice and double the lines.
    Detach();
    engine_ = &engine;
    AppEvents& app = AppServices::Of(engine).events;
    app_.push_back(app.pref.Connect([this](std::string_view key, int value) {
        Emit("pref", {{"key", std::string(key)}, {"value", value}});
    }));
    app_.push_back(app.prefRefused.Connect([this](std::string_view line) { Failure(line); }));
    app_.push_back(app.sound.Connect(
        [this](std::string_view name) { Emit("sound", {{"name", std::string(name)}}); }));
    app_.push_back(app.popup.Connect([this](std::string_view name, bool open) {
        Emit("popup", {{"name", std::string(name)}, {"open", open}});
    }));
    app_.push_back(app.scene.Connect([this](std::string_view name) {
        Emit("scene", {{"name", std::string(name)}});
        if (engine_) ListenToLevel(engine_->scene());
    }));
    // The scene already open gets no scene event after this point, so its level is connected here.
    ListenToLevel(engine.scene());
}

void EventLog::ListenToLevel(hp::Scene& scene) {
    // Cleared before the context is looked at, so a scene without a LevelContext leaves no
    // connection to the previous level.
    level_.clear();
    auto* level = dynamic_cast<LevelContext*>(scene.context());
    if (!level) return;
    GameEvents& events = level->events;
    level_.push_back(events.start.Connect([this](int number, int shots, int target) {
        seen_.started = true;
        seen_.level = number;
        seen_.target = target;
        Emit("start", {{"level", number}, {"shots", shots}, {"target", target}});
    }));
    level_.push_back(events.shot.Connect([this](const GameEvents::Shot& s) {
        ++seen_.shots;
        Emit("shot", {{"angle", s.angle}, {"id", s.id}, {"effect", s.effect}});
    }));
    level_.push_back(events.settle.Connect([this](const GameEvents::Settle& s) {
        ++seen_.settles;
        Emit("settle", {{"x", s.x}, {"y", s.y}, {"id", s.id}});
    }));
    // Builds the handler that kill and drop share. It keeps only the pointer to the name, so pass
    // a string literal or something else that outlives the connection.
    auto pop = [this](const char* name) {
        return [this, name](const GameEvents::Pop& p) {
            Emit(name,
                 {{"x", p.x}, {"y", p.y}, {"id", p.id}, {"sub", p.sub}, {"points", p.points}});
        };
    };
    level_.push_back(events.kill.Connect(pop("kill")));
    level_.push_back(events.drop.Connect(pop("drop")));
    level_.push_back(events.bounce.Connect([this](const GameEvents::Bounce& b) {
        Emit("bounce", {{"x", b.x}, {"y", b.y}, {"bumper", b.bumper}});
    }));
    level_.push_back(events.shootUp.Connect([this](int points) {
        ++seen_.shootUps;
        Emit("shootup", {{"points", points}});
    }));
    level_.push_back(events.win.Connect([this](const GameEvents::Win& w) {
        seen_.won = true;
        seen_.score = w.score;
        Emit("win", {{"score", w.score}, {"stars", w.stars}});
    }));
    level_.push_back(events.tutorial.Connect([this](const GameEvents::Lesson& l) {
        Fields f = {{"level", l.level},
                    {"moment", std::string(TutorialController::MomentName(l.moment))},
                    {"method", std::string(TutorialController::MethodName(l.method))},
                    {"shown", l.shown}};
        // A lesson that is shown carries its arrows and text; one that is not carries `by`
        // instead.
        if (l.shown) {
            f["arrows"] = l.arrows;
            f["text"] = std::string(l.text);
        } else {
            f["by"] = std::string(l.by);
        }
        Emit("tutorial", f);
    }));
    level_.push_back(events.lose.Connect([this](int score) {
        seen_.lost = true;
        seen_.score = score;
        Emit("lose", {{"score", score}});
    }));
}

void EventLog::Detach() {
    app_.clear();
    level_.clear();
    engine_ = nullptr;
}
