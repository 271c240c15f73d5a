// An index build replaces the old index only when the new one is complete on disk: a build
// that fails or is killed leaves the old index (or none) and no work files behind.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>
#include <set>
#include <thread>

#include "support/child_process.h"
#include "support/dbf_image.h"
#include "support/engine_state_guard.h"
#include "support/temp_dir.h"
#include "xbase/base/errors.h"
#include "xbase/expr/expr.h"
#include "xbase/ndx/check.h"
#include "xbase/ndx/ndx.h"
#include "xbase/ndx/sort.h"
#include "xbase/table/table.h"

using namespace xbase;

namespace {

std::set<std::string> FilesIn(const testsupport::TempDir& dir)
{
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
        names.insert(entry.path().filename().string());
    return names;
}

// A table of the given number of records, written as bytes: NAME from the record number,
// NUM a permutation of the record numbers, so that both orders differ from the file's.
void WriteTable(const std::string& path, int records)
{
    const std::vector<testsupport::ImageField> fields = {{"NAME", 'C', 8, 0}, {"NUM", 'N', 7, 0}};
    std::vector<std::string> rows;
    rows.reserve(static_cast<std::size_t>(records));
    char name[16];
    char num[16];
    for (int n = 1; n <= records; ++n) {
        std::snprintf(name, sizeof name, "k%07lld", (n * 7919LL) % 1000003);
        std::snprintf(num, sizeof num, "%7lld", (n * 104729LL) % records);
        rows.push_back(testsupport::ImageRecord(fields, false, {name, num}));
    }
    testsupport::WriteBytes(path, testsupport::DbfImage(fields, rows));
}

class NdxBuildSafety : public testsupport::EngineTest {
protected:
    void SetUp() override
    {
        InstallParser();
        InstallNdx();
        table = dir.file("zaehler.dbf");
        index = dir.file("zaehler.ndx");
    }

    // The problems check finds with the index against the table, opened for the check only.
    std::vector<std::string> CheckedProblems()
    {
        EXPECT_TRUE(USE(table + " EXCLUSIVE"));
        std::vector<std::string> problems = CheckIndex(index);
        USE("");
        return problems;
    }

    std::string StoredExpression()
    {
        IndexInformation info;
        EXPECT_TRUE(IndexInfo(index, info)) << LastErrorContext();
        return info.expression;
    }

    testsupport::TempDir dir;
    std::string table;
    std::string index;
};

} // namespace

// A build that fails halfway, through its key or the disk, leaves the old index byte for
// byte (or no index where there was none) and nothing else in the directory.
TEST_F(NdxBuildSafety, AFailedBuildLeavesTheOldIndexAndNoWorkFiles)
{
    WriteTable(table, 3000);
    const struct {
        const char* what;
        const char* expression;
        std::function<void()> prepare;
    } cases[] = {
        {"key divides by zero", "100/NUM", [] {}},
        {"key is no number", "(NUM-1)^0.5", [] {}},
        {"disk full", "NUM", [] { FailWritesAfter(4 * 512); }},
    };
    for (const bool oldIndex : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (oldIndex ? ", old index" : ", no index"));
            ASSERT_TRUE(USE(table + " EXCLUSIVE"));
            std::filesystem::remove(index);
            if (oldIndex) {
                ASSERT_TRUE(MakeIndex(index, "NAME"));
            }
            const std::set<std::string> before = FilesIn(dir);
            const auto oldBytes = testsupport::ReadBytes(index);
            SetSortMemoryBudget(16 * 1024);   // runs on disk, which must go as well
            c.prepare();
            ClearLastError();
            EXPECT_FALSE(MakeIndex(index, c.expression));
            EXPECT_NE(LastErrorCode(), 0);
            ClearWriteFailure();
            EXPECT_EQ(FilesIn(dir), before);
            EXPECT_EQ(testsupport::ReadBytes(index), oldBytes);
            USE("");
        }
    }
    // Where the error ends the program, the work files are gone before it ends.
    const std::set<std::string> before = FilesIn(dir);
    const int code = testsupport::ExitCodeInChildProcess([this] {
        SetSortMemoryBudget(16 * 1024);
        if (!USE(table + " EXCLUSIVE"))
            return 99;
        SetErrorRaising(true);
        return MakeIndex(index, "100/NUM") ? 0 : 98;
    });
    EXPECT_EQ(code, ExitStatusFor(errc::kDivisionByZero));
    EXPECT_EQ(FilesIn(dir), before);
}

