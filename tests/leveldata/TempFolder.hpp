/*
 * Gives a test its own directory tree for level files. The process id and a counter shared by the
 * whole process make the name, so test programs running side by side do not meet. Write and Copy
 * take paths relative to the folder, while Read takes its path as it stands.
 */
#pragma once
// A fresh folder under the system's temp directory, removed with its
// contents when the object goes; plus small file helpers for the tests.
#include <atomic>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <system_error>

#include <unistd.h>

class TempFolder final {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        path_ =
            std::filesystem::temp_directory_path() /
            ("hatchpop_leveldata_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        // An earlier process with the same id may have left a folder of this name, so it is
        // cleared first.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_ / "levels" / "json");
    }
    ~TempFolder() {
        // With an error_code a failed removal is not thrown; an exception leaving a destructor
        // would end the program.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

    static std::string Read(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void Write(const std::filesystem::path& relative, const std::string& text) const {
        // An ofstream does not create missing folders, so the parents are made first.
        std::filesystem::create_directories((path_ / relative).parent_path());
        std::ofstream out(path_ / relative, std::ios::binary);
        out << text;
    }
    void Copy(const std::filesystem::path& from, const std::filesystem::path& relative) const {
        Write(relative, Read(from));
    }

private:
    std::filesystem::path path_;
};
