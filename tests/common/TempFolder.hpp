#pragma once
// A fresh folder under the test's temporary folder, removed with all it holds
// when it goes (read-only parts made writable first).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <string_view>

class TempFolder final {
public:
    explicit TempFolder(std::string_view prefix = "hatchpop-test") {
        namespace fs = std::filesystem;
        std::string pattern = (fs::path(::testing::TempDir()) / (std::string(prefix) + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()))
            path_ = pattern;
        else
            ADD_FAILURE() << "no temporary folder for " << prefix;
    }
    ~TempFolder() {
        namespace fs = std::filesystem;
        if (path_.empty()) return;
        std::error_code ec;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};
