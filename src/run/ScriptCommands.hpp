#pragma once
// The headless runner's script: one JSON command a line, each carried out
// as soon as the game can take it, through the finger the playtesting bot
// plays with too (bot/Finger: mouse presses, drags and releases at window
// points).
//
//   {"shoot": 75}          aim from the loaded slot at 75 degrees (90 = up) and release
//   {"swap": true}         tap the swap area
//   {"lantern": "red"}     tap that lantern
//   {"booster": "RainbowBubble"}  tap that booster bar button
//   {"wait": 1.5}          let 1.5 game seconds pass
//   {"accept": "extra"}    take the extra shots the shop offers, for coins
//   {"accept": "video"}    take them for a video, once one is ready (or, short of
//                          coins, watch one for coins)
//   {"decline": true}      turn the offer down, and confirm it: the level is lost
//   {"press": "BtnPlay"}   click the centre of that button, once it shows, stands still
//                          and takes presses; when no button of that name has shown
//                          for kPressGiveUpSeconds, an error event that fails the run
//                          (exit 1) and the script goes on
//   {"back": true}         the back key
//   {"bot": true}          the playtesting bot plays the level on screen to its end
//
// A command waits while a lesson that has just appeared holds the shots
// back. A lesson that waits for a swap, a lantern or a purchase and would
// refuse the command (an aim, a swap, a booster, a press on the inert pause
// button) is answered first, as a player would: a tap on the swap area, on
// each full lantern it named, or on a lantern that is not full (which opens
// the shop's buy popup, closed again with the back key). A lesson that waits
// for a touch takes the next press, an aim's included.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "bot/Finger.hpp"
#include "bot/GameReady.hpp"
#include "bot/LessonAnswer.hpp"
#include "platform/Input.hpp"

namespace hp {
class Engine;
}  // namespace hp
class EventLog;

struct ScriptCommand final {
    enum class Kind { Shoot, Swap, Lantern, Booster, Wait, Accept, Decline, Press, Back, Bot };
    Kind kind = Kind::Wait;
    float degrees = 90;  // shoot
    double seconds = 0;  // wait
    std::string name;    // lantern colour, booster or screen button name, what to accept
    int line = 0;        // 1-based line of the script
};

struct ParsedScript final {
    std::vector<ScriptCommand> commands;
    std::vector<std::string> errors;  // one message per bad line, naming it
};

// A command, or the reason the line is not one. Blank lines are neither:
// the caller skips them.
std::variant<ScriptCommand, std::string> ParseScriptLine(std::string_view text, int line);
ParsedScript ParseScript(std::istream& in);

// Carries out a parsed script, one command at a time. Problems (a shot the
// aiming area cannot give, a lantern the level does not show) become error
// events and the script goes on.
class PlaytestBot;
struct BotProfile;

// The bot a script's {"bot": true} lets play: its profile and the game's seed.
struct BotSetup final {
    const BotProfile* profile = nullptr;  // null: the expert
    uint64_t seed = 1;
};

class ScriptPlayer final {
public:
    // How long a press waits with no button of its name on screen (a video
    // runs 15 s before its close button shows; a slow screen a few more).
    static constexpr double kPressGiveUpSeconds = 60;

    ScriptPlayer(std::vector<ScriptCommand> commands, EventLog& log, BotSetup bot = {});
    ~ScriptPlayer();
    ScriptPlayer(ScriptPlayer&&) noexcept;
    bool spent() const { return next_ >= commands_.size() && !finger_.busy() && !botPlaying_; }
    // The input of this tick, and an offer answer when a command gives one.
    hp::InputSnapshot Next(hp::Engine& engine, OfferAnswer& answer);

private:
    // True when the command is done (carried out or given up).
    bool Try(hp::Engine& engine, const ScriptCommand& cmd, OfferAnswer& answer);
    std::vector<ScriptCommand> commands_;
    EventLog& log_;
    Finger finger_;
    size_t next_ = 0;
    bool waiting_ = false;
    double waitEnd_ = 0;
    double missingSince_ = 0;  // a press: when its button was last seen (or first looked for)
    BotSetup botSetup_;
    std::unique_ptr<PlaytestBot> bot_;  // made when a script first lets it play
    bool botPlaying_ = false;
    LessonAnswer lesson_;
};
