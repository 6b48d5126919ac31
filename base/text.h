#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

namespace ghs {

// Byte-order marks a text file may start with.
inline constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
inline constexpr std::string_view kUtf16LEMark = "\xFF\xFE";
inline constexpr std::string_view kUtf16BEMark = "\xFE\xFF";

// What a byte sequence that stands for no character reads as.
inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The blanks that may pad a line of a text file: spaces and tabs.
inline constexpr std::string_view kBlanks = " \t";

// `text` without the blanks around it.
inline std::string_view TrimBlanks(std::string_view text)
{
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

// `text` with A-Z lowered and every other byte kept.
inline std::string AsciiLower(std::string_view text)
{
    std::string lowered(text);
    for (char& c : lowered)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return lowered;
}

// `text` with every control character (bytes 0x00-0x1F and 0x7F) written
// as an escape: \n, \r, \t, \0 or \xHH. A path or a keyword put into a
// one-line message could otherwise break the line, or cut the message short
// where a NUL ends it as a C string; every other byte is kept as it is.
inline std::string EscapeControlCharacters(std::string_view text)
{
    static constexpr char kHexDigits[] = "0123456789ABCDEF";
    std::string escaped;
    escaped.reserve(text.size());
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            escaped += c;
            continue;
        }
        switch (c) {
        case '\n': escaped += "\\n"; break;
        case '\r': escaped += "\\r"; break;
        case '\t': escaped += "\\t"; break;
        case '\0': escaped += "\\0"; break;
        default:
            escaped += "\\x";
            escaped += kHexDigits[byte >> 4];
            escaped += kHexDigits[byte & 15];
        }
    }
    return escaped;
}

// Copies `bytes` to `out` and returns the end of the copy. An empty view
// may carry a null pointer, which memcpy must never see.
inline char* CopyBytes(std::string_view bytes, char* out)
{
    if (!bytes.empty())
        std::memcpy(out, bytes.data(), bytes.size());
    return out + bytes.size();
}

}  // namespace ghs
