#pragma once
// Runs a piece of a test in a child process, for what only another process can see
// (file holds and locks): the child's exit status is its verdict.

#include <functional>

#include <sys/wait.h>
#include <unistd.h>

namespace testsupport {

// The code action returned in the child, or -1 when the child did not exit normally.
inline int ExitCodeInChildProcess(const std::function<int()>& action)
{
    const pid_t child = fork();
    if (child == 0)
        _exit(action());
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace testsupport
