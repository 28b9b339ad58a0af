/*
 * Hands a run its input tick by tick from a script, a bot or a tape. Each factory sets one of the
 * three source pointers, and Next and spent find the source by testing which is set.
 */
#include "run/InputDriver.hpp"

#include "bot/BotProfile.hpp"
#include "bot/PlaytestBot.hpp"
#include "run/EventLog.hpp"
#include "run/Replay.hpp"

InputDriver InputDriver::Script(std::vector<ScriptCommand> commands, EventLog& log,
                                BotSetup bot) {
    InputDriver d;
    d.script_ = std::make_unique<ScriptPlayer>(std::move(commands), log, bot);
    return d;
}

InputDriver InputDriver::Bot(EventLog& log, BotSetup bot) {
    InputDriver d;
    d.bot_ = std::make_unique<PlaytestBot>(
        log, bot.profile ? *bot.profile : BotProfile::Expert(), bot.seed);
    return d;
}

InputDriver InputDriver::Tape(InputTape& tape) {
    InputDriver d;
    // The tape is borrowed: it must outlive the driver, and each Next moves its play position on.
    d.tape_ = &tape;
    return d;
}

// The header only declares PlaytestBot, and unique_ptr needs the whole type to destroy it, so this
// and the move constructor are defaulted here.
InputDriver::~InputDriver() = default;
InputDriver::InputDriver(InputDriver&&) noexcept = default;

hp::InputSnapshot InputDriver::Next(hp::Engine& engine, OfferAnswer& answer) {
    answer = OfferAnswer::None;
    if (tape_) return tape_->Next(answer);
    if (bot_) return bot_->Next(engine, answer);
    hp::InputSnapshot in = script_->Next(engine, answer);
    // A spent script leaves the offer to the runner, which declines.
    if (script_->spent() && answer == OfferAnswer::None && GameReady::OfferOpen(engine))
        answer = OfferAnswer::Decline;
    return in;
}

bool InputDriver::spent() const {
    if (tape_) return tape_->done();
    return script_ && script_->spent();
}
