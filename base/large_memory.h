#pragma once

#include <cstddef>
#include <new>
#include <type_traits>
#include <utility>
#include <vector>

namespace ghs {

// Memory for the few big buffers of a load or a save (a file's bytes, the
// table's rows and text, a file image being built). A million-string file
// fills some 70 MB of them, and touching that much fresh memory 4 KB page by
// page costs a page fault per page, more than all the converting. Blocks of
// kLargeBlockBytes and more therefore come straight from the system, aligned
// to 2 MB and advised for transparent huge pages, so the kernel can fill
// them 2 MB at a time; smaller blocks come from the ordinary heap. Room that
// is reserved and never written costs address space only.
inline constexpr size_t kLargeBlockBytes = size_t{1} << 20;

// Throws std::bad_alloc when the memory cannot be had.
void* AllocateLarge(size_t bytes);
// `bytes` must be the size the block was allocated with.
void FreeLarge(void* block, size_t bytes) noexcept;

// A standard allocator over AllocateLarge. Elements are default-initialised
// rather than value-initialised, so a byte buffer that grows to receive data
// is not zeroed first.
template <typename T>
class LargeAllocator {
public:
    using value_type = T;

    LargeAllocator() = default;
    template <typename U>
    LargeAllocator(const LargeAllocator<U>&) noexcept
    {
    }

    T* allocate(size_t count)
    {
        if (count > static_cast<size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(AllocateLarge(count * sizeof(T)));
    }
    void deallocate(T* block, size_t count) noexcept { FreeLarge(block, count * sizeof(T)); }

    template <typename U>
    void construct(U* at) noexcept(std::is_nothrow_default_constructible_v<U>)
    {
        ::new (static_cast<void*>(at)) U;
    }
    template <typename U, typename... Args>
    void construct(U* at, Args&&... args)
    {
        ::new (static_cast<void*>(at)) U(std::forward<Args>(args)...);
    }

    friend bool operator==(const LargeAllocator&, const LargeAllocator&) { return true; }
};

// A growable run of bytes in large-block memory.
using ByteBuffer = std::vector<char, LargeAllocator<char>>;

}  // namespace ghs
