/*
 * Checks OsFile and the file helpers next to it against a four-byte file that is written again
 * before each test. Opens and creates take a share mode, and a second open is checked both from a
 * child process, whose exit code carries the result, and from this process. Byte-range locks,
 * short reads and writes, a simulated full disk, truncation and moving an open file are covered,
 * as well as removing, replacing and naming files and finding free space. Results are ErrorCode
 * values where 0 means success; the tests pin 2 for a missing file, 32 for an open refused by
 * another holder and 33 for a range that is already locked.
 */
#include "xbase/base/os_file.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "support/child_process.h"
#include "support/temp_dir.h"

using namespace xbase;
using testsupport::ReadBytes;
using testsupport::TempDir;
using testsupport::WriteBytes;

namespace {

// Before each test the file holds exactly "abcd"; several tests check sizes and bytes against
// that.
class OsFileTest : public ::testing::Test {
protected:
    void SetUp() override { WriteBytes(path, {'a', 'b', 'c', 'd'}); }
    // FailWritesAfter is a free function, not tied to one OsFile, so the simulated failure is
    // cleared here to keep it out of later tests.
    void TearDown() override { ClearWriteFailure(); }

    TempDir dir;
    // dir is declared before path and so is built first; path depends on it.
    std::string path = dir.file("table.dbf");
};

struct ShareCase {
    ShareMode holder;
    ShareMode second;
    ErrorCode expected;
};

const char* ModeName(ShareMode mode)
{
    return mode == ShareMode::Exclusive ? "Exclusive" : "Shared";
}

// Lets gtest print a case readably when a parameterised test fails.
void PrintTo(const ShareCase& c, std::ostream* os)
{
    *os << ModeName(c.holder) << " holder, " << ModeName(c.second) << " second open, expected code " << c.expected;
}

// Gives names such as "ExclusiveThenShared" for each pair.
std::string ShareCaseName(const ::testing::TestParamInfo<ShareCase>& info)
{
    return std::string(ModeName(info.param.holder)) + "Then" + ModeName(info.param.second);
}

class ShareModeTest : public OsFileTest, public ::testing::WithParamInterface<ShareCase> {};

TEST_P(ShareModeTest, SecondOpenInAnotherProcessObeysTheHolder)
{
    OsFile holder;
    ASSERT_EQ(holder.open(path, GetParam().holder), 0);
    // The open's code becomes the child's exit status. The expected codes 0 and 32 fit in the
    // eight bits a parent can read.
    const int code = testsupport::ExitCodeInChildProcess([&] {
        OsFile second;
        return static_cast<int>(second.open(path, GetParam().second));
    });
    EXPECT_EQ(code, GetParam().expected);
}

TEST_P(ShareModeTest, SecondOpenInThisProcessObeysTheHolder)
{
    OsFile holder;
    ASSERT_EQ(holder.open(path, GetParam().holder), 0);
    OsFile second;
    EXPECT_EQ(second.open(path, GetParam().second), GetParam().expected);
    // A refused open leaves the object closed, so isOpen must agree with the result.
    EXPECT_EQ(second.isOpen(), GetParam().expected == 0);
}

// Only two shared opens can coexist; any pair with an exclusive side is refused with 32.
INSTANTIATE_TEST_SUITE_P(AllPairs, ShareModeTest,
    ::testing::Values(ShareCase{ShareMode::Exclusive, ShareMode::Exclusive, 32},
                      ShareCase{ShareMode::Exclusive, ShareMode::Shared, 32},
                      ShareCase{ShareMode::Shared, ShareMode::Exclusive, 32},
                      ShareCase{ShareMode::Shared, ShareMode::Shared, 0}),
    ShareCaseName);

TEST_F(OsFileTest, ClosingTheExclusiveHolderLetsOthersIn)
{
    OsFile holder;
    ASSERT_EQ(holder.open(path, ShareMode::Exclusive), 0);
    ASSERT_EQ(holder.close(), 0);
    OsFile second;
    EXPECT_EQ(second.open(path, ShareMode::Exclusive), 0);
}

// A create from another process while the file is held is refused with 32, and the file keeps its
// four bytes rather than being emptied.
TEST_F(OsFileTest, CreateDoesNotTruncateAFileHeldByAnotherProcess)
{
    OsFile holder;
    ASSERT_EQ(holder.open(path, ShareMode::Shared), 0);
    const int code = testsupport::ExitCodeInChildProcess([&] {
        OsFile creator;
        return static_cast<int>(creator.create(path));
    });
    EXPECT_EQ(code, 32);
    EXPECT_EQ(ReadBytes(path).size(), 4u);
}

TEST_F(OsFileTest, CreateTruncatesAnExistingFile)
{
    OsFile file;
    ASSERT_EQ(file.create(path), 0);
    // Preset to a nonzero value so that a size call that writes nothing cannot pass by accident.
    std::uint64_t size = 99;
    ASSERT_EQ(file.size(&size), 0);
    EXPECT_EQ(size, 0u);
}

TEST_F(OsFileTest, OpeningAMissingFileReportsFileNotFound)
{
    OsFile file;
    EXPECT_EQ(file.open(dir.file("missing.dbf"), ShareMode::Shared), 2);
    EXPECT_FALSE(file.isOpen());
}

TEST_F(OsFileTest, RangeLocksExcludeOtherProcessesUntilReleased)
{
    OsFile holder;
    ASSERT_EQ(holder.open(path, ShareMode::Shared), 0);
    // The locked byte lies about a billion bytes past the end of the four-byte file, so locks are
    // not limited to existing data.
    ASSERT_EQ(holder.lockRange(1000000000ULL + 5, 1), 0);
    // Each call starts its own child. 99 marks a failed open so it cannot be mistaken for a lock
    // result.
    const auto lockInChild = [&](std::uint64_t offset) {
        return testsupport::ExitCodeInChildProcess([&] {
            OsFile other;
            if (other.open(path, ShareMode::Shared) != 0)
                return 99;
            return static_cast<int>(other.lockRange(offset, 1));
        });
    };
    EXPECT_EQ(lockInChild(1000000000ULL + 5), 33);
    // Only the locked byte is refused; the next one, offset + 6, is free.
    EXPECT_EQ(lockInChild(1000000000ULL + 6), 0);
    ASSERT_EQ(holder.unlockRange(1000000000ULL + 5, 1), 0);
    EXPECT_EQ(lockInChild(1000000000ULL + 5), 0);
}

TEST_F(OsFileTest, RangeLocksExcludeASecondOpenInThisProcess)
{
    OsFile first;
    OsFile second;
    ASSERT_EQ(first.open(path, ShareMode::Shared), 0);
    ASSERT_EQ(second.open(path, ShareMode::Shared), 0);
    ASSERT_EQ(first.lockRange(0, 100), 0);
    // A lock held through one open also refuses a second open of the same file in this process,
    // not only other processes.
    EXPECT_EQ(second.lockRange(50, 1), 33);
    // Closing one open must not drop the locks of the other.
    OsFile third;
    ASSERT_EQ(third.open(path, ShareMode::Shared), 0);
    ASSERT_EQ(third.close(), 0);
    EXPECT_EQ(second.lockRange(50, 1), 33);
}

TEST_F(OsFileTest, ReadPastTheEndIsShortWithoutError)
{
    OsFile file;
    ASSERT_EQ(file.open(path, ShareMode::Shared), 0);
    char buffer[8] = {};
    // Preset to 99 so the test sees that done is overwritten. Reading 8 bytes at offset 2 yields
    // "cd", and reading at 10 yields nothing; both return 0.
    std::size_t done = 99;
    EXPECT_EQ(file.readAt(2, buffer, sizeof buffer, &done), 0);
    EXPECT_EQ(done, 2u);
    EXPECT_EQ(std::string(buffer, 2), "cd");
    EXPECT_EQ(file.readAt(10, buffer, sizeof buffer, &done), 0);
    EXPECT_EQ(done, 0u);
}

TEST_F(OsFileTest, WriteAtExtendsTheFile)
{
    OsFile file;
    ASSERT_EQ(file.open(path, ShareMode::Exclusive), 0);
    std::size_t done = 0;
    // Writing at 6 in a four-byte file leaves bytes 4 and 5 as zeros, as the expected contents
    // show.
    ASSERT_EQ(file.writeAt(6, "xy", 2, &done), 0);
    EXPECT_EQ(done, 2u);
    ASSERT_EQ(file.close(), 0);
    EXPECT_EQ(ReadBytes(path), (std::vector<unsigned char>{'a', 'b', 'c', 'd', 0, 0, 'x', 'y'}));
}

TEST_F(OsFileTest, SimulatedFullDiskCutsAWriteShort)
{
    OsFile file;
    ASSERT_EQ(file.open(path, ShareMode::Exclusive), 0);
    // Trace with a budget of 3 bytes. "12" uses 2 of them, "345" gets only 1 byte written and the
    // ENOSPC code, and "6" gets 0 bytes and an error. After clearing, "6" lands at offset 3,
    // giving "1236".
    FailWritesAfter(3);
    std::size_t done = 0;
    EXPECT_EQ(file.writeAt(0, "12", 2, &done), 0);
    EXPECT_EQ(file.writeAt(2, "345", 3, &done), DosErrorFromErrno(ENOSPC));
    EXPECT_EQ(done, 1u);
    EXPECT_NE(file.writeAt(3, "6", 1, &done), 0);
    EXPECT_EQ(done, 0u);
    ClearWriteFailure();
    EXPECT_EQ(file.writeAt(3, "6", 1, &done), 0);
    ASSERT_EQ(file.close(), 0);
    EXPECT_EQ(ReadBytes(path), (std::vector<unsigned char>{'1', '2', '3', '6'}));
}

TEST_F(OsFileTest, TruncateShortensTheFile)
{
    OsFile file;
    ASSERT_EQ(file.open(path, ShareMode::Exclusive), 0);
    ASSERT_EQ(file.truncate(1), 0);
    ASSERT_EQ(file.close(), 0);
    EXPECT_EQ(ReadBytes(path), (std::vector<unsigned char>{'a'}));
}

TEST_F(OsFileTest, MovingAnOpenFileKeepsItOpenOnce)
{
    OsFile first;
    ASSERT_EQ(first.open(path, ShareMode::Exclusive), 0);
    // The moved-from object is closed, and the exclusive hold goes with the move, so a shared open
    // elsewhere is still refused with 32.
    OsFile moved(std::move(first));
    EXPECT_FALSE(first.isOpen());
    EXPECT_TRUE(moved.isOpen());
    OsFile other;
    EXPECT_EQ(other.open(path, ShareMode::Shared), 32);
}

TEST_F(OsFileTest, RemoveFileAndFileExists)
{
    EXPECT_TRUE(FileExists(path));
    // A directory does not count as an existing file.
    EXPECT_FALSE(FileExists(dir.path().string()));
    EXPECT_EQ(RemoveFile(path), 0);
    EXPECT_FALSE(FileExists(path));
    // Removing a name that is already gone returns 2.
    EXPECT_EQ(RemoveFile(path), 2);
}

// The replacing file's holder keeps the name: whoever opens it afterwards meets the hold,
// in either mode, until the holder lets go.
TEST_F(OsFileTest, ReplaceFilePutsTheNewFileUnderTheNameStillHeld)
{
    const std::string side = dir.file("table.dbf.new");
    OsFile replacement;
    ASSERT_EQ(replacement.create(side), 0);
    std::size_t done = 0;
    ASSERT_EQ(replacement.writeAt(0, "xy", 2, &done), 0);
    // replacement is still open from create, and create's hold refuses both shared and exclusive
    // opens. After the rename that hold applies to the target name until close.
    ASSERT_EQ(ReplaceFile(side, path), 0);
    EXPECT_FALSE(FileExists(side));
    EXPECT_EQ(ReadBytes(path), (std::vector<unsigned char>{'x', 'y'}));
    for (const ShareMode mode : {ShareMode::Shared, ShareMode::Exclusive}) {
        const int code = testsupport::ExitCodeInChildProcess([&] {
            OsFile other;
            return static_cast<int>(other.open(path, mode));
        });
        EXPECT_EQ(code, 32) << ModeName(mode);
    }
    ASSERT_EQ(replacement.close(), 0);
    OsFile other;
    EXPECT_EQ(other.open(path, ShareMode::Exclusive), 0);
}

TEST_F(OsFileTest, ReplaceFileKeepsThePermissionsOfTheReplacedFile)
{
    // The target is given owner read and write plus group read. The side file gets all
    // permissions, yet after the replace the target's set must be unchanged.
    std::filesystem::permissions(path, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                           std::filesystem::perms::group_read);
    const std::string side = dir.file("table.dbf.new");
    WriteBytes(side, {'x'});
    std::filesystem::permissions(side, std::filesystem::perms::all);
    ASSERT_EQ(ReplaceFile(side, path), 0);
    EXPECT_EQ(std::filesystem::status(path).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read);
}

TEST_F(OsFileTest, ReplaceFileFromAMissingFileLeavesTheTarget)
{
    // A missing source returns 2 and leaves the target's bytes as they were.
    EXPECT_EQ(ReplaceFile(dir.file("missing.new"), path), 2);
    EXPECT_EQ(ReadBytes(path), (std::vector<unsigned char>{'a', 'b', 'c', 'd'}));
}

TEST_F(OsFileTest, FreeDiskSpaceIsKnownForAFileAndForANewName)
{
    EXPECT_GT(FreeDiskSpace(path), 0u);
    // The name need not exist; space is still reported for it.
    EXPECT_GT(FreeDiskSpace(dir.file("not-yet-there.dbf")), 0u);
}

TEST_F(OsFileTest, TempFileNamesAreUniqueAndReserved)
{
    // Two calls with the same directory and prefix must differ. Each name must lie directly in the
    // directory, start with the prefix, and already exist as a file.
    const std::string first = TempFileName(dir.path().string(), "pack");
    const std::string second = TempFileName(dir.path().string(), "pack");
    EXPECT_NE(first, second);
    EXPECT_EQ(DirName(first), dir.path().string());
    EXPECT_EQ(BaseName(first).rfind("pack", 0), 0u);
    EXPECT_TRUE(FileExists(first));
}

struct NameCase {
    std::string path;
    std::string withExtension;
    std::string base;
    std::string directory;
};

void PrintTo(const NameCase& c, std::ostream* os)
{
    *os << '"' << c.path << '"';
}

// The path with every character a test name cannot hold turned into '_'.
std::string NameCaseName(const ::testing::TestParamInfo<NameCase>& info)
{
    // For example "/data/v1.2/haus" becomes "_data_v1_2_haus".
    std::string name = info.param.path;
    for (char& c : name)
        if (std::isalnum(static_cast<unsigned char>(c)) == 0)
            c = '_';
    return name;
}

class FileNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(FileNameTest, SplitsAndExtendsNames)
{
    // The extension is added only when the last path part has none; the dot in the directory
    // "v1.2" does not count. A name without a directory gives an empty DirName.
    EXPECT_EQ(AddDefaultExtension(GetParam().path, "DBF"), GetParam().withExtension);
    EXPECT_EQ(BaseName(GetParam().path), GetParam().base);
    EXPECT_EQ(DirName(GetParam().path), GetParam().directory);
}

INSTANTIATE_TEST_SUITE_P(Names, FileNameTest,
    ::testing::Values(NameCase{"konto", "konto.DBF", "konto", ""},
                      NameCase{"konto.dbf", "konto.dbf", "konto.dbf", ""},
                      NameCase{"/data/Strom/haus", "/data/Strom/haus.DBF", "haus", "/data/Strom"},
                      NameCase{"/data/v1.2/haus", "/data/v1.2/haus.DBF", "haus", "/data/v1.2"},
                      NameCase{"Strom/haus.ndx", "Strom/haus.ndx", "haus.ndx", "Strom"}),
    NameCaseName);

} // namespace
