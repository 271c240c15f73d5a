// POSIX side of the process temporary files, beside the engine's file door.

#include "xbase/base/process_temp_files.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace xbase {

namespace {

std::atomic<unsigned> g_serial{0};

std::filesystem::path DirectoryPath(const std::string& directory)
{
    return directory.empty() ? std::filesystem::path(".") : std::filesystem::path(directory);
}

// A process that exists but belongs to someone else is running all the same.
bool ProcessRuns(pid_t pid)
{
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// The process number in a name made by ProcessTempFileName with prefix, 0 for other names.
pid_t ProcessOfName(const std::string& name, const std::string& prefix)
{
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return 0;
    const char* first = name.data() + prefix.size();
    const char* last = name.data() + name.size();
    pid_t pid = 0;
    const auto [end, ec] = std::from_chars(first, last, pid);
    if (ec != std::errc() || end == first || end == last || *end != '-' || pid <= 0)
        return 0;
    return pid;
}

} // namespace

std::string ProcessTempFileName(const std::string& directory, const std::string& prefix)
{
    const std::string stem = prefix + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const std::string path = (DirectoryPath(directory) / (stem + std::to_string(g_serial++))).string();
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0) {
            ::close(fd);
            return path;
        }
        if (errno != EEXIST)
            return {};
    }
    return {};
}

void RemoveTempFilesOfEndedProcesses(const std::string& directory, const std::string& prefix)
{
    // Cleaning up is a courtesy: a directory that cannot be read is left as it is.
    std::error_code ec;
    for (std::filesystem::directory_iterator it(DirectoryPath(directory), ec), end; !ec && it != end; it.increment(ec)) {
        const pid_t pid = ProcessOfName(it->path().filename().string(), prefix);
        if (pid != 0 && !ProcessRuns(pid)) {
            std::error_code ignored;
            std::filesystem::remove(it->path(), ignored);
        }
    }
}

} // namespace xbase
