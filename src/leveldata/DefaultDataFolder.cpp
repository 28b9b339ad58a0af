/*
 * Tries the candidate folders in order and returns the first that is a directory; the last,
 * relative one is returned without a look, so a caller can be given a path that does not exist.
 */
#include "leveldata/DefaultDataFolder.hpp"

#include <system_error>

namespace fs = std::filesystem;

namespace {
bool IsDirectory(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

fs::path ExecutableDirectory() {
#ifdef __linux__
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (!ec) return exe.parent_path();
#endif
    // Empty makes DefaultDataFolder skip the installed folder.
    return {};
}
}  // namespace

fs::path DefaultDataFolder() {
    if (fs::path exeDir = ExecutableDirectory(); !exeDir.empty()) {
        fs::path installed = exeDir / ".." / "share" / "hatchpop" / "mapdata";
        if (IsDirectory(installed)) return installed.lexically_normal();
    }
#ifdef HATCHPOP_SOURCE_ASSETS
    fs::path source = fs::path(HATCHPOP_SOURCE_ASSETS "/mapdata");
    if (IsDirectory(source)) return source;
#endif
    return fs::path("assets/mapdata");
}
