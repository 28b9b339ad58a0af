/*
 * Runs one game as a child process and turns its output into a RunResult. PlayOnce starts the
 * binary with stdout and stderr on pipes and reads both until they close or the wall time is up.
 * Stdout goes line by line to a RunEventReader, while only the tail of stderr is kept. The child
 * is then reaped, its store removed, and the reader makes the result from the events and the way
 * the process ended.
 */
#include "levelcheck/GameProcess.hpp"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <vector>

// POSIX leaves this declaration to the program; it passes our environment on to the game.
extern char** environ;

namespace levelcheck {

namespace {

using Clock = std::chrono::steady_clock;

// How much of the game's stderr is kept: its last line says why a run failed.
constexpr size_t kErrorOutputKept = 4096;

// Owns both ends of a pipe. It cannot be copied, since two owners would close the same
// descriptors.
class Pipe final {
public:
    Pipe() {
        // Close-on-exec keeps these ends out of other games started meanwhile; a write end held
        // there would keep this pipe from ever reaching its end.
        if (pipe2(fds_, O_CLOEXEC) != 0) fds_[0] = fds_[1] = -1;
    }
    Pipe(const Pipe&) = delete;
    Pipe& operator=(const Pipe&) = delete;
    ~Pipe() {
        CloseRead();
        CloseWrite();
    }
    bool ok() const { return fds_[0] >= 0; }
    int read() const { return fds_[0]; }
    int write() const { return fds_[1]; }
    void CloseRead() { Close(fds_[0]); }
    void CloseWrite() { Close(fds_[1]); }

private:
    // Setting -1 makes a second call harmless: PlayOnce closes the write ends early and the
    // destructor comes by again, when the number may already belong to another file.
    static void Close(int& fd) {
        if (fd >= 0) close(fd);
        fd = -1;
    }
    int fds_[2];
};

// Splits what the pipe brings into lines for the reader.
class LineSplitter final {
public:
    explicit LineSplitter(RunEventReader& reader) : reader_(reader) {}
    // A read may stop inside a line: "ab\ncd" and then "e\n" give "ab" and "cde". The views point
    // into pending_, so it is cut only after the loop.
    void Add(const char* data, size_t size) {
        pending_.append(data, size);
        size_t from = 0;
        for (size_t nl; (nl = pending_.find('\n', from)) != std::string::npos; from = nl + 1)
            reader_.Line(std::string_view(pending_).substr(from, nl - from));
        pending_.erase(0, from);
    }
    // Passes on a last line that ended without a newline.
    void Flush() {
        if (!pending_.empty()) reader_.Line(pending_);
        pending_.clear();
    }

private:
    RunEventReader& reader_;
    std::string pending_;
};

// The game logs a line or two ("Loaded 230 levels ..."); the reason for a
// failure is the last.
std::string LastLine(std::string_view text) {
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
    const size_t nl = text.rfind('\n');
    return std::string(nl == std::string_view::npos ? text : text.substr(nl + 1));
}

ProcessEnd Reap(pid_t pid, bool overTime) {
    ProcessEnd end;
    end.overTime = overTime;
    int status = 0;
    // A signal to the tool can interrupt the wait; without the retry the child's status would be
    // lost.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (WIFEXITED(status)) {
        end.exited = true;
        end.exitCode = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
        end.signal = WTERMSIG(status);
    }
    return end;
}

RunResult Finished(const RunEventReader& reader, const ProcessEnd& end, uint64_t seed) {
    RunResult result = reader.Finish(end);
    result.seed = seed;
    return result;
}

// A run that never started.
RunResult NotStarted(std::string why, uint64_t seed) {
    ProcessEnd end;
    end.exited = true;
    // No real exit gives -1, as WEXITSTATUS lies between 0 and 255.
    end.exitCode = -1;
    end.errorOutput = std::move(why);
    return Finished(RunEventReader(), end, seed);
}

}  // namespace

void RemoveRunStore(const std::filesystem::path& prefs) {
    std::error_code ec;
    // The suffixes are those of SQLite's side files. Most need not exist, so errors are ignored.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        std::filesystem::remove(prefs.string() + suffix, ec);
}

RunResult PlayOnce(const RunRequest& request) {
    RunEventReader reader;
    Pipe out, err;
    if (!out.ok() || !err.ok()) return NotStarted("cannot make a pipe", request.seed);
    const std::vector<std::string> args = {request.game.string(),
                                           "--headless",
                                           "--data",
                                           request.data.string(),
                                           "--level",
                                           std::to_string(request.level),
                                           "--seed",
                                           std::to_string(request.seed),
                                           "--bot",
                                           "--bot-skill",
                                           request.botSkill,
                                           "--prefs",
                                           request.prefs.string()};
    std::vector<char*> argv;
    // The pointers borrow from `args`, which must stay unchanged until the spawn.
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copies made by dup2 do not carry close-on-exec, so they survive into the game while the
    // originals close.
    posix_spawn_file_actions_adddup2(&actions, out.write(), STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err.write(), STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    pid_t pid = -1;
    // Returns the error number itself instead of setting errno, and does not search PATH.
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // While we hold a write end, reading never reports the end of the pipe and the loop would run
    // to the deadline.
    out.CloseWrite();
    err.CloseWrite();
    if (spawned != 0)
        return NotStarted(
            request.game.string() + ": cannot start (" + std::string(strerror(spawned)) + ")",
            request.seed);

    LineSplitter lines(reader);
    std::string errorOutput;
    const Clock::time_point deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double>(request.wallSeconds));
    bool overTime = false;
    pollfd fds[2] = {{out.read(), POLLIN, 0}, {err.read(), POLLIN, 0}};
    char buffer[16384];
    while (fds[0].fd >= 0 || fds[1].fd >= 0) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            overTime = true;
            kill(pid, SIGKILL);
            break;
        }
        // The milliseconds were rounded down; one more lets poll wake after the deadline instead
        // of just before it. On a timeout no events are set, and the next turn ends the run.
        const int ready = poll(fds, 2, static_cast<int>(left.count()) + 1);
        if (ready < 0 && errno != EINTR) {
            kill(pid, SIGKILL);  // no way left to follow it: never wait on it blind
            break;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = ::read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                if (n < 0 && errno == EINTR) continue;
                // poll skips negative descriptors, and the loop ends once both are -1.
                fds[i].fd = -1;  // the pipe is closed with its guard
                continue;
            }
            if (i == 0) {
                lines.Add(buffer, static_cast<size_t>(n));
            } else {
                errorOutput.append(buffer, static_cast<size_t>(n));
                // Drops the oldest bytes: 4500 become the last 4096.
                if (errorOutput.size() > kErrorOutputKept)
                    errorOutput.erase(0, errorOutput.size() - kErrorOutputKept);
            }
        }
    }
    lines.Flush();
    ProcessEnd end = Reap(pid, overTime);
    end.errorOutput = LastLine(errorOutput);
    // Only after the reap, when the game can no longer write to its store.
    RemoveRunStore(request.prefs);
    return Finished(reader, end, request.seed);
}

}  // namespace levelcheck
