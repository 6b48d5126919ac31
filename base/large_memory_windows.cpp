#include "base/large_memory.h"

#include <windows.h>

namespace ghs {

// Large blocks come straight from VirtualAlloc: reserved and committed in
// one call, zero pages that cost nothing until written. Large pages need a
// privilege that a translator's account does not hold, so none are asked
// for.
void* AllocateLarge(size_t bytes)
{
    if (bytes < kLargeBlockBytes)
        return ::operator new(bytes);
    void* block = VirtualAlloc(nullptr, bytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    if (!block)
        throw std::bad_alloc();
    return block;
}

void FreeLarge(void* block, size_t bytes) noexcept
{
    if (!block)
        return;
    if (bytes < kLargeBlockBytes)
        ::operator delete(block);
    else
        VirtualFree(block, 0, MEM_RELEASE);
}

}  // namespace ghs
