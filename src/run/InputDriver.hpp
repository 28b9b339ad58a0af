#pragma once
// Who plays a run: a script, the playtesting bot, or a recorded tape. Each
// tick it gives the input and, when the shop's offer of extra shots waits,
// the answer; a spent script leaves the offer declined. The headless runner
// and the window (with --script or --bot) play through the same driver.
#include <memory>
#include <vector>

#include "platform/Input.hpp"
#include "run/ScriptCommands.hpp"

namespace hp {
class Engine;
}
class EventLog;
class InputTape;
class PlaytestBot;

class InputDriver final {
public:
    // `bot` is the profile and seed of the bot that plays (a script's
    // {"bot": true} included); the expert by default.
    static InputDriver Script(std::vector<ScriptCommand> commands, EventLog& log,
                              BotSetup bot = {});
    static InputDriver Bot(EventLog& log, BotSetup bot = {});
    static InputDriver Tape(InputTape& tape);
    ~InputDriver();
    InputDriver(InputDriver&&) noexcept;

    // This tick's input; `answer` is the offer's answer, if one is given.
    hp::InputSnapshot Next(hp::Engine& engine, OfferAnswer& answer);
    // The script or the tape has nothing left to give (the bot never has).
    bool spent() const;
    bool bot() const { return bot_ != nullptr; }

private:
    InputDriver() = default;
    std::unique_ptr<ScriptPlayer> script_;
    std::unique_ptr<PlaytestBot> bot_;
    InputTape* tape_ = nullptr;
};
