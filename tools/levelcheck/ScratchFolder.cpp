/*
 * Makes a uniquely named folder, in shared memory where that is writable and otherwise in the
 * system's temporary folder, and deletes it together with the owning object.
 */
#include "levelcheck/ScratchFolder.hpp"

#include <stdlib.h>
#include <unistd.h>

namespace levelcheck {

namespace fs = std::filesystem;

ScratchFolder::~ScratchFolder() {
    if (path_.empty()) return;
    // Takes errors as a code, so a failed removal does not throw from the destructor.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

bool ScratchFolder::Create(std::string& error) {
    std::error_code ec;
    fs::path base = "/dev/shm";
    if (!fs::is_directory(base, ec) || access(base.c_str(), W_OK) != 0) {
        base = fs::temp_directory_path(ec);
        if (ec) base = "/tmp";
    }
    std::string pattern = (base / "levelcheck-XXXXXX").string();
    // mkdtemp fills in the X's in place, so `pattern` then holds the real name.
    if (!mkdtemp(pattern.data())) {
        error = pattern + ": cannot make a scratch folder";
        return false;
    }
    path_ = pattern;
    return true;
}

}  // namespace levelcheck
