#pragma once

#include <cstddef>

namespace ghs {

// Room a conversion of one string may need at its output position: decoding
// writes at most three UTF-8 bytes per file byte (the most a character of
// the Basic Multilingual Plane takes, which every supported code page stays
// in), encoding at most one file byte per UTF-8 byte. The slack lets the
// table-driven conversions store small fixed-size pieces past the end of
// what they keep.
inline constexpr size_t kConversionSlack = 4;
constexpr size_t MaxDecodedSize(size_t byteCount)
{
    return 3 * byteCount + kConversionSlack;
}
constexpr size_t MaxEncodedSize(size_t utf8Size)
{
    return utf8Size + kConversionSlack;
}

}  // namespace ghs
