#pragma once
// Where a run writes its event lines: a file, a device (/dev/null) or a pipe
// that someone reads. Opening never waits: a pipe that nobody reads would
// otherwise hold the run before its first tick, past any time limit.
#include <ext/stdio_filebuf.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

class OutputFile final {
public:
    // Opens `file` for writing (made or emptied); null with a message naming
    // the file when it cannot be written now.
    static std::unique_ptr<OutputFile> Open(const std::filesystem::path& file, std::string& error);

    std::ostream& stream() { return stream_; }

private:
    explicit OutputFile(int fd);

    __gnu_cxx::stdio_filebuf<char> buffer_;  // owns the descriptor
    std::ostream stream_;
};
