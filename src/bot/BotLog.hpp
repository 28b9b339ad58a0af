#pragma once
// Where the playtesting bot says what it does: each aim it takes, and what
// it could not do. The headless runner's event log is one; a test may keep
// its own.
#include <string_view>

#include <nlohmann/json.hpp>

class BotLog {
public:
    using Fields = nlohmann::ordered_json;

    virtual ~BotLog() = default;
    // An event line: its name, then its own fields.
    virtual void Emit(std::string_view name, const Fields& fields) = 0;
    virtual void Error(std::string_view message) = 0;
};
