/*
 * Checks the per-process temporary files. ProcessTempFileName must create a new, empty file whose
 * name is the prefix, this process's number, a dash, a counter, a dot and the host name, with the
 * permissions 0666 minus the current umask; it returns "" when the directory is missing.
 * RemoveTempFilesOfEndedProcesses must delete only names that match this exact pattern for this
 * host and belong to a process that has ended, leaving every other name in place.
 */
#include "xbase/base/process_temp_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>

#include "support/child_process.h"
#include "support/temp_dir.h"

using namespace xbase;

namespace {

// The number of a process that has ended (and been waited for).
std::string EndedProcessNumber()
{
    // Waiting reaps the child, so its number then belongs to a process that has ended.
    const pid_t child = testsupport::StartChildProcess([] { return 0; });
    testsupport::WaitForChildProcess(child);
    return std::to_string(child);
}

std::string HostSuffix()
{
    // Reading at most size - 1 bytes into a zeroed buffer keeps a terminating zero even when the
    // name is truncated.
    char name[256] = {};
    ::gethostname(name, sizeof name - 1);
    return std::string(".") + name;
}

mode_t CurrentUmask()
{
    // The umask can only be read by setting it, so the old mask is put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mask;
}

} // namespace

TEST(ProcessTempFiles, NamesCarryPrefixAndProcessAndAreNewFilesWithUsualPermissions)
{
    testsupport::TempDir dir;
    const std::string first = ProcessTempFileName(dir.path().string(), ".work-");
    const std::string second = ProcessTempFileName(dir.path().string(), ".work-");
    ASSERT_FALSE(first.empty());
    EXPECT_NE(first, second);
    const std::string stem = ".work-" + std::to_string(::getpid()) + "-";
    for (const std::string& path : {first, second}) {
        const std::string name = std::filesystem::path(path).filename().string();
        EXPECT_EQ(name.rfind(stem, 0), 0u) << path;
        EXPECT_EQ(name.substr(name.size() - HostSuffix().size()), HostSuffix()) << path;
        EXPECT_EQ(std::filesystem::file_size(path), 0u) << path;
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0666 & ~CurrentUmask()) << path;
    }
    // "fehlt" is never created, so the directory is missing and the result is an empty string.
    EXPECT_EQ(ProcessTempFileName(dir.file("fehlt"), ".work-"), "");
}

TEST(ProcessTempFiles, OnlyFilesOfEndedProcessesWithThePrefixAreRemoved)
{
    testsupport::TempDir dir;
    const std::string ended = EndedProcessNumber();
    const std::string running = std::to_string(::getpid());
    const std::string here = HostSuffix();
    const struct {
        std::string name;
        bool removed;
    } cases[] = {
        {".work-" + ended + "-0" + here, true},
        {".work-" + ended + "-17" + here, true},
        {".work-" + running + "-0" + here, false},
        {".work-1-0" + here, false},           // the first process runs as long as the system
        {".work-" + ended + "-0" + here + "x", false},   // another computer's
        {".work-" + ended + "-0", false},
        {".other-" + ended + "-0" + here, false},
        {"x.work-" + ended + "-0" + here, false},
        {".work-" + ended + here, false},
        {".work-" + ended + "x-0" + here, false},
        {".work--" + ended + "-0" + here, false},
        {"zaehler.ndx", false},
    };
    // Every name is created with one byte, so a file that is kept must still exist afterwards.
    for (const auto& c : cases)
        testsupport::WriteBytes(dir.file(c.name), {'x'});
    RemoveTempFilesOfEndedProcesses(dir.path().string(), ".work-");
    for (const auto& c : cases)
        EXPECT_EQ(std::filesystem::exists(dir.file(c.name)), !c.removed) << c.name;
}
