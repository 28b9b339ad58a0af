#include "run/EventLog.hpp"

#include <string>

#include "gameplay/GameEvents.hpp"
#include "platform/Clock.hpp"
#include "platform/PreferenceStore.hpp"

EventLog::EventLog(std::ostream& out, const hp::Clock& clock) : out_(out), clock_(clock) {}

EventLog::~EventLog() {
    Detach();
    out_.flush();
}

void EventLog::Emit(std::string_view name, const Fields& fields) {
    // The head in front of the event's own fields, spliced after its brace:
    // a pop a bubble is written often, and this copies nothing.
    line_.assign("{\"event\":");
    line_ += Fields(name).dump();
    line_ += ",\"frame\":";
    line_ += std::to_string(clock_.frameCount);
    line_ += ",\"time\":";
    line_ += Fields(clock_.time).dump();
    const std::string body = fields.dump();
    if (body.size() > 2) {
        line_ += ',';
        line_.append(body, 1);
    } else {
        line_ += '}';
    }
    line_ += '\n';
    out_ << line_;
    if (onEvent) onEvent(name);
}

void EventLog::Error(std::string_view message) {
    Emit("error", {{"message", std::string(message)}});
}

void EventLog::Attach(hp::PreferenceStore* store) {
    Detach();
    attached_ = true;
    GameEvents::onStart = [this](int level, int shots, int target) {
        seen_.started = true;
        seen_.level = level;
        seen_.target = target;
        Emit("start", {{"level", level}, {"shots", shots}, {"target", target}});
    };
    GameEvents::onShot = [this](const GameEvents::Shot& s) {
        ++seen_.shots;
        Emit("shot", {{"angle", s.angle}, {"id", s.id}, {"effect", s.effect}});
    };
    GameEvents::onSettle = [this](const GameEvents::Settle& s) {
        ++seen_.settles;
        Emit("settle", {{"x", s.x}, {"y", s.y}, {"id", s.id}});
    };
    auto pop = [this](const char* name) {
        return [this, name](const GameEvents::Pop& p) {
            Emit(name,
                 {{"x", p.x}, {"y", p.y}, {"id", p.id}, {"sub", p.sub}, {"points", p.points}});
        };
    };
    GameEvents::onKill = pop("kill");
    GameEvents::onDrop = pop("drop");
    GameEvents::onShootUp = [this](int points) {
        ++seen_.shootUps;
        Emit("shootup", {{"points", points}});
    };
    GameEvents::onWin = [this](int score, int stars) {
        seen_.won = true;
        seen_.score = score;
        Emit("win", {{"score", score}, {"stars", stars}});
    };
    GameEvents::onLose = [this](int score) {
        seen_.lost = true;
        seen_.score = score;
        Emit("lose", {{"score", score}});
    };
    store_ = store;
    if (store_)
        store_->onWrite = [this](std::string_view key, int value) {
            Emit("pref", {{"key", std::string(key)}, {"value", value}});
        };
}

void EventLog::Detach() {
    if (!attached_) return;
    attached_ = false;
    GameEvents::Clear();
    if (store_) store_->onWrite = nullptr;
    store_ = nullptr;
}
