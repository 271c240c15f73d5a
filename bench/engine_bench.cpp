// Engine figures over reading tables of 1,000, 100,000 and 1,000,000 records, each beside
// its physical floor measured in the same run (see scripts/bench for the ratios).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include "bookkeeping/core/index_upkeep.h"
#include "bookkeeping/core/reading_schema.h"
#include "bookkeeping/core/recalc_file.h"
#include "bookkeeping/core/recalculation.h"
#include "ideal_search.h"
#include "reading_tables.h"
#include "xbase/expr/expr.h"
#include "xbase/ndx/ndx.h"
#include "xbase/table/table.h"
#include "xbase/component/tz_dbf.h"

namespace {

void Sizes(benchmark::internal::Benchmark* b)
{
    b->Arg(1000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
}

void OpenTable(const std::string& file)
{
    xbase::Select(1);
    xbase::USE(file + " EXCLUSIVE");
}

// --- sequential scan -----------------------------------------------------------------

void BM_PlainRead(benchmark::State& state)
{
    const std::string file = benchdata::ReadingTable(state.range(0));
    std::vector<char> buffer(1 << 16);
    std::uint64_t bytes = 0;
    for (auto _ : state) {
        std::ifstream in(file, std::ios::binary);
        unsigned sum = 0;
        while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
            const auto got = static_cast<std::size_t>(in.gcount());
            for (std::size_t i = 0; i < got; i += 64)
                sum += static_cast<unsigned char>(buffer[i]);
            bytes += got;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_PlainRead)->Apply(Sizes);

void BM_ScanDecode(benchmark::State& state)
{
    const std::string file = benchdata::ReadingTable(state.range(0));
    OpenTable(file);
    for (auto _ : state) {
        double sum = 0;
        for (xbase::GoTop(); !xbase::dEOF(); xbase::SKIP(1))
            sum += xbase::GetFieldNumber(3);
        benchmark::DoNotOptimize(sum);
    }
    xbase::CloseArea();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ScanDecode)->Apply(Sizes);

// --- changes -------------------------------------------------------------------------

void BM_Append(benchmark::State& state)
{
    const std::string file = benchdata::ScratchFile("append.dbf");
    for (auto _ : state)
        benchdata::AppendReadings(file, state.range(0));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Append)->Apply(Sizes);

void BM_ReplaceWithIndex(benchmark::State& state)
{
    const std::string table = benchdata::ReadingTable(state.range(0));
    const std::string index = benchdata::ReadingIndex(state.range(0));
    OpenTable(table);
    xbase::SetIndexTo(index, 1);
    std::mt19937 random(7);
    std::uniform_int_distribution<std::int32_t> record(1, static_cast<std::int32_t>(state.range(0)));
    const int number = xbase::FieldNo("ablesenr");
    constexpr int kReplaces = 2000;
    for (auto _ : state) {
        for (int i = 0; i < kReplaces; ++i) {
            xbase::GO(record(random));
            // Moves the key within its date, so the index entry really changes place.
            xbase::SetFieldNumber(number, static_cast<double>(record(random) % 9999 + 1));
            xbase::Replace();
        }
    }
    xbase::CloseArea();
    // The replaced keys were changed: the shared index no longer matches its table.
    std::remove(index.c_str());
    state.SetItemsProcessed(state.iterations() * kReplaces);
}
BENCHMARK(BM_ReplaceWithIndex)->Apply(Sizes);

// A reading table with every third record marked deleted, made once per size; Pack gets a
// fresh copy of it each time, copied outside the clock.
std::string TableWithDeletedThird(std::int64_t records)
{
    const std::string master = benchdata::ScratchFile("pack-" + std::to_string(records) + ".dbf");
    if (std::filesystem::exists(master))
        return master;
    const std::string work = master + ".making";
    std::filesystem::copy_file(benchdata::ReadingTable(records), work, std::filesystem::copy_options::overwrite_existing);
    OpenTable(work);
    for (std::int32_t n = 1; n <= static_cast<std::int32_t>(records); n += 3) {
        xbase::GO(n);
        xbase::DeleteRec();
    }
    xbase::CloseArea();
    std::filesystem::rename(work, master);
    return master;
}

void BM_Pack(benchmark::State& state)
{
    const std::string master = TableWithDeletedThird(state.range(0));
    const std::string file = benchdata::ScratchFile("pack.dbf");
    for (auto _ : state) {
        state.PauseTiming();
        std::filesystem::copy_file(master, file, std::filesystem::copy_options::overwrite_existing);
        state.ResumeTiming();
        OpenTable(file);
        xbase::Pack();
        xbase::CloseArea();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
// Most of a Pack is waiting for the disk to confirm the new file, which CPU time misses.
BENCHMARK(BM_Pack)->Apply(Sizes)->UseRealTime();

// --- index build ---------------------------------------------------------------------

std::vector<std::pair<std::string, std::int32_t>> KeyPairs(const std::string& table)
{
    OpenTable(table);
    xbase::CompiledExpr* key = xbase::AssignExpr(bookkeeping::kReadingIndexKey);
    std::vector<std::pair<std::string, std::int32_t>> pairs;
    pairs.reserve(static_cast<std::size_t>(xbase::RecCount()));
    for (std::int32_t n = 1; n <= xbase::RecCount(); ++n) {
        xbase::GO(n);
        pairs.emplace_back(xbase::EvaluateExpr(key).text, n);
    }
    xbase::DisposeExpr(key);
    xbase::CloseArea();
    return pairs;
}

void BM_SortKeyPairs(benchmark::State& state)
{
    const auto pairs = KeyPairs(benchdata::ReadingTable(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto copy = pairs;
        std::shuffle(copy.begin(), copy.end(), std::mt19937(1));
        state.ResumeTiming();
        std::sort(copy.begin(), copy.end());
        benchmark::DoNotOptimize(copy.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SortKeyPairs)->Apply(Sizes);

// Peak memory of one index build, measured in a child process that does nothing else.
long PeakKilobytesOfBuild(const std::string& table, const std::string& index)
{
    const pid_t child = ::fork();
    if (child == 0) {
        OpenTable(table);
        xbase::MakeIndex(index, bookkeeping::kReadingIndexKey);
        xbase::CloseArea();
        ::_exit(0);
    }
    int status = 0;
    rusage usage{};
    ::wait4(child, &status, 0, &usage);
    return usage.ru_maxrss;
}

void BM_MakeIndex(benchmark::State& state)
{
    const std::string table = benchdata::ReadingTable(state.range(0));
    const std::string index = benchdata::ScratchFile("build.ndx");
    OpenTable(table);
    for (auto _ : state)
        xbase::MakeIndex(index, bookkeeping::kReadingIndexKey);
    xbase::CloseArea();
    rusage before{};
    ::getrusage(RUSAGE_SELF, &before);
    state.counters["peak_MB_child"] = static_cast<double>(PeakKilobytesOfBuild(table, index)) / 1024.0;
    state.counters["parent_MB_at_fork"] = static_cast<double>(before.ru_maxrss) / 1024.0;
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MakeIndex)->Apply(Sizes);

// --- index navigation and search -----------------------------------------------------

void BM_IndexNavigation(benchmark::State& state)
{
    const std::string table = benchdata::ReadingTable(state.range(0));
    const std::string index = benchdata::ReadingIndex(state.range(0));
    OpenTable(table);
    xbase::SetIndexTo(index, 1);
    for (auto _ : state) {
        std::int64_t visited = 0;
        for (xbase::GoTop(); !xbase::dEOF(); xbase::SKIP(1))
            ++visited;
        benchmark::DoNotOptimize(visited);
    }
    xbase::CloseArea();
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_IndexNavigation)->Apply(Sizes);

// Search keys drawn at random from the table's own, outside the clock: fetching a key
// from a million scattered strings would otherwise grow with the table as if it were the
// search.
class RandomKeys {
public:
    explicit RandomKeys(const std::vector<std::pair<std::string, std::int32_t>>& pairs)
        : pairs_(pairs), pick_(0, pairs.size() - 1) {}

    const std::vector<std::string>& draw(benchmark::State& state)
    {
        state.PauseTiming();
        for (std::string& key : keys_)
            key = pairs_[pick_(random_)].first;
        state.ResumeTiming();
        return keys_;
    }

    static constexpr int kPerRound = 10000;

private:
    const std::vector<std::pair<std::string, std::int32_t>>& pairs_;
    std::mt19937 random_{3};
    std::uniform_int_distribution<std::size_t> pick_;
    std::vector<std::string> keys_ = std::vector<std::string>(kPerRound);
};

void BM_Find(benchmark::State& state)
{
    const std::string table = benchdata::ReadingTable(state.range(0));
    const auto pairs = KeyPairs(table);
    const std::string index = benchdata::ReadingIndex(state.range(0));
    OpenTable(table);
    xbase::SetIndexTo(index, 1);
    RandomKeys keys(pairs);
    for (auto _ : state) {
        int found = 0;
        for (const std::string& key : keys.draw(state))
            found += xbase::Find(key) ? 1 : 0;
        benchmark::DoNotOptimize(found);
    }
    xbase::CloseArea();
    state.SetItemsProcessed(state.iterations() * RandomKeys::kPerRound);
}
BENCHMARK(BM_Find)->Apply(Sizes);

std::vector<std::pair<std::string, std::int32_t>> SortedKeyPairs(const std::string& table)
{
    auto pairs = KeyPairs(table);
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

// What the machine's memory makes of an ordered search by itself: the ideal search over
// the keys held in memory, without the record. Its growth with the table is the caches'.
void BM_IdealSearch(benchmark::State& state)
{
    const auto pairs = SortedKeyPairs(benchdata::ReadingTable(state.range(0)));
    const benchdata::IdealSearch search(pairs);
    RandomKeys keys(pairs);
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (const std::string& key : keys.draw(state))
            sum += search.firstNotBelow(key);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * RandomKeys::kPerRound);
}
BENCHMARK(BM_IdealSearch)->Apply(Sizes);

// A table's records read straight from the file with one system call each, as the floor
// of any read of a record the engine makes.
class RecordFile {
public:
    explicit RecordFile(const std::string& file)
    {
        OpenTable(file);
        headerLength_ = xbase::CurrentArea().table.headerLength;
        record_.resize(xbase::CurrentArea().table.recordLength);
        xbase::CloseArea();
        fd_ = ::open(file.c_str(), O_RDONLY);
    }
    ~RecordFile() { ::close(fd_); }
    RecordFile(const RecordFile&) = delete;
    RecordFile& operator=(const RecordFile&) = delete;

    // Reads record n (first 1); the number of bytes that arrived.
    ssize_t read(std::uint64_t n)
    {
        return ::pread(fd_, record_.data(), record_.size(), static_cast<off_t>(headerLength_ + (n - 1) * record_.size()));
    }

private:
    int fd_ = -1;
    std::uint64_t headerLength_ = 0;
    std::vector<char> record_;
};

// The floor under Find: the ideal search, then the bytes of the record it names fetched
// from the system's file cache, as every hit must be read. No index can find a record for
// less, so Find is judged against this at each size.
void BM_SearchFloor(benchmark::State& state)
{
    const std::string file = benchdata::ReadingTable(state.range(0));
    const auto pairs = SortedKeyPairs(file);
    const benchdata::IdealSearch search(pairs);
    RecordFile records(file);
    RandomKeys keys(pairs);
    for (auto _ : state) {
        ssize_t bytes = 0;
        for (const std::string& key : keys.draw(state))
            bytes += records.read(static_cast<std::uint64_t>(search.firstNotBelow(key)));
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * RandomKeys::kPerRound);
}
BENCHMARK(BM_SearchFloor)->Apply(Sizes);

// The floor under a search: the bytes of one random record fetched from the system's file
// cache, as every hit must be read. Its growth with the table is the file cache's, not the
// engine's.
void BM_RandomRecordRead(benchmark::State& state)
{
    RecordFile records(benchdata::ReadingTable(state.range(0)));
    std::mt19937 random(3);
    std::uniform_int_distribution<std::uint64_t> pick(1, static_cast<std::uint64_t>(state.range(0)));
    constexpr int kReads = 10000;
    std::vector<std::uint64_t> recNos(kReads);
    for (auto _ : state) {
        state.PauseTiming();
        for (std::uint64_t& recNo : recNos)
            recNo = pick(random);
        state.ResumeTiming();
        ssize_t bytes = 0;
        for (const std::uint64_t recNo : recNos)
            bytes += records.read(recNo);
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * kReads);
}
BENCHMARK(BM_RandomRecordRead)->Apply(Sizes);

// --- recalculation --------------------------------------------------------------------

void BM_Recalculation(benchmark::State& state)
{
    const std::string file = benchdata::ReadingTable(state.range(0));
    benchdata::ReadingIndex(state.range(0));
    xbase::TTzDbf table;
    table.SetDbfFileName(file);
    table.CreateIfNotFound = false;
    table.SetExclusive(true);
    table.SetHideDeletedRecs(true);
    table.SetActive(true);
    bookkeeping::Pruefe_Index(table, bookkeeping::DataFileBaseOf(file));
    for (auto _ : state)
        bookkeeping::BerechneAblesungen(table);
    table.SetActive(false);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Recalculation)->Apply(Sizes);

} // namespace

BENCHMARK_MAIN();
