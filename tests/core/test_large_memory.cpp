#include "base/large_memory.h"

#include "test_platform.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace ghs {
namespace {

// Blocks on both sides of the heap/system boundary can be written whole and
// read back; the large ones start on the boundary the system maps them at.
TEST(LargeMemory, BlocksOfEverySizeHoldTheirBytes)
{
    const size_t sizes[] = {1, 100, kLargeBlockBytes - 1, kLargeBlockBytes, 3 * kLargeBlockBytes + 7, 5u << 20};
    for (size_t size : sizes) {
        auto* block = static_cast<unsigned char*>(AllocateLarge(size));
        ASSERT_NE(block, nullptr) << size;
        for (size_t i = 0; i < size; ++i)
            block[i] = static_cast<unsigned char>(i * 7);
        size_t wrong = 0;
        for (size_t i = 0; i < size; ++i)
            wrong += block[i] != static_cast<unsigned char>(i * 7);
        EXPECT_EQ(wrong, 0u) << size;
        if (size >= kLargeBlockBytes) {
            EXPECT_EQ(reinterpret_cast<uintptr_t>(block) % kLargeBlockAlignment, 0u) << size;
        }
        FreeLarge(block, size);
    }
    FreeLarge(nullptr, 0);
    FreeLarge(nullptr, kLargeBlockBytes);
}

TEST(LargeMemory, ImpossibleSizesThrowBadAlloc)
{
    EXPECT_THROW(AllocateLarge(SIZE_MAX - 10), std::bad_alloc);
    LargeAllocator<uint64_t> allocator;
    EXPECT_THROW(allocator.allocate(SIZE_MAX / 4), std::bad_alloc);
}

// A buffer keeps its bytes while it grows from heap memory into large
// blocks and back, and copies and swaps like any vector.
TEST(LargeMemory, ByteBufferGrowsCopiesAndSwaps)
{
    ByteBuffer buffer;
    std::string expected;
    for (size_t i = 0; expected.size() < 3 * kLargeBlockBytes; ++i) {
        const std::string piece = std::to_string(i) + ' ';
        buffer.insert(buffer.end(), piece.begin(), piece.end());
        expected += piece;
    }
    ASSERT_EQ(std::string(buffer.data(), buffer.size()), expected);

    ByteBuffer copy = buffer;
    buffer.resize(10);
    buffer.shrink_to_fit();
    EXPECT_EQ(std::string(buffer.data(), buffer.size()), expected.substr(0, 10));
    EXPECT_EQ(std::string(copy.data(), copy.size()), expected);
    copy.swap(buffer);
    EXPECT_EQ(std::string(copy.data(), copy.size()), expected.substr(0, 10));
    EXPECT_EQ(buffer.size(), expected.size());
}

// Growing default-initialises: members with initialisers get them.
TEST(LargeMemory, GrowingRunsMemberInitialisers)
{
    struct Entry {
        uint64_t offset = 7;
        uint32_t flags = 0xFFFFFFFFu;
    };
    std::vector<Entry, LargeAllocator<Entry>> entries;
    entries.resize(kLargeBlockBytes / sizeof(Entry) + 3);
    size_t wrong = 0;
    for (const Entry& e : entries)
        wrong += e.offset != 7 || e.flags != 0xFFFFFFFFu;
    EXPECT_EQ(wrong, 0u);
}

}  // namespace
}  // namespace ghs
