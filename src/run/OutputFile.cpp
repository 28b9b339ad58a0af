#include "run/OutputFile.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

OutputFile::OutputFile(int fd) : buffer_(fd, std::ios::out), stream_(&buffer_) {}

std::unique_ptr<OutputFile> OutputFile::Open(const std::filesystem::path& file,
                                             std::string& error) {
    // Without O_NONBLOCK a pipe with no reader blocks the open for ever;
    // with it, the open fails at once (ENXIO) and says so.
    const int fd =
        ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666);
    if (fd < 0) {
        const int why = errno;
        error = file.string() + ": cannot write the events (" +
                (why == ENXIO ? std::string("a pipe that nobody reads") : std::strerror(why)) + ")";
        return nullptr;
    }
    // Once open, writes wait for a slow reader as they would on any file.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags >= 0) ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    return std::unique_ptr<OutputFile>(new OutputFile(fd));
}
