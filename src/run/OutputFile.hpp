#pragma once
// Where a run writes its event lines: a file, a device (/dev/null) or a pipe
// that someone reads. Opening never waits: a pipe that nobody reads would
// otherwise hold the run before its first tick, past any time limit.
#include <filesystem>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>

class OutputFile final {
public:
    // Opens `file` for writing (made or emptied); null with a message naming
    // the file when it cannot be written now.
    static std::unique_ptr<OutputFile> Open(const std::filesystem::path& file, std::string& error);

    std::ostream& stream() { return stream_; }
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

private:
    // A buffer straight over the descriptor, which it owns: a write the
    // system refuses fails the stream (a full disk, a reader gone).
    class Buffer final : public std::streambuf {
    public:
        explicit Buffer(int fd);
        ~Buffer() override;

    protected:
        int_type overflow(int_type c) override;
        int sync() override;

    private:
        bool Drain();
        int fd_;
        char bytes_[8192];
    };

    explicit OutputFile(int fd);

    Buffer buffer_;
    std::ostream stream_;
};
