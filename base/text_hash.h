#pragma once

#include <cstddef>
#include <string_view>

// xxHash's XXH3, compiled inline: the texts hashed are a few dozen bytes,
// where a call into the library would cost as much as the hash.
#define XXH_INLINE_ALL
#include <xxhash.h>

namespace ghs {

// A 64-bit hash of a text's bytes, for grouping a million texts: XXH3 takes
// a short text in a few nanoseconds, several times quicker than std::hash.
inline size_t TextHash(std::string_view text)
{
    return static_cast<size_t>(XXH3_64bits(text.data(), text.size()));
}

}  // namespace ghs
