#include "formats/utf8_check.h"

#include "base/ascii.h"

#include <unicode/utf8.h>

#include <algorithm>
#include <cstdint>

namespace ghs {
namespace {

// The offset of the first ill-formed sequence, or npos.
size_t firstIllFormed(std::string_view text)
{
    const auto* s = reinterpret_cast<const uint8_t*>(text.data());
    const auto size = static_cast<int64_t>(text.size());
    int64_t i = 0;
    while (i < size) {
        // Runs of ASCII, eight bytes at a time.
        if (i + 8 <= size && IsAscii(text.substr(static_cast<size_t>(i), 8))) {
            i += 8;
            continue;
        }
        const int64_t start = i;
        if (s[i] < 0x80) {
            ++i;
            continue;
        }
        // U8_NEXT takes 32-bit positions: look at one character's bytes.
        const int32_t window = static_cast<int32_t>(std::min<int64_t>(size - start, 4));
        int32_t at = 0;
        UChar32 c;
        U8_NEXT(s + start, at, window, c);
        if (c < 0)
            return static_cast<size_t>(start);
        i = start + at;
    }
    return std::string_view::npos;
}

}  // namespace

bool IsUtf8(std::string_view text)
{
    return firstIllFormed(text) == std::string_view::npos;
}

int64_t FirstLineNotUtf8(std::string_view text)
{
    const size_t bad = firstIllFormed(text);
    if (bad == std::string_view::npos)
        return 0;
    int64_t line = 1;
    LineReader lines(text.substr(0, bad));
    std::string_view ignored;
    // Every line before the bad byte's own ends with a break.
    while (lines.next(ignored))
        ++line;
    const std::string_view before = text.substr(0, bad);
    if (!before.empty() && before.back() != '\n' && before.back() != '\r')
        --line;
    return line;
}

void WarnIfNotUtf8(const DecodedText& decoded, const std::string& path, ReadReport& report)
{
    if (decoded.wasUtf16())
        return;
    if (const int64_t line = FirstLineNotUtf8(decoded.text))
        report.warn(path, line,
                    Message(GHS_TRANSLATE_NOOP("Core", "not UTF-8 (from here on such bytes are kept as they are and "
                                                       "may show as other characters); save the file as UTF-8")));
}

}  // namespace ghs
