#include "run/OutputFile.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

OutputFile::Buffer::Buffer(int fd) : fd_(fd) { setp(bytes_, bytes_ + sizeof bytes_); }

OutputFile::Buffer::~Buffer() {
    Drain();
    ::close(fd_);
}

bool OutputFile::Buffer::Drain() {
    const char* at = pbase();
    while (at < pptr()) {
        const ssize_t n = ::write(fd_, at, static_cast<size_t>(pptr() - at));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            setp(bytes_, bytes_ + sizeof bytes_);
            return false;
        }
        at += n;
    }
    setp(bytes_, bytes_ + sizeof bytes_);
    return true;
}

OutputFile::Buffer::int_type OutputFile::Buffer::overflow(int_type c) {
    if (!Drain()) return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

int OutputFile::Buffer::sync() { return Drain() ? 0 : -1; }

OutputFile::OutputFile(int fd) : buffer_(fd), stream_(&buffer_) {}

OutputFile::~OutputFile() { stream_.flush(); }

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
