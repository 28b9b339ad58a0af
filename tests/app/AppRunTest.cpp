// Runs the hatchpop program itself: options it refuses, with a reason.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

struct RunResult {
    int exitCode = -1;
    std::string output;
};

RunResult RunHatchpop(const std::string& args) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    RunResult r;
    FILE* p = popen((std::string(HATCHPOP_BINARY) + " " + args + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) r.output += buf;
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

TEST(AppRunTest, BadOptionsAreRefusedWithAReason) {
    struct Case {
        const char* args;
        const char* says;
    };
    const Case cases[] = {
        {"--headless --scene NoSuchScreen", "NoSuchScreen"},
        {"--tap 10,20", "X,Y@SECONDS"},
        {"--tap 10,20@-1", "X,Y@SECONDS"},
        {"--screenshot out.png", "quit-after"},
        {"--quit-after -3", "quit-after"},
        {"--gpu --software", "excludes"},
    };
    for (const Case& c : cases) {
        RunResult r = RunHatchpop(c.args);
        EXPECT_NE(r.exitCode, 0) << c.args;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << ": " << r.output;
    }
}

}  // namespace
