#include "xbase/base/large_pages.h"

#include <cstdlib>

#include <sys/mman.h>

namespace xbase {

void* AllocateLargePages(std::size_t bytes)
{
    const std::size_t rounded = (bytes + kLargePageBytes - 1) / kLargePageBytes * kLargePageBytes;
    void* memory = std::aligned_alloc(kLargePageBytes, rounded);
    if (memory == nullptr)
        throw std::bad_alloc();
#ifdef MADV_HUGEPAGE
    // Only a request: where the system has large pages off, the memory works as before.
    ::madvise(memory, rounded, MADV_HUGEPAGE);
#endif
    return memory;
}

void FreeLargePages(void* memory)
{
    std::free(memory);
}

} // namespace xbase
