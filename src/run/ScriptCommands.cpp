/*
 * Turns script lines into commands and plays them through a simulated finger, one input snapshot a
 * tick. ParseScript hands each non-blank line to ParseScriptLine, which yields a command or a
 * message. ScriptPlayer::Next offers the command at next_ to Try until that reports it done, then
 * returns the finger's input; while the bot has the level, the bot gives the input instead. The
 * wait and press commands share waiting_ as the mark that their timer has started, and Next clears
 * it after each finished command.
 */
#include "run/ScriptCommands.hpp"

#include <cfloat>
#include <cmath>
#include <nlohmann/json.hpp>

#include "boosters/BoosterManager.hpp"
#include "boosters/CartController.hpp"
#include "bot/PlaytestBot.hpp"
#include "effects/Bottle.hpp"
#include "effects/BottleController.hpp"
#include "gameplay/GameplayController.hpp"
#include "level/LevelContext.hpp"
#include "leveldata/SafeText.hpp"
#include "platform/Engine.hpp"
#include "platform/GameObject.hpp"
#include "run/EventLog.hpp"
#include "services/CommonLib.hpp"
#include "tutorial/TutorialController.hpp"

namespace {

// The position in this list is the colour number handed to BottleController::ByColour, so the
// order matters: "yellow" is 2.
constexpr std::array<std::string_view, 4> kLanternColours = {"blue", "red", "yellow", "green"};

// The parser refuses a name that gives -1, so a parsed lantern command has a number from 0 to 3.
int LanternColour(std::string_view name) {
    for (size_t i = 0; i < kLanternColours.size(); ++i)
        if (kLanternColours[i] == name) return static_cast<int>(i);
    return -1;
}

// The result is a view into the caller's text and lives no longer than it. The casts are needed
// because std::isspace is undefined for a negative char, which a byte of UTF-8 text can be.
std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

std::string Where(int line) {
    return "script line " + std::to_string(line) + ": ";
}

// The line as JSON, or why it is not: a number too large for any type is
// named as such, not taken for a broken line.
std::variant<nlohmann::json, std::string> ParseJson(std::string_view text, int line) {
    // The JSON lexer takes a NUL as the end of its input, so whatever followed one would go unread
    // without this check.
    if (text.find('\0') != std::string_view::npos)
        return Where(line) + "a NUL byte in " + leveldata::Quote(text);
    // out_of_range derives from json::exception, so its handler has to stand first. A line such as
    // {"wait": 1e999} ends there.
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::out_of_range&) {  // a number past any type
        return Where(line) + "a number too large to read in " + leveldata::Quote(text);
    } catch (const nlohmann::json::exception&) {
        return Where(line) + "not a JSON object: " + leveldata::Quote(text);
    }
}

}  // namespace

// ------------------------------------------------------------------ parsing

std::variant<ScriptCommand, std::string> ParseScriptLine(std::string_view text, int line) {
    const std::string_view trimmed = Trim(text);
    std::variant<nlohmann::json, std::string> parsed = ParseJson(trimmed, line);
    if (auto* why = std::get_if<std::string>(&parsed)) return std::move(*why);
    const nlohmann::json& j = std::get<nlohmann::json>(parsed);
    // Both {} and an object with two keys are refused, since a line stands for exactly one
    // command.
    if (!j.is_object() || j.size() != 1)
        return Where(line) + "expected one command object, got " + leveldata::Quote(trimmed);
    const std::string& key = j.begin().key();
    const nlohmann::json& v = j.begin().value();
    ScriptCommand cmd;
    cmd.line = line;
    if (key == "shoot") {
        // The type is tested before the value is read, because get<double>() throws on anything
        // but a number or a boolean.
        if (!v.is_number() || !std::isfinite(v.get<double>()))
            return Where(line) + "\"shoot\" takes an angle in degrees";
        // Narrowing a double outside the float range is undefined. 1e39 is finite as a double but
        // lies above FLT_MAX, about 3.4e38, so it is refused here.
        if (std::fabs(v.get<double>()) > FLT_MAX)
            return Where(line) + "\"shoot\": the angle " + leveldata::Quote(v.dump()) +
                   " does not fit";
        cmd.kind = ScriptCommand::Kind::Shoot;
        cmd.degrees = v.get<float>();
    } else if (key == "swap") {
        // This compares JSON values, type included, so 1 and "true" are refused as well as false.
        if (v != true) return Where(line) + "\"swap\" takes true";
        cmd.kind = ScriptCommand::Kind::Swap;
    } else if (key == "lantern") {
        if (!v.is_string() || LanternColour(v.get<std::string>()) < 0)
            return Where(line) + "\"lantern\" takes blue, red, yellow or green";
        cmd.kind = ScriptCommand::Kind::Lantern;
        cmd.name = v.get<std::string>();
    } else if (key == "booster") {
        if (!v.is_string() || v.get<std::string>().empty())
            return Where(line) + "\"booster\" takes a booster bar button name";
        cmd.kind = ScriptCommand::Kind::Booster;
        cmd.name = v.get<std::string>();
    } else if (key == "wait") {
        // Zero is allowed and makes a wait that is over at its first try.
        if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0)
            return Where(line) + "\"wait\" takes a number of seconds, 0 or more";
        cmd.kind = ScriptCommand::Kind::Wait;
        cmd.seconds = v.get<double>();
    } else if (key == "accept") {
        // A value that is not a string differs from both words, so the get below reads a string.
        if (v != "extra" && v != "video")
            return Where(line) + "\"accept\" takes \"extra\" or \"video\"";
        cmd.kind = ScriptCommand::Kind::Accept;
        cmd.name = v.get<std::string>();
    } else if (key == "decline") {
        if (v != true) return Where(line) + "\"decline\" takes true";
        cmd.kind = ScriptCommand::Kind::Decline;
    } else if (key == "press") {
        if (!v.is_string() || v.get<std::string>().empty())
            return Where(line) + "\"press\" takes the name of a button";
        cmd.kind = ScriptCommand::Kind::Press;
        cmd.name = v.get<std::string>();
    } else if (key == "back") {
        if (v != true) return Where(line) + "\"back\" takes true";
        cmd.kind = ScriptCommand::Kind::Back;
    } else if (key == "bot") {
        if (v != true) return Where(line) + "\"bot\" takes true";
        cmd.kind = ScriptCommand::Kind::Bot;
    } else {
        return Where(line) + "unknown command " + leveldata::Quote(key);
    }
    return cmd;
}

