// POSIX side of the process temporary files, beside the engine's file door.

#include "xbase/base/process_temp_files.h"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <string_view>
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

// Process numbers only tell about processes of this computer; work files of a build on
// another computer sharing the directory carry its name and are left alone.
const std::string& ThisHost()
{
    static const std::string host = [] {
        char name[256] = {};
        if (::gethostname(name, sizeof name - 1) != 0)
            return std::string();
        return std::string(name);
    }();
    return host;
}

// Reads a positive decimal number at first; the end of the digits, or nullptr for none.
const char* ReadNumber(const char* first, const char* last, long long& value)
{
    const auto [end, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && end != first && value >= 0 ? end : nullptr;
}

// The process number in a name made on this computer by ProcessTempFileName with prefix,
// 0 for every other name.
pid_t ProcessOfName(const std::string& name, const std::string& prefix)
{
    if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0)
        return 0;
    const char* last = name.data() + name.size();
    long long pid = 0;
    long long serial = 0;
    const char* p = ReadNumber(name.data() + prefix.size(), last, pid);
    if (p == nullptr || p == last || *p != '-' || pid <= 0)
        return 0;
    p = ReadNumber(p + 1, last, serial);
    if (p == nullptr || p == last || *p != '.' || std::string_view(p + 1, static_cast<std::size_t>(last - p - 1)) != ThisHost())
        return 0;
    return static_cast<pid_t>(pid);
}

} // namespace

std::string ProcessTempFileName(const std::string& directory, const std::string& prefix)
{
    const std::string stem = prefix + std::to_string(::getpid()) + "-";
    for (int attempt = 0; attempt < 1000; ++attempt) {
        const std::string name = stem + std::to_string(g_serial++) + "." + ThisHost();
        const std::string path = (DirectoryPath(directory) / name).string();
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
