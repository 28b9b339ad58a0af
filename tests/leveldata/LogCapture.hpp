#pragma once
// Collects hp::Log lines while alive, then puts the previous sink back.
#include <string>
#include <string_view>
#include <vector>

#include "platform/Log.hpp"

class LogCapture final {
public:
    LogCapture() {
        previous_ = hp::SetLogSink([this](std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { hp::SetLogSink(std::move(previous_)); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<std::string> lines;

private:
    hp::LogSink previous_;
};
