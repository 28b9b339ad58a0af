// Runs the hatchpop program itself: options it refuses, with a reason.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/RunProgram.hpp"

namespace {

namespace fs = std::filesystem;

ProgramRun RunHatchpop(const std::string& args) { return RunProgram(HATCHPOP_BINARY, args); }

TEST(AppRunTest, BadOptionsAreRefusedWithAReason) {
    struct Case {
        const char* args;
        // A fragment looked for anywhere in the output, so the message around it can be reworded
        // without breaking the test.
        const char* says;
    };
    // Both tap rows expect the same format hint: one leaves out the time, the other gives -1.
    const Case cases[] = {
        {"--headless --scene NoSuchScreen", "NoSuchScreen"},
        {"--tap 10,20", "X,Y@SECONDS"},
        {"--tap 10,20@-1", "X,Y@SECONDS"},
        {"--screenshot out.png", "quit-after"},
        {"--quit-after -3", "quit-after"},
        {"--gpu --software", "excludes"},
    };
    for (const Case& c : cases) {
        ProgramRun r = RunHatchpop(c.args);
        // EXPECT, not ASSERT, so a failing row still lets the later ones run.
        EXPECT_NE(r.exitCode, 0) << c.args;
        EXPECT_NE(r.output.find(c.says), std::string::npos) << c.args << ": " << r.output;
    }
}

}  // namespace
