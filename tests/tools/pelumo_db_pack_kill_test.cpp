// pelumo-db pack killed at random moments, as kill -9 or a power cut would end it: the
// table afterwards is the old one, deleted records and all, or the packed one, never a mix,
// and check and a later pack agree with it.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <random>
#include <thread>

#include <fcntl.h>

#include "support/child_process.h"
#include "support/dbf_image.h"
#include "tools/pelumo_db_process.h"

namespace {

using testsupport::RunPelumoDb;

constexpr int kRecords = 200000;
constexpr int kKills = 8;

// The table as written and what a completed pack makes of it (apart from the date of the
// last change, which the pack sets to today).
struct PackFixture {
    std::vector<unsigned char> old;
    std::vector<unsigned char> packed;
};

// About a third of the records deleted, spread over the whole table; each record names its
// number, so that a record out of its place shows.
PackFixture MakeFixture()
{
    const std::vector<testsupport::ImageField> fields = {{"NR", 'N', 7, 0}, {"TEXT", 'C', 20, 0}};
    std::mt19937 random(20261212);
    std::bernoulli_distribution deleted(1.0 / 3);
    std::vector<std::string> all;
    std::vector<std::string> live;
    char number[16];
    for (int n = 1; n <= kRecords; ++n) {
        std::snprintf(number, sizeof number, "%7d", n);
        const std::vector<std::string> texts = {number, "Satz " + std::string(number + 1)};
        const bool gone = deleted(random);
        all.push_back(testsupport::ImageRecord(fields, gone, texts));
        if (!gone)
            live.push_back(testsupport::ImageRecord(fields, false, texts));
    }
    return {testsupport::DbfImage(fields, all), testsupport::DbfImage(fields, live)};
}

bool IsPacked(const std::vector<unsigned char>& bytes, const PackFixture& fixture)
{
    constexpr std::size_t kAfterDate = 4;
    return bytes.size() == fixture.packed.size() && bytes[0] == fixture.packed[0] &&
           std::equal(bytes.begin() + kAfterDate, bytes.end(), fixture.packed.begin() + kAfterDate);
}

std::string Describe(const std::vector<unsigned char>& bytes)
{
    if (bytes.size() < 8)
        return std::to_string(bytes.size()) + " bytes";
    const unsigned count = bytes[4] | bytes[5] << 8 | bytes[6] << 16 | static_cast<unsigned>(bytes[7]) << 24;
    return std::to_string(bytes.size()) + " bytes, header count " + std::to_string(count);
}

pid_t StartPack(const std::string& table)
{
    return testsupport::StartChildProcess([&table] {
        const int quiet = ::open("/dev/null", O_WRONLY);
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
        setenv("LC_ALL", "de_DE.UTF-8", 1);
        std::string program = PELUMO_DB_EXE;
        std::string command = "pack";
        std::string file = table;
        char* argv[] = {program.data(), command.data(), file.data(), nullptr};
        execv(argv[0], argv);
        return 127;
    });
}

class PelumoDbPackKill : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fixture = new PackFixture(MakeFixture()); }
    static void TearDownTestSuite()
    {
        delete fixture;
        fixture = nullptr;
    }

    static PackFixture* fixture;
    testsupport::TempDir dir;
    std::string table = dir.file("zaehler.dbf");
};

PackFixture* PelumoDbPackKill::fixture = nullptr;

TEST_F(PelumoDbPackKill, KilledPackLeavesTheOldTableOrThePackedOne)
{
    testsupport::WriteBytes(table, fixture->old);
    const auto started = std::chrono::steady_clock::now();
    ASSERT_EQ(testsupport::WaitForChildProcess(StartPack(table)), 0);
    const auto packTime = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - started);
    ASSERT_TRUE(IsPacked(testsupport::ReadBytes(table), *fixture)) << Describe(testsupport::ReadBytes(table));

    const unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed) + ", pack time " + std::to_string(packTime.count()) + " µs");
    std::mt19937 random(seed);
    std::uniform_int_distribution<long long> delay(0, packTime.count());
    for (int round = 1; round <= kKills; ++round) {
        const long long killAfter = delay(random);
        SCOPED_TRACE("round " + std::to_string(round) + ", killed after " + std::to_string(killAfter) + " µs");
        testsupport::WriteBytes(table, fixture->old);
        const pid_t child = StartPack(table);
        std::this_thread::sleep_for(std::chrono::microseconds(killAfter));
        testsupport::KillChildProcess(child);

        const auto bytes = testsupport::ReadBytes(table);
        EXPECT_TRUE(bytes == fixture->old || IsPacked(bytes, *fixture)) << Describe(bytes);
        const auto check = RunPelumoDb({"check", table});
        EXPECT_EQ(check.out, "ok\n") << check.err;
        // A new file the killed pack left beside the table does no harm to the next one.
        const auto again = RunPelumoDb({"pack", table});
        EXPECT_EQ(again.exitCode, 0) << again.err;
        EXPECT_TRUE(IsPacked(testsupport::ReadBytes(table), *fixture)) << Describe(testsupport::ReadBytes(table));
        EXPECT_FALSE(std::filesystem::exists(table + ".packing"));
    }
}

} // namespace