// A bad line does not stop the reading: its message goes to errors and the later lines are still
// parsed. Blank lines are skipped but counted, so the numbers in messages match the script's own
// lines.
ParsedScript ParseScript(std::istream& in) {
    ParsedScript out;
    std::string text;
    for (int line = 1; std::getline(in, text); ++line) {
        if (Trim(text).empty()) continue;
        auto parsed = ParseScriptLine(text, line);
        if (auto* cmd = std::get_if<ScriptCommand>(&parsed))
            out.commands.push_back(std::move(*cmd));
        else
            out.errors.push_back(std::get<std::string>(parsed));
    }
    return out;
}

// ------------------------------------------------------------------ the player

ScriptPlayer::ScriptPlayer(std::vector<ScriptCommand> commands, EventLog& log, BotSetup bot)
    : commands_(std::move(commands)), log_(log), botSetup_(bot) {}
// The destructor and the move constructor are defined here because the header only declares
// PlaytestBot, and the unique_ptr needs the whole type to delete it.
ScriptPlayer::~ScriptPlayer() = default;
ScriptPlayer::ScriptPlayer(ScriptPlayer&&) noexcept = default;

// The answer is reset on each call, so the caller sees one only on the tick a command or the bot
// gives it.
hp::InputSnapshot ScriptPlayer::Next(hp::Engine& engine, OfferAnswer& answer) {
    answer = OfferAnswer::None;
    if (botPlaying_) {
        if (GameReady::LevelRunning(engine)) return bot_->Next(engine, answer);
        botPlaying_ = false;  // the level has ended: the script goes on
    }
    // Several commands can finish in one tick as long as none gives the finger work: a wait that
    // has just ended lets the next command start at once. A command that returns false stays at
    // next_ and is tried again next tick.
    while (!finger_.busy() && next_ < commands_.size() && Try(engine, commands_[next_], answer)) {
        ++next_;
        waiting_ = false;
        if (answer != OfferAnswer::None) break;  // one answer a tick
    }
    return finger_.Next(engine);
}

namespace {
// The command is one the lesson on show holds back until it is answered.
bool HeldBackByLesson(hp::Engine& engine, const GameplayController& c, const ScriptCommand& cmd) {
    // With no lesson in the level nothing is held back.
    const TutorialController* lesson = LevelContext::Of(c).tutorial;
    if (!lesson) return false;
    switch (cmd.kind) {
        case ScriptCommand::Kind::Shoot:
            return lesson->BlocksAim();
        case ScriptCommand::Kind::Swap:
            return lesson->BlocksSwap();
        case ScriptCommand::Kind::Booster:
            return lesson->BlocksBooster();
        case ScriptCommand::Kind::Press:
            // A button that can be pressed right now goes through even while the lesson blocks the
            // aim.
            return lesson->BlocksAim() && !GameReady::PressableButton(engine, cmd.name);
        default:
            return false;
    }
}
}  // namespace

