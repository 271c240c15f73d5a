#pragma once
// The fastest ordered search we know over keys held in memory, as a yardstick for the
// index: fixed-width keys laid out in the breadth-first order of a complete binary tree
// (children of slot k at 2k and 2k+1), so that the slots a search will visit a few levels
// down lie side by side and can be asked for before they are needed. It has no file, no
// node structure and no updates: nothing a real index could do with less.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace benchdata {

class IdealSearch {
public:
    // sorted: every key with its record number, in key order; all keys of one width.
    explicit IdealSearch(const std::vector<std::pair<std::string, std::int32_t>>& sorted)
        : count_(sorted.size()),
          width_(sorted.empty() ? 0 : sorted.front().first.size()),
          keys_((count_ + 1) * width_),
          recNos_(count_ + 1)
    {
        std::size_t next = 0;
        place(sorted, 1, next);
    }

    // The record number of the first key not below key, 0 when every key is below it.
    std::int32_t firstNotBelow(std::string_view key) const
    {
        std::size_t slot = 1;
        while (slot <= count_) {
            // Four levels down: sixteen descendants whose keys share a few cache lines.
            __builtin_prefetch(keyAt(std::min(16 * slot, count_)));
            slot = 2 * slot + (std::memcmp(keyAt(slot), key.data(), width_) < 0 ? 1 : 0);
        }
        // The last step to the left names the answer: drop the right steps after it.
        slot >>= __builtin_ffsll(static_cast<long long>(~slot));
        return recNos_[slot];
    }

private:
    const char* keyAt(std::size_t slot) const { return keys_.data() + slot * width_; }

    // In-order walk of the implicit tree hands out the sorted keys one after the other.
    void place(const std::vector<std::pair<std::string, std::int32_t>>& sorted, std::size_t slot, std::size_t& next)
    {
        if (slot > count_)
            return;
        place(sorted, 2 * slot, next);
        std::memcpy(keys_.data() + slot * width_, sorted[next].first.data(), width_);
        recNos_[slot] = sorted[next].second;
        ++next;
        place(sorted, 2 * slot + 1, next);
    }

    std::size_t count_;
    std::size_t width_;
    std::vector<char> keys_;
    std::vector<std::int32_t> recNos_;
};

} // namespace benchdata
