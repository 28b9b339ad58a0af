// The window game keeps the player's progress in its store across starts,
// whether it was closed or killed: the program itself, run twice on one
// store (dummy video, so no screen is needed).
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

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
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const std::string game = std::string(HATCHPOP_BINARY) + " --scene HomeScene --prefs " +
                             store.string() + " --quit-after 60 --tap " + kAcceptTap;
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        execl("/bin/sh", "sh", "-c", ("exec " + game + " >/dev/null 2>&1").c_str(), nullptr);
        _exit(127);
    }
    // Killed as soon as the write is in the store (a busy machine may take
    // a while to get there), long before it would have stopped by itself.
    bool written = false;
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(50);
    while (!written && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        written = fs::exists(store) && hp::PreferenceStore::Open(store).store.GetInt("Policy") == 1;
    }
    kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    ASSERT_TRUE(written) << "the game never wrote it";
    EXPECT_TRUE(WIFSIGNALED(status)) << "it should still have been running";
    hp::PreferenceStore::OpenResult opened = hp::PreferenceStore::Open(store);
    EXPECT_TRUE(opened.problem.empty()) << opened.problem;
    EXPECT_EQ(opened.store.GetInt("Policy"), 1);
}

}  // namespace
