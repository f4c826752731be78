#pragma once
// What a signal leaves behind: a run's step in a child process with the
// run's signal handlers installed, ended by a signal the step raises (or
// the test hook raises for it) at the moment under test.

#include <csignal>
#include <functional>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/signals.h"

// Runs `step` in a forked child whose SIGINT, SIGHUP and SIGTERM start from
// their defaults and then take the run's handlers; the child exits with the
// step's return value when no signal ends it. The child's wait status, or
// -1 where the child could not be made or waited for.
inline int Run_In_Signalled_Child(const std::function<int()>& step) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        for (const int s : {SIGINT, SIGHUP, SIGTERM}) std::signal(s, SIG_DFL);
        Install_Run_Signal_Handlers();
        ::_exit(step());
    }
    int status = 0;
    return ::waitpid(child, &status, 0) == child ? status : -1;
}

// Whether the wait status says the child was ended by the signal.
inline bool Ended_By_Signal(int status, int sig) {
    return status != -1 && WIFSIGNALED(status) && WTERMSIG(status) == sig;
}