// After a rebuild the work area maintains the new file, not the one it replaced.
TEST_F(NdxBuildSafety, AnOpenIndexIsKeptOnTheRebuiltFile)
{
    WriteTable(table, 500);
    const struct {
        const char* what;
        std::function<bool()> rebuild;
    } cases[] = {
        {"reindex", [] { return Reindex(); }},
        {"pack", [] { return GO(7) && DeleteRec() && Pack(); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(USE(table + " EXCLUSIVE"));
        ASSERT_TRUE(Index_On("NUM", index));
        ASSERT_TRUE(c.rebuild()) << LastErrorContext();
        ClearRecord();
        SetFieldNumber(2, -5);
        ASSERT_TRUE(Append());
        ASSERT_TRUE(GO(3));
        SetFieldNumber(2, 1e6);
        ASSERT_TRUE(Replace());
        CloseIndexes();
        EXPECT_EQ(CheckIndex(index), std::vector<std::string>{});
        USE("");
    }
}

// A child builds a new index over 200,000 records and is killed at random moments: each
// time the file holds the old index or the complete new one, and check agrees. The next
// complete build removes whatever the killed builds left in the directory.
TEST_F(NdxBuildSafety, AKilledBuildLeavesTheOldIndexOrTheNewOne)
{
    WriteTable(table, 200000);
    ASSERT_TRUE(USE(table + " EXCLUSIVE"));
    ASSERT_TRUE(MakeIndex(index, "NAME"));
    USE("");
    const std::set<std::string> tableAndIndex = FilesIn(dir);
    auto build = [this](const char* expression) {
        return testsupport::StartChildProcess([this, expression] {
            SetSortMemoryBudget(256 * 1024);
            return USE(table + " EXCLUSIVE") && MakeIndex(index, expression) ? 0 : 1;
        });
    };
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(testsupport::WaitForChildProcess(build("NUM")), 0);
    const auto fullBuild = std::chrono::steady_clock::now() - started;
    ASSERT_EQ(StoredExpression(), "NUM");

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    constexpr int kKills = 5;
    int leftBehind = 0;
    for (int k = 0; k < kKills; ++k) {
        const std::string old = StoredExpression();
        const char* next = old == "NUM" ? "NAME" : "NUM";
        // One moment in each fifth of the build's time, so that every phase is met.
        std::uniform_real_distribution<double> within(k / double(kKills), (k + 1) / double(kKills));
        const auto wait = std::chrono::duration_cast<std::chrono::microseconds>(fullBuild * within(random));
        const pid_t child = build(next);
        std::this_thread::sleep_for(wait);
        testsupport::KillChildProcess(child);
        SCOPED_TRACE("killed after " + std::to_string(wait.count()) + " us");
        const std::string now = StoredExpression();
        EXPECT_TRUE(now == old || now == next) << now;
        EXPECT_EQ(CheckedProblems(), std::vector<std::string>{});
        leftBehind += FilesIn(dir) != tableAndIndex;
    }
    ASSERT_EQ(testsupport::WaitForChildProcess(build("NUM")), 0);
    EXPECT_EQ(StoredExpression(), "NUM");
    EXPECT_EQ(FilesIn(dir), tableAndIndex);
    EXPECT_EQ(CheckedProblems(), std::vector<std::string>{});
    std::printf("%d of %d killed builds left work files behind\n", leftBehind, kKills);
}
