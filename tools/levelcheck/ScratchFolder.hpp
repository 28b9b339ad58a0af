#pragma once
// A fresh folder for the checker's runs (their stores and the staged data),
// removed with everything in it when the checker ends.
#include <filesystem>
#include <string>

namespace levelcheck {

class ScratchFolder final {
public:
    ScratchFolder() = default;
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder();

    // Memory-backed /dev/shm where there is one: thousands of stores a
    // minute are made and thrown away.
    bool Create(std::string& error);
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

}  // namespace levelcheck
