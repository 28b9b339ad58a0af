/*
 * Turns one headless game into data that a test can search, and gives tests short-lived files to
 * feed it. RunLevel collects the runner's output in a string and parses it line by line into a
 * Run, whose lookups go by event name and keep the order of writing. Scratch owns the folder for
 * scripts and stores; their paths go into the options, so it must outlive the run that reads them.
 */
#pragma once
// Runs a level in this process and hands back its event lines.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/PreferenceStore.hpp"
#include "run/HeadlessRunner.hpp"

namespace apptest {

inline std::filesystem::path Simple() {
    return std::filesystem::path(HATCHPOP_TEST_DATA) / "app" / "simple";
}

struct Run {
    HeadlessResult result;
    std::string text;
    std::vector<nlohmann::json> events;

    std::vector<nlohmann::json> Named(const std::string& name) const {
        std::vector<nlohmann::json> out;
        for (const auto& e : events)
            if (e["event"] == name) out.push_back(e);
        return out;
    }
    // Null when there is no such event. The pointer leads into events, so it is good only while
    // this Run lives and the list is unchanged.
    const nlohmann::json* First(const std::string& name) const {
        for (const auto& e : events)
            if (e["event"] == name) return &e;
        return nullptr;
    }
};

inline Run RunLevel(const HeadlessOptions& options) {
    std::ostringstream out;
    Run run;
    run.result = RunHeadlessGame(options, out);
    run.text = out.str();
    std::istringstream in(run.text);
    // A line that is not JSON makes parse throw, which fails the test that called.
    for (std::string line; std::getline(in, line);)
        run.events.push_back(nlohmann::json::parse(line));
    return run;
}

// A fresh folder for a test's files, removed afterwards.
class Scratch {
public:
    Scratch() {
        // The process id keeps parallel test programs apart, and the counter keeps apart the
        // folders within one program.
        path_ =
            std::filesystem::temp_directory_path() /
            ("hatchpop-apptest-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
        std::filesystem::create_directories(path_);
    }
    ~Scratch() { std::filesystem::remove_all(path_); }
    std::filesystem::path Write(const std::string& name, const std::string& text) const {
        // The unnamed stream is closed at the end of this statement, so the text is in the file
        // before the path is returned. An existing file is replaced.
        std::ofstream(path_ / name) << text;
        return path_ / name;
    }
    const std::filesystem::path& path() const { return path_; }
    // A player's store holding these keys (a new file each time).
    std::filesystem::path Store(const std::string& name,
                                const std::vector<std::pair<std::string, int>>& keys) const {
        std::filesystem::remove(path_ / name);
        hp::PreferenceStore store = hp::PreferenceStore::Open(path_ / name).store;
        for (const auto& [key, value] : keys) store.SetInt(key, value);
        return path_ / name;
    }

private:
    static inline int counter_ = 0;
    std::filesystem::path path_;
};

}  // namespace apptest
