#pragma once
// Memory for large arrays that are read at random places, such as the node cache of an
// index over a million readings. In pages of 4 KB every node of a 20 MB cache lies on a
// page of its own, and the processor's table of recent page addresses, which covers a
// few megabytes, misses on nearly every search; in pages of 2 MB it holds them all.
// Small arrays take ordinary memory, as the system would hand out whole pages otherwise.

#include <cstddef>
#include <new>

namespace xbase {

inline constexpr std::size_t kLargePageBytes = std::size_t{2} << 20;

// At least `bytes` of memory, in large pages where the system grants them.
void* AllocateLargePages(std::size_t bytes);
void FreeLargePages(void* memory);

template <class T>
struct LargePageAllocator {
    using value_type = T;

    LargePageAllocator() = default;
    template <class U>
    LargePageAllocator(const LargePageAllocator<U>&) noexcept {}

    static bool isLarge(std::size_t n) { return n * sizeof(T) >= kLargePageBytes; }

    T* allocate(std::size_t n)
    {
        if (!isLarge(n))
            return static_cast<T*>(::operator new(n * sizeof(T)));
        return static_cast<T*>(AllocateLargePages(n * sizeof(T)));
    }
    void deallocate(T* memory, std::size_t n) noexcept
    {
        if (isLarge(n))
            FreeLargePages(memory);
        else
            ::operator delete(memory);
    }

    template <class U>
    bool operator==(const LargePageAllocator<U>&) const noexcept { return true; }
};

} // namespace xbase
