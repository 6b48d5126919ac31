#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

namespace ghs {

// True when every byte is below 0x80. Looks at eight bytes at a time: most
// strings are short, and many are plain ASCII.
inline bool IsAscii(std::string_view text)
{
    constexpr uint64_t kHighBits = 0x8080808080808080ull;
    const char* p = text.data();
    size_t left = text.size();
    for (; left >= 8; p += 8, left -= 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        if (word & kHighBits)
            return false;
    }
    uint64_t rest = 0;
    if (left > 0)
        std::memcpy(&rest, p, left);
    return (rest & kHighBits) == 0;
}

}  // namespace ghs
