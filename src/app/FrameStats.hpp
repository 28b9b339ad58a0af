#pragma once
// What the window costs, second by second, for the measuring script: one
// line a wall-clock second, "SECOND TICKS FRAMES MAX_MS SLOW", where FRAMES
// are the frames shown, MAX_MS the longest frame's work (events, ticks,
// drawing and showing) in milliseconds and SLOW the frames over 16 ms.
// The file is flushed line by line, so it can be read while the game runs.
#include <chrono>
#include <cstdio>
#include <string>

namespace hp {

class FrameStats final {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr double kSlowMs = 16;

    FrameStats() = default;
    ~FrameStats();
    FrameStats(const FrameStats&) = delete;
    FrameStats& operator=(const FrameStats&) = delete;

    // False, with the reason logged, when the file cannot be written.
    bool Open(const std::string& path);
    bool open() const { return file_ != nullptr; }

    // One pass of the loop that did work: the ticks run and whether a frame
    // was shown, from `began` to now.
    void Frame(Clock::time_point began, int ticks, bool shown);

private:
    void Flush(Clock::time_point now);

    std::FILE* file_ = nullptr;
    Clock::time_point start_;
    long second_ = 0;
    int ticks_ = 0, frames_ = 0, slow_ = 0;
    double maxMs_ = 0;
};

}  // namespace hp