// False means "try again next tick", which is how a command waits for the game. Problems are
// logged and return true, so they do not hold up the rest of the script.
bool ScriptPlayer::Try(hp::Engine& engine, const ScriptCommand& cmd, OfferAnswer& answer) {
    GameplayController* c = GameReady::Controller(engine);
    const std::string where = Where(cmd.line);
    // lesson_.Next runs only when an answer is already under way or this command is held back.
    // When it returns false, the command is tried in this same tick.
    if (c && (lesson_.pending() || HeldBackByLesson(engine, *c, cmd)) &&
        lesson_.Next(engine, *c, finger_))
        return false;  // the lesson is answered first; the command waits
    switch (cmd.kind) {
        case ScriptCommand::Kind::Wait:
            // The end is fixed once, at the first try. A wait of 1.5 begun at time 10 ends on the
            // first tick that reaches 11.5; kEpsilon lets a tick count that falls short by
            // rounding alone.
            if (!waiting_) {
                waiting_ = true;
                waitEnd_ = engine.clock.time + cmd.seconds;
            }
            return engine.clock.time + hp::Clock::kEpsilon >= waitEnd_;
        case ScriptCommand::Kind::Shoot:
            if (!c || !GameReady::Shoot(*c)) return false;
            if (!finger_.Aim(engine, *c, cmd.degrees))
                log_.Error(where + "cannot aim at " + std::to_string(cmd.degrees) +
                           " degrees: no point of that aim lies in the aiming area");
            return true;
        case ScriptCommand::Kind::Swap:
            if (!c || !GameReady::Swap(*c)) return false;
            finger_.Tap(engine, *c->SwapBubbleArea());
            return true;
        case ScriptCommand::Kind::Lantern: {
            if (!c || !GameReady::Lantern(*c)) return false;
            const BottleController* lanterns = LevelContext::Of(*c).bottles;
            const Bottle* bottle = lanterns ? lanterns->ByColour(LanternColour(cmd.name)) : nullptr;
            // A lantern that is absent, inactive or without a collider ends up as null here and
            // gets the same error below.
            const hp::Collider2D* collider =
                bottle && bottle->gameObject()->activeInHierarchy()
                    ? bottle->gameObject()->GetComponentInChildren<hp::Collider2D>()
                    : nullptr;
            if (!collider)
                log_.Error(where + "no " + cmd.name + " lantern in this level");
            else
                finger_.Tap(engine, *collider);
            return true;
        }
        case ScriptCommand::Kind::Booster: {
            // A booster tap waits on the same readiness check as a lantern tap.
            if (!c || !GameReady::Lantern(*c)) return false;
            const BoosterManager* bar = LevelContext::Of(*c).booster;
            const hp::GameObject* button = bar ? bar->ButtonNamed(cmd.name) : nullptr;
            const hp::Collider2D* collider =
                button && button->activeInHierarchy() ? button->GetComponent<hp::Collider2D>()
                                                      : nullptr;
            if (!collider)
                log_.Error(where + "no " + cmd.name + " on this level's booster bar");
            else
                finger_.Tap(engine, *collider);
            return true;
        }
        case ScriptCommand::Kind::Press: {
            const hp::GameObject* button = GameReady::PressableButton(engine, cmd.name);
            if (button) {
                finger_.TapUi(engine, *button);
                return true;
            }
            // On the clock that runs on while a paused game's stands still.
            const double now = engine.clock.unscaledTime;
            // The timer starts at the first look and starts again whenever the button is shown but
            // cannot be pressed yet. Only time without the button counts: last seen at 20 s, it is
            // given up at 80 s.
            if (!waiting_ || GameReady::ButtonShown(engine, cmd.name)) {
                waiting_ = true;
                missingSince_ = now;
                return false;
            }
            if (now - missingSince_ + hp::Clock::kEpsilon < kPressGiveUpSeconds) return false;
            log_.Failure(where + "no button named \"" + cmd.name + "\" has shown for " +
                         std::to_string(static_cast<int>(kPressGiveUpSeconds)) + " s (on " +
                         std::string(engine.scene().name()) + ")");
            return true;
        }
        case ScriptCommand::Kind::Back:
            finger_.Back();
            return true;
        case ScriptCommand::Kind::Bot:
            // The bot is kept after its level, so a later bot command goes on with the same one,
            // and the profile and seed are read only when it is made.
            if (!c || !c->CallStarted()) return false;  // until a level is on screen
            if (!bot_)
                bot_ = std::make_unique<PlaytestBot>(
                    log_, botSetup_.profile ? *botSetup_.profile : BotProfile::Expert(),
                    botSetup_.seed);
            // Next turns to the bot from the following tick on.
            botPlaying_ = true;
            return true;
        case ScriptCommand::Kind::Accept: {
            if (!GameReady::OfferOpen(engine)) return false;
            if (cmd.name != "video") {
                answer = OfferAnswer::Accept;
                return true;
            }
            const CommonLib* ads = CommonLib::GetInstance(engine);
            // Unlike a press, this wait has no time limit.
            if (!ads || !ads->IsVideoAvailable()) return false;  // until one is ready
            answer = OfferAnswer::AcceptVideo;
            return true;
        }
        case ScriptCommand::Kind::Decline: {
            if (!GameReady::OfferOpen(engine)) return false;
            // The answer goes out even when the command is not finished. While the shop still
            // waits on the offer popup this returns false, so the next try declines again, this
            // time for the confirm. No shop counts as finished.
            answer = OfferAnswer::Decline;
            // A decline is answered twice: the offer, then its confirm.
            const CartController* shop = GameReady::Shop(engine);
            return !(shop && shop->IsWaiting(shop->_10ExtraPopup));
        }
    }
    return true;
}
