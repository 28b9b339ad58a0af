#pragma once
// Runs one of our programs as a player or a script would, with no screen
// and no sound device: its exit code and everything it printed.
#include <stdlib.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

struct ProgramRun {
    int exitCode = -1;  // -1 when it did not exit normally
    std::string output;  // standard output and error together
};

inline ProgramRun RunProgram(const std::string& binary, const std::string& args) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    ProgramRun r;
    FILE* p = popen((binary + " " + args + " 2>&1").c_str(), "r");
    if (!p) return r;
    char buf[512];
    while (fgets(buf, sizeof buf, p)) r.output += buf;
    const int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}
