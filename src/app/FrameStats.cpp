/*
 * Gathers counts for the current second and writes them out once a later second begins. Frame and
 * the destructor both go through Flush, which writes completed seconds and leaves the running one.
 */
#include "app/FrameStats.hpp"

#include <algorithm>

#include "platform/Log.hpp"

namespace hp {

FrameStats::~FrameStats() {
    if (!file_) return;
    Flush(Clock::now());
    std::fclose(file_);
}

bool FrameStats::Open(const std::string& path) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        Log("Frame figures cannot be written to " + path);
        return false;
    }
    start_ = Clock::now();
    return true;
}

void FrameStats::Frame(Clock::time_point began, int ticks, bool shown) {
    if (!file_) return;
    const auto now = Clock::now();
    // Flushed before counting, so a pass that ends in a new second is counted there. Ticks count
    // even when no frame was shown.
    Flush(now);
    ticks_ += ticks;
    if (!shown) return;
    ++frames_;
    const double ms = std::chrono::duration<double, std::milli>(now - began).count();
    maxMs_ = std::max(maxMs_, ms);
    if (ms > kSlowMs) ++slow_;
}

// With second_ at 3 and 5.2 s gone, it writes 3 with its counts and 4 with zeros, then collects
// for 5.
void FrameStats::Flush(Clock::time_point now) {
    const long second = static_cast<long>(std::chrono::duration<double>(now - start_).count());
    // Seconds with no frame at all are written too: they are the idle ones.
    while (second_ < second) {
        std::fprintf(file_, "%ld %d %d %.2f %d\n", second_, ticks_, frames_, maxMs_, slow_);
        std::fflush(file_);
        ++second_;
        ticks_ = frames_ = slow_ = 0;
        maxMs_ = 0;
    }
}

}  // namespace hp
