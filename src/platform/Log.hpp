#pragma once
// The game's diagnostic lines. There are no levels: a line is a line. By
// default lines go to standard error; tests and the headless runner may
// install their own sink.
#include <functional>
#include <string>
#include <string_view>

namespace hp {

using LogSink = std::function<void(std::string_view line)>;

void Log(std::string_view line);
// Installs a sink and returns the previous one; an empty sink restores stderr.
LogSink SetLogSink(LogSink sink);

}  // namespace hp
