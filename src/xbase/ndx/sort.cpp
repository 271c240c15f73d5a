/*
 * External sort of fixed-size records. add copies each record into one flat buffer and keeps a
 * handle holding its first eight bytes and its offset. When the handles reach the capacity derived
 * from the budget, the buffer is sorted and spilled as a run file. finish sorts in memory when
 * nothing was spilled; otherwise it spills the remainder and merges all runs through a heap of
 * readers. The destructor removes the run files.
 */
#include "xbase/ndx/sort.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <queue>

#include "xbase/base/errors.h"
#include "xbase/base/os_file.h"
#include "xbase/base/process_temp_files.h"

namespace xbase {

namespace {

// The default budget is 64 MiB. It is read at construction for the capacity and again when merging
// for the chunk size.
std::size_t g_budget = std::size_t{64} << 20;
constexpr std::size_t kMinMergeChunk = 64 * 1024;

// Packs the first eight bytes big-endian and pads short records with zeros, so comparing prefixes
// as integers matches memcmp on those bytes. For example, bytes 41 42 with size 2 give
// 0x4142000000000000.
std::uint64_t PrefixOf(const std::uint8_t* record, std::size_t size)
{
    std::uint64_t prefix = 0;
    for (std::size_t i = 0; i < 8; ++i)
        prefix = (prefix << 8) | (i < size ? record[i] : 0);
    return prefix;
}

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

void ReportSortFileError(const std::string& path)
{
    ReportError(errc::kDiskWriteError, "Fehler beim Schreiben der Sortierdatei: " + path + " [MakeIndex]");
}

// One sorted run being read back in chunks during the merge.
class RunReader {
public:
    RunReader(const std::string& path, std::size_t recordSize, std::size_t records, std::size_t chunkRecords)
        : file_(std::fopen(path.c_str(), "rb")), recordSize_(recordSize), left_(records),
          buffer_(chunkRecords * recordSize)
    {
    }
    bool ok() const { return file_ != nullptr; }
    const std::uint8_t* current() const { return buffer_.data() + pos_ * recordSize_; }
    // Moves to the next record; false at the end of the run or on a short read.
    bool advance()
    {
        if (++pos_ < filled_)
            return true;
        return refill();
    }
    bool refill()
    {
        // Reads at most one buffer and never more than the run's remaining records; a short fread
        // ends the run early.
        const std::size_t want = std::min(left_, buffer_.size() / recordSize_);
        if (want == 0 || !file_)
            return false;
        const std::size_t got = std::fread(buffer_.data(), recordSize_, want, file_.get());
        left_ -= got;
        filled_ = got;
        pos_ = 0;
        return got > 0;
    }

private:
    FilePtr file_;
    std::size_t recordSize_;
    std::size_t left_;
    std::vector<std::uint8_t> buffer_;
    std::size_t filled_ = 0;
    std::size_t pos_ = 0;
};

} // namespace

void SetSortMemoryBudget(std::size_t bytes)
{
    g_budget = bytes;
}

std::size_t SortMemoryBudget()
{
    return g_budget;
}

// Capacity is the number of records that fit into the budget together with their handles, with a
// floor of 256, so even a tiny budget sorts 256 records per run.
ExternalSorter::ExternalSorter(std::size_t recordSize, std::string tempDirectory)
    : recordSize_(recordSize), tempDirectory_(std::move(tempDirectory)),
      capacity_(std::max<std::size_t>(256, g_budget / (recordSize + sizeof(Handle))))
{
}

ExternalSorter::~ExternalSorter()
{
    for (const Run& run : runs_)
        RemoveFile(run.path);
}

bool ExternalSorter::add(const std::uint8_t* record)
{
    // Spills before adding, so the buffer never holds more than capacity_ records.
    if (handles_.size() >= capacity_ && !spillRun())
        return false;
    if (data_.empty())
        data_.reserve(std::min<std::size_t>(capacity_, 1 << 16) * recordSize_);
    const auto offset = static_cast<std::uint32_t>(data_.size());
    data_.insert(data_.end(), record, record + recordSize_);
    handles_.push_back({PrefixOf(record, recordSize_), offset});
    return true;
}

void ExternalSorter::sortBuffer()
{
    const std::uint8_t* base = data_.data();
    const std::size_t size = recordSize_;
    std::sort(handles_.begin(), handles_.end(), [base, size](const Handle& a, const Handle& b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix;
        // Equal prefixes fall back to comparing the bytes after the eighth; records of eight bytes
        // or fewer are fully ordered by the prefix alone.
        return size > 8 && std::memcmp(base + a.offset + 8, base + b.offset + 8, size - 8) < 0;
    });
}

bool ExternalSorter::spillRun()
{
    sortBuffer();
    Run run{ProcessTempFileName(tempDirectory_, kSortRunPrefix), handles_.size()};
    // An empty name means no temporary name could be made; the temporary directory is reported
    // instead.
    FilePtr out(run.path.empty() ? nullptr : std::fopen(run.path.c_str(), "wb"));
    if (!out) {
        if (!run.path.empty())
            RemoveFile(run.path);
        ReportSortFileError(run.path.empty() ? tempDirectory_ : run.path);
        return false;
    }
    // The run is registered before any write, so the destructor also removes a partly written
    // file.
    runs_.push_back(run);
    std::vector<std::uint8_t> chunk;
    chunk.reserve(kMinMergeChunk * 4);
    for (const Handle& h : handles_) {
        chunk.insert(chunk.end(), data_.begin() + h.offset, data_.begin() + h.offset + static_cast<std::ptrdiff_t>(recordSize_));
        // Writes in 256 KiB blocks, which is four minimum merge chunks, and always writes the
        // final partial block at the last handle.
        if (chunk.size() >= kMinMergeChunk * 4 || &h == &handles_.back()) {
            if (std::fwrite(chunk.data(), 1, chunk.size(), out.get()) != chunk.size()) {
                ReportSortFileError(run.path);
                return false;
            }
            chunk.clear();
        }
    }
    if (std::fflush(out.get()) != 0) {
        ReportSortFileError(run.path);
        return false;
    }
    handles_.clear();
    data_.clear();
    return true;
}

bool ExternalSorter::finish(const std::function<bool(const std::uint8_t*)>& sink)
{
    if (runs_.empty()) {
        sortBuffer();
        for (const Handle& h : handles_)
            if (!sink(data_.data() + h.offset))
                return false;
        return true;
    }
    if (!handles_.empty() && !spillRun())
        return false;
    // Frees the in-memory buffers before the merge allocates its read chunks, so the two are not
    // held at the same time.
    std::vector<std::uint8_t>().swap(data_);
    std::vector<Handle>().swap(handles_);
    return mergeRuns(sink);
}

bool ExternalSorter::mergeRuns(const std::function<bool(const std::uint8_t*)>& sink)
{
    // Half the budget is split across the run readers, with a 64 KiB floor each. For example, 64
    // MiB over 8 runs gives 4 MiB chunks, while over 1024 runs the 32 KiB share is raised to 64
    // KiB.
    const std::size_t chunkBytes = std::max(kMinMergeChunk, g_budget / 2 / runs_.size());
    const std::size_t chunkRecords = std::max<std::size_t>(1, chunkBytes / recordSize_);
    std::vector<std::unique_ptr<RunReader>> readers;
    for (const Run& run : runs_) {
        readers.push_back(std::make_unique<RunReader>(run.path, recordSize_, run.records, chunkRecords));
        if (!readers.back()->ok()) {
            ReportError(errc::kDiskReadError, "Fehler beim Lesen der Sortierdatei: " + run.path + " [MakeIndex]");
            return false;
        }
    }
    const std::size_t size = recordSize_;
    // priority_queue keeps its greatest element on top, so a greater-than comparator puts the
    // reader with the smallest current record there.
    auto greater = [&readers, size](std::size_t a, std::size_t b) {
        return std::memcmp(readers[a]->current(), readers[b]->current(), size) > 0;
    };
    std::priority_queue<std::size_t, std::vector<std::size_t>, decltype(greater)> heap(greater);
    for (std::size_t i = 0; i < readers.size(); ++i)
        if (readers[i]->refill())
            heap.push(i);
    while (!heap.empty()) {
        const std::size_t top = heap.top();
        heap.pop();
        if (!sink(readers[top]->current()))
            return false;
        // A reader goes back into the heap only while it still has records.
        if (readers[top]->advance())
            heap.push(top);
    }
    return true;
}

} // namespace xbase
