/*
 * Plays one level on the calling thread and turns what the runner writes into a RunResult. Play
 * takes the folder's levels from a cache shared under a mutex, points this thread's log pointer at
 * a local string, and runs the headless game with its events going through LineBuffer, which cuts
 * them into lines for a RunEventReader. Afterwards the pointer is cleared, the run's store removed
 * and the result finished from the exit data. The log sink is process-wide but the pointer is per
 * thread, which keeps the log lines of concurrent runs apart.
 */
#include "levelcheck/InProcessGame.hpp"

#include <cstdio>
#include <mutex>
#include <streambuf>
#include <string>

#include "leveldata/ReadLevelList.hpp"
#include "platform/Log.hpp"
#include "run/HeadlessRunner.hpp"

namespace levelcheck {

namespace {

// The game's log lines of the run this thread is playing.
thread_local std::string* tLogOfRun = nullptr;

// Installed once: a line logged by a run goes to its own record; any other
// line is printed as the game would.
void RouteGameLogToRuns() {
    static std::once_flag once;
    std::call_once(once, [] {
        hp::SetLogSink([](std::string_view line) {
            if (tLogOfRun) {
                // Each line replaces the one before, so the string ends up holding the last one.
                tLogOfRun->assign(line);
                return;
            }
            std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        });
    });
}

// Hands the event lines to the reader as the game writes them.
class LineBuffer final : public std::streambuf {
public:
    explicit LineBuffer(RunEventReader& reader) : reader_(reader) {}
    // Hands over a final line that ended without a newline; does nothing when the output ended
    // with one.
    void Flush() {
        if (!line_.empty()) reader_.Line(line_);
        line_.clear();
    }

protected:
    int_type overflow(int_type c) override {
        if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
        Put(traits_type::to_char_type(c));
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        for (std::streamsize i = 0; i < n; ++i) Put(s[i]);
        return n;
    }

private:
    void Put(char c) {
        if (c != '\n') {
            line_.push_back(c);
            return;
        }
        reader_.Line(line_);
        line_.clear();
    }
    RunEventReader& reader_;
    std::string line_;
};

}  // namespace

std::shared_ptr<const ReadLevelList> InProcessGames::LevelsOf(const std::filesystem::path& folder) {
    // Held through the reading too, so two threads that want the same folder at once do not both
    // read it.
    std::lock_guard lock(mutex_);
    const auto found = read_.find(folder);
    if (found != read_.end()) return found->second;
    std::string log;  // the reading's line is the games' to say
    tLogOfRun = &log;
    std::shared_ptr<const ReadLevelList> read = ReadLevelList::Read(folder);
    tLogOfRun = nullptr;
    return read_[folder] = std::move(read);
}

RunResult InProcessGames::Play(const RunRequest& request) {
    RouteGameLogToRuns();
    // Must come before the pointer is set below: a first reading leaves it null.
    const std::shared_ptr<const ReadLevelList> levels = LevelsOf(request.data);
    std::string lastLogLine;
    tLogOfRun = &lastLogLine;

    HeadlessOptions options;
    options.headless = true;
    options.dataFolder = request.data;
    options.level = request.level;
    options.seed = request.seed;
    options.bot = true;
    options.botSkill = request.botSkill;
    options.prefsFile = request.prefs;
    options.wallLimitSeconds = request.wallSeconds;
    options.readLevels = levels;

    RunEventReader reader;
    LineBuffer lines(reader);
    std::ostream events(&lines);
    const HeadlessResult played = RunHeadlessGame(options, events);
    lines.Flush();
    tLogOfRun = nullptr;
    RemoveRunStore(request.prefs);

    ProcessEnd end;
    end.exited = true;
    end.exitCode = played.exitCode;
    end.overTime = played.overWallTime;
    // The runner's own message goes before the last log line.
    end.errorOutput = played.message.empty() ? lastLogLine : played.message;
    RunResult result = reader.Finish(end);
    result.seed = request.seed;
    return result;
}

}  // namespace levelcheck
