#pragma once
// Runs a piece of a test in a child process, for what only another process can see
// (file holds and locks, a process killed halfway or right after a step returned).

#include <csignal>
#include <functional>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

// Starts action in a child process that ends with the code action returns; the caller
// ends it with KillChildProcess or waits for it with WaitForChildProcess.
inline pid_t StartChildProcess(const std::function<int()>& action)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(action());
    return child;
}

// The child's exit code, or -1 when it did not exit normally.
inline int WaitForChildProcess(pid_t child)
{
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The code action returned in the child, or -1 when the child did not exit normally.
inline int ExitCodeInChildProcess(const std::function<int()>& action)
{
    return WaitForChildProcess(StartChildProcess(action));
}

// Kills the child as kill -9 or a power cut would, without a chance to clean up, and waits
// until it is gone, so that its process number no longer counts as running.
inline void KillChildProcess(pid_t child)
{
    kill(child, SIGKILL);
    WaitForChildProcess(child);
}

// Runs action in a child process that tells through a pipe when it returned and is killed
// at that very moment, before any destructor or close could complete its files. True when
// the child reported that action returned.
inline bool KilledRightAfter(const std::function<void()>& action)
{
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return false;
    const pid_t child = StartChildProcess([&] {
        close(pipeEnds[0]);
        action();
        const char returned = 1;
        if (write(pipeEnds[1], &returned, 1) == 1)
            for (;;)
                pause();
        return 1;
    });
    close(pipeEnds[1]);
    char returned = 0;
    const bool reported = read(pipeEnds[0], &returned, 1) == 1;
    KillChildProcess(child);
    close(pipeEnds[0]);
    return reported;
}

} // namespace testsupport
