// The window game keeps the player's progress in its store across starts,
// whether it was closed or killed: the program itself, run twice on one
// store (dummy video, so no screen is needed).
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/PreferenceStore.hpp"

namespace {

namespace fs = std::filesystem;

int RunGame(const std::string& args) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const int status = std::system((std::string(HATCHPOP_BINARY) + " " + args + " >/dev/null 2>&1").c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Scratch {
    fs::path dir = fs::temp_directory_path() / ("hatchpop-keeps-" + std::to_string(::getpid()));
    Scratch() { fs::create_directories(dir); }
    ~Scratch() { fs::remove_all(dir); }
};

// The policy popup's Accept button on the default 450x800 window.
const char* kAcceptTap = "225,601@1";

TEST(KeepsProgress, WhatTheHomeScreenWroteIsThereAtTheNextStart) {
    Scratch s;
    const fs::path store = s.dir / "prefs.sqlite3";
    const std::string common = " --scene HomeScene --prefs " + store.string();
    ASSERT_EQ(RunGame(common + " --quit-after 2 --tap " + kAcceptTap + " --events " +
                  (s.dir / "first.jsonl").string()),
              0);
    EXPECT_NE(ReadAll(s.dir / "first.jsonl").find("\"PolicyPopup\",\"open\":true"),
              std::string::npos);
    ASSERT_EQ(RunGame(common + " --quit-after 1 --events " + (s.dir / "second.jsonl").string()), 0);
    const std::string second = ReadAll(s.dir / "second.jsonl");
    EXPECT_NE(second.find("\"HomeScene\""), std::string::npos);
    EXPECT_EQ(second.find("PolicyPopup"), std::string::npos);  // accepted, never asked again
}

TEST(KeepsProgress, AKilledGameKeepsWhatItHadWritten) {
    Scratch s;
    const fs::path store = s.dir / "prefs.sqlite3";
    // Killed two seconds in, long after the tap; it would have run on.
    const int rc = RunGame("--scene HomeScene --prefs " + store.string() + " --quit-after 60 --tap " +
                       kAcceptTap + " & pid=$!; sleep 3; kill -9 $pid; wait $pid");
    (void)rc;
    hp::PreferenceStore::OpenResult opened = hp::PreferenceStore::Open(store);
    EXPECT_TRUE(opened.problem.empty()) << opened.problem;
    EXPECT_EQ(opened.store.GetInt("Policy"), 1);
}

}  // namespace
