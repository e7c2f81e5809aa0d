// Ending a test's child process by its process id.
#pragma once

#include <csignal>
#include <sys/types.h>
#include <sys/wait.h>

namespace kovtest {

/// Sends SIGKILL to pid (when it is one), reaps it and sets pid to -1, as a crash ends a peer.
inline void killAndReap(pid_t& pid) {
    if (pid <= 0)
        return;
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);
    pid = -1;
}

} // namespace kovtest
