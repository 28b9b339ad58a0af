/*
 * Sends each line to one shared sink, or to stderr while that sink is empty.
 */
#include "platform/Log.hpp"

#include <cstdio>

namespace hp {
namespace {
LogSink& Sink() {
    static LogSink sink;
    return sink;
}
}  // namespace

void Log(std::string_view line) {
    if (auto& sink = Sink()) {
        sink(line);
        return;
    }
    // A string_view need not end in a NUL, so its length is passed along.
    std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
}

LogSink SetLogSink(LogSink sink) {
    LogSink old = std::move(Sink());
    Sink() = std::move(sink);
    return old;
}

}  // namespace hp
