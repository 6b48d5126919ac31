#include "base/large_memory.h"

#include <cstdint>
#include <sys/mman.h>

namespace ghs {
namespace {

// The size of a transparent huge page on x86-64 and of the common arm64
// set-up. Elsewhere the alignment is merely generous.
constexpr size_t kHugePageBytes = size_t{2} << 20;

constexpr size_t RoundUp(size_t bytes, size_t unit)
{
    return (bytes + unit - 1) / unit * unit;
}

// A large block spans whole huge pages: the kernel backs only 2 MB ranges
// that lie wholly inside one mapping with a huge page, so the mapping is
// over-allocated by one huge page and trimmed to an aligned start.
void* MapAlignedPages(size_t bytes)
{
    if (bytes > SIZE_MAX - 2 * kHugePageBytes)
        throw std::bad_alloc();
    const size_t size = RoundUp(bytes, kHugePageBytes);
    const size_t mapped = size + kHugePageBytes;
    void* mapping = mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapping == MAP_FAILED)
        throw std::bad_alloc();
    const auto start = reinterpret_cast<uintptr_t>(mapping);
    const uintptr_t aligned = RoundUp(start, kHugePageBytes);
    if (aligned > start)
        munmap(mapping, aligned - start);
    const uintptr_t end = aligned + size;
    if (start + mapped > end)
        munmap(reinterpret_cast<void*>(end), start + mapped - end);
    // Only advice: where huge pages are off, the block works page by page.
    madvise(reinterpret_cast<void*>(aligned), size, MADV_HUGEPAGE);
    return reinterpret_cast<void*>(aligned);
}

}  // namespace

void* AllocateLarge(size_t bytes)
{
    if (bytes < kLargeBlockBytes)
        return ::operator new(bytes);
    return MapAlignedPages(bytes);
}

void FreeLarge(void* block, size_t bytes) noexcept
{
    if (!block)
        return;
    if (bytes < kLargeBlockBytes)
        ::operator delete(block);
    else
        munmap(block, RoundUp(bytes, kHugePageBytes));
}

}  // namespace ghs
