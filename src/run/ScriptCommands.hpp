#pragma once
// The headless runner's script: one JSON command a line, each carried out
// as soon as the game can take it, through the same input a finger gives
// (mouse presses, drags and releases at window points), and the finger
// itself, which the playtesting bot uses too.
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

#include "platform/Input.hpp"
#include "platform/ScriptedInput.hpp"
#include "platform/Vec.hpp"

namespace hp {
class Collider2D;
class GameObject;
class Engine;
}  // namespace hp
class GameplayController;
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

// What the runner does besides the input of a tick: answers to the
// extra-shots offer are calls, not touches, so the tape keeps them too.
enum class OfferAnswer { None, Accept, AcceptVideo, Decline };

// Whether the game can take a command now.
namespace GameReady {
// The controller of the level on screen, or null.
GameplayController* Controller(hp::Engine& engine);
bool Shoot(const GameplayController& c);
bool Swap(const GameplayController& c);
bool Lantern(const GameplayController& c);
// The shop's offer of extra shots waits for an answer: its popup, the
// confirm of a decline, or the not-enough popup a purchase of them opened
// (each shown, arrived, nothing under way).
bool OfferOpen(hp::Engine& engine);
// Gives the answer to the waiting popup; false when none waits. The offer:
// accept buys ten shots for 40 coins, accept-video watches a video for them
// (when one is ready), decline opens the confirm. The confirm: either
// accept goes back to the offer, decline gives the level up. Not enough
// coins: accept-video watches a video for coins when one is ready; any other
// answer closes it.
bool AnswerOffer(hp::Engine& engine, OfferAnswer answer);
// The win or the lose menu is showing.
bool EndMenuOpen(hp::Engine& engine);
// A level is being played: started and not yet at its end menu.
bool LevelRunning(hp::Engine& engine);
// The active button of that name on screen, at rest (not sliding with its
// popup), that a press at its centre reaches (no popup over it), or null.
const hp::GameObject* PressableButton(hp::Engine& engine, const std::string& name);
// A button of that name is on screen, whether or not it can be pressed yet.
bool ButtonShown(hp::Engine& engine, const std::string& name);
}  // namespace GameReady

// The player's finger as the runner and the bot move it: aims and taps
// planned at window points and handed to the engine's scripted input as a
// mouse, one snapshot per tick, the way the window's own events go.
class Finger final {
public:
    // Where a finger presses and lets go (window points) to aim at a
    // direction, and the angle the game will read from the release point.
    struct AimPlan {
        hp::Vec2 press, release;
        float gameDegrees = 90;
    };
    // The plan for an aim from the loaded slot at `degrees`, every point
    // inside the aiming area; false when no point of that aim lies in it.
    static bool PlanAim(const hp::Engine& engine, const GameplayController& c, float degrees,
                        AimPlan& plan);
    // Whether the game's point query finds the aiming area at the plan's
    // points: another area lying over it (the swap area) would take them.
    static bool Reaches(hp::Engine& engine, const GameplayController& c, const AimPlan& plan);

    bool busy() const { return !input_.done(); }
    // Press, drags, release as planned; false (nothing queued) while busy.
    bool Aim(const AimPlan& plan);
    // Plans and aims at once.
    bool Aim(hp::Engine& engine, const GameplayController& c, float degrees);
    // Press and release at a world point, one tick apart.
    void Tap(hp::Engine& engine, hp::Vec3 world);
    // Press and release at the centre of a screen-space object.
    void TapUi(hp::Engine& engine, const hp::GameObject& obj);
    // The back key in the next tick.
    void Back() { back_ = true; }
    // A tap on the centre of a collider (the swap area, a lantern).
    void Tap(hp::Engine& engine, const hp::Collider2D& collider);
    hp::InputSnapshot Next(const hp::Engine& engine);

private:
    hp::ScriptedInput input_{hp::ScriptedInput::Source::Mouse};
    bool back_ = false;
};

// How a player answers a lesson that waits for something other than a
// touch: one step a call, given to the finger.
class LessonAnswer final {
public:
    // Gives the next step of the answer to the finger, or waits for the
    // moment it can be given; false when no lesson waits for an answer.
    bool Next(hp::Engine& engine, const GameplayController& c, Finger& finger);
    // A step is still to come (the buy popup it opened is to be closed).
    bool pending() const { return closeShop_; }

private:
    bool closeShop_ = false;
};

// The distances along an aim from the loaded slot that lie in the aiming
// area: [near, far] of the longest stretch, sampled every `step` world
// units. False when none does.
bool AimStretch(const GameplayController& c, float degrees, float step, float& nearD, float& farD);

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
