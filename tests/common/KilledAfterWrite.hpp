#pragma once
// Kills a process in the middle of a keeping of progress, to show what the
// store holds afterwards.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string_view>

#include "platform/PreferenceStore.hpp"

// Runs `keep` in a child process that is killed after its write number
// `stopAfter`, or after its last; the number of writes it made when it ran
// to its end, or 0 when it was stopped.
inline int RunKilledAfter(const std::filesystem::path& file, int stopAfter,
                   const std::function<void(hp::PreferenceStore&)>& keep) {
    int ready[2];
    if (pipe(ready) != 0) return -1;
    const pid_t child = fork();
    if (child < 0) return -1;
    if (child == 0) {
        close(ready[0]);
        hp::PreferenceStore::OpenResult opened = hp::PreferenceStore::Open(file);
        int written = 0;
        opened.store.onWrite = [&](std::string_view, int) {
            if (++written != stopAfter) return;
            if (write(ready[1], "k", 1) != 1) _exit(1);
            for (;;) pause();  // killed here, between two writes
        };
        keep(opened.store);
        const char count = static_cast<char>('0' + written);
        if (write(ready[1], &count, 1) != 1) _exit(1);
        for (;;) pause();
    }
    close(ready[1]);
    char byte = 0;
    const bool got = read(ready[0], &byte, 1) == 1;
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    close(ready[0]);
    if (!got) return -1;
    return byte == 'k' ? 0 : byte - '0';
}
