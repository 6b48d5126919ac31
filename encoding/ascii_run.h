#pragma once

#include <cstdint>
#include <cstring>

namespace ghs {

// Whether the eight bytes at `s` are ASCII other than NUL: no high bit, and
// no byte that borrows when one is taken from each. Encoders and the
// faithfulness check step over runs of such bytes eight at a time.
inline bool IsEightNulFreeAscii(const uint8_t* s)
{
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    constexpr uint64_t kLowBits = 0x0101010101010101ull;
    uint64_t word;
    std::memcpy(&word, s, 8);
    return !((word & kHighBits) || ((word - kLowBits) & ~word & kHighBits));
}

}  // namespace ghs
