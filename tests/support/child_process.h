#pragma once
// Runs a piece of a test in a child process, for what only another process can see
// (file holds and locks, a process killed halfway): the child's exit status is its verdict.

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

} // namespace testsupport
