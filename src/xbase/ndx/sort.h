#pragma once
// Sorts fixed-size byte records in ascending byte order within a memory budget. Records
// beyond the budget are sorted in runs that go to temporary files and are merged at the
// end, so that indexes over very large tables build with bounded memory.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace xbase {

// The runs are files in the temporary directory named with this prefix and the number of
// the sorting process, so that the runs of a killed sort can be found and removed.
constexpr const char* kSortRunPrefix = ".pelumo-sort-";

// Bytes the sort may hold in memory (records plus their sort handles).
void SetSortMemoryBudget(std::size_t bytes);
std::size_t SortMemoryBudget();

class ExternalSorter {
public:
    ExternalSorter(std::size_t recordSize, std::string tempDirectory);
    ~ExternalSorter();
    ExternalSorter(const ExternalSorter&) = delete;
    ExternalSorter& operator=(const ExternalSorter&) = delete;

    // False after a failure to write a run (reported).
    bool add(const std::uint8_t* record);
    // Hands every record to sink in order; stops early when sink answers false.
    bool finish(const std::function<bool(const std::uint8_t*)>& sink);
    std::size_t runCount() const { return runs_.size(); }

private:
    struct Handle {
        std::uint64_t prefix;
        std::uint32_t offset;
    };
    struct Run {
        std::string path;
        std::size_t records = 0;
    };
    void sortBuffer();
    bool spillRun();
    bool mergeRuns(const std::function<bool(const std::uint8_t*)>& sink);

    std::size_t recordSize_;
    std::string tempDirectory_;
    std::size_t capacity_;
    std::vector<std::uint8_t> data_;
    std::vector<Handle> handles_;
    std::vector<Run> runs_;
};

} // namespace xbase
