/*
 * Feeds 20000 fourteen-byte records through ExternalSorter twice, once with a budget far above the
 * data and once with 64 KiB, and checks that the output equals std::sort of the input. It also
 * checks that the small budget spills more than two runs and the large one none, and that the work
 * directory is empty afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

#include "support/temp_dir.h"
#include "xbase/ndx/sort.h"

using namespace xbase;

namespace {

// Sets the sort memory budget for one scope and restores the value read on entry, so a failed
// assertion still hands the next case the old budget.
class BudgetGuard {
public:
    explicit BudgetGuard(std::size_t bytes) : previous_(SortMemoryBudget()) { SetSortMemoryBudget(bytes); }
    ~BudgetGuard() { SetSortMemoryBudget(previous_); }

private:
    std::size_t previous_;
};

// Every record must be as long as the first one, because front().size() fixes the record width for
// the sorter and for the copies made in the callback; an empty input is not allowed.
std::vector<std::string> SortThrough(const std::vector<std::string>& records, const std::string& dir,
                                     std::size_t* runs)
{
    ExternalSorter sorter(records.front().size(), dir);
    for (const std::string& r : records)
        EXPECT_TRUE(sorter.add(reinterpret_cast<const std::uint8_t*>(r.data())));
    std::vector<std::string> out;
    const std::size_t size = records.front().size();
    EXPECT_TRUE(sorter.finish([&](const std::uint8_t* r) {
        out.emplace_back(reinterpret_cast<const char*>(r), size);
        return true;
    }));
    *runs = sorter.runCount();
    return out;
}

} // namespace

TEST(NdxSort, SpillsRunsBeyondTheBudgetAndMergesThemInOrder)
{
    testsupport::TempDir dir;
    std::mt19937 random(7);
    std::vector<std::string> records;
    for (int i = 0; i < 20000; ++i) {
        std::string r(14, '\0');
        // Ten key bytes drawn from just three letters give many equal prefixes; the last four
        // bytes hold i big-endian, e.g. i=258 gives 00 00 01 02, so every record is distinct and
        // ties on the key sort by insertion order.
        for (int b = 0; b < 10; ++b)
            r[static_cast<std::size_t>(b)] = static_cast<char>('a' + random() % 3);   // many equal keys
        for (int b = 0; b < 4; ++b)
            r[static_cast<std::size_t>(10 + b)] = static_cast<char>((i >> (24 - 8 * b)) & 0xFF);
        records.push_back(r);
    }
    for (std::size_t budget : {std::size_t{1} << 30, std::size_t{64} * 1024}) {
        BudgetGuard guard(budget);
        std::size_t runs = 0;
        std::vector<std::string> sorted = SortThrough(records, dir.path().string(), &runs);
        std::vector<std::string> expected = records;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(sorted, expected);
        // records.size() * 30 is 600000 bytes: the 1<<30 budget lies above it and must spill
        // nothing, while 64 KiB lies below it and must spill more than two runs.
        if (budget < records.size() * 30)
            EXPECT_GT(runs, 2u);
        else
            EXPECT_EQ(runs, 0u);
    }
    // The runs are temporary: nothing is left in the work directory.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}
