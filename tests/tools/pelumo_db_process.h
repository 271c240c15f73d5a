#pragma once
// Runs the real pelumo-db executable and captures what it writes and how it ends.
// Standard output and error go to files in a temporary directory, so that neither pipe
// can fill up and block the child.

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "support/temp_dir.h"

namespace testsupport {

struct ProcessResult {
    int exitCode = -1;
    std::string out;
    std::string err;
};

struct ProcessEnv {
    std::vector<std::pair<std::string, std::string>> set;
};

inline std::string ReadText(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The child runs with a German language unless the test says otherwise, so that no test
// depends on the machine's locale.
inline ProcessResult RunPelumoDb(const std::vector<std::string>& args, const ProcessEnv& env = {})
{
    TempDir capture;
    const std::string outFile = capture.file("out");
    const std::string errFile = capture.file("err");
    std::vector<std::string> argv = {PELUMO_DB_EXE};
    argv.insert(argv.end(), args.begin(), args.end());
    std::vector<char*> cargv;
    for (auto& a : argv)
        cargv.push_back(a.data());
    cargv.push_back(nullptr);

    const pid_t pid = fork();
    if (pid == 0) {
        if (!freopen(outFile.c_str(), "wb", stdout) || !freopen(errFile.c_str(), "wb", stderr))
            _exit(127);
        unsetenv("LANG");
        unsetenv("LC_TIME");
        setenv("LC_ALL", "de_DE.UTF-8", 1);
        for (const auto& [name, value] : env.set)
            setenv(name.c_str(), value.c_str(), 1);
        execv(cargv[0], cargv.data());
        _exit(127);
    }
    ProcessResult result;
    int status = 0;
    if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status))
        result.exitCode = WEXITSTATUS(status);
    result.out = ReadText(outFile);
    result.err = ReadText(errFile);
    return result;
}

} // namespace testsupport
