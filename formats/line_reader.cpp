/*
 * Turns the raw bytes of a text file into UTF-8 and cuts such text into lines. A leading
 * byte-order mark picks the path: UTF-16 goes through forEachCharacter twice, once to measure and
 * once to write, while other bytes are passed on without a check. LineReader then walks a text it
 * does not own, so that text must outlive the reader and the lines it gives out.
 */
#include "formats/line_reader.h"

#include "base/text.h"
#include "formats/file_io.h"

namespace ghs {
namespace {

// Needs at + 1 inside `bytes`. The bytes go through unsigned char so that values from 0x80 up are
// not sign-extended into the upper bits.
char32_t codeUnitAt(std::string_view bytes, size_t at, bool bigEndian)
{
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    return bigEndian ? char32_t{first} << 8 | second : char32_t{second} << 8 | first;
}

constexpr bool isLeadSurrogate(char32_t unit)
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}

constexpr bool isTrailSurrogate(char32_t unit)
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

// Calls `put` with every character of UTF-16 `bytes`: a lead and a trail
// surrogate make one character, an unpaired surrogate and a lone last byte
// are U+FFFD each. Sizes stay size_t throughout, so a text of any length is
// converted whole.
template <typename Put>
void forEachCharacter(std::string_view bytes, bool bigEndian, Put put)
{
    const size_t units = bytes.size() / 2;
    for (size_t i = 0; i < units; ++i) {
        const char32_t unit = codeUnitAt(bytes, 2 * i, bigEndian);
        // A lead surrogate in the last unit has no partner to read, hence the bound. When the next
        // unit is no trail, only the lead is replaced and the next unit gets its own turn.
        if (isLeadSurrogate(unit) && i + 1 < units) {
            const char32_t next = codeUnitAt(bytes, 2 * (i + 1), bigEndian);
            if (isTrailSurrogate(next)) {
                // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 =
                // U+1F600.
                put(0x10000 + ((unit - 0xD800) << 10) + (next - 0xDC00));
                ++i;
                continue;
            }
        }
        put(isLeadSurrogate(unit) || isTrailSurrogate(unit) ? kReplacementCharacter : unit);
    }
    if (bytes.size() % 2 != 0)
        put(kReplacementCharacter);
}

// Must agree with the bytes putUtf8 writes, since Utf16ToUtf8 sizes its buffer from this sum.
constexpr size_t utf8LengthOf(char32_t c)
{
    return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
}

// Writes without a bounds check and returns the position after the last byte; the caller provides
// the room.
char* putUtf8(char* out, char32_t c)
{
    const auto byte = [](char32_t bits) { return static_cast<char>(bits); };
    switch (utf8LengthOf(c)) {
    case 1: *out++ = byte(c); break;
    case 2:
        *out++ = byte(0xC0 | c >> 6);
        *out++ = byte(0x80 | (c & 0x3F));
        break;
    case 3:
        *out++ = byte(0xE0 | c >> 12);
        *out++ = byte(0x80 | (c >> 6 & 0x3F));
        *out++ = byte(0x80 | (c & 0x3F));
        break;
    default:
        *out++ = byte(0xF0 | c >> 18);
        *out++ = byte(0x80 | (c >> 12 & 0x3F));
        *out++ = byte(0x80 | (c >> 6 & 0x3F));
        *out++ = byte(0x80 | (c & 0x3F));
    }
    return out;
}

}  // namespace

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian)
{
    // Measured first, so the text is allocated once at its size.
    size_t size = 0;
    forEachCharacter(bytes, bigEndian, [&](char32_t c) { size += utf8LengthOf(c); });
    std::string utf8(size, '\0');
    char* out = utf8.data();
    forEachCharacter(bytes, bigEndian, [&](char32_t c) { out = putUtf8(out, c); });
    return utf8;
}

DecodedText DecodeTextBytes(std::string bytes)
{
    const std::string_view view(bytes);
    if (view.starts_with(kUtf8Mark)) {
        bytes.erase(0, kUtf8Mark.size());
        return {std::move(bytes), TextEncoding::Utf8WithMark};
    }
    // The mark is cut off before conversion, so the first code unit starts at an even offset.
    if (view.starts_with(kUtf16LEMark))
        return {Utf16ToUtf8(view.substr(kUtf16LEMark.size()), false), TextEncoding::Utf16LE};
    if (view.starts_with(kUtf16BEMark))
        return {Utf16ToUtf8(view.substr(kUtf16BEMark.size()), true), TextEncoding::Utf16BE};
    return {std::move(bytes), TextEncoding::Bytes};
}

DecodedText ReadTextFile(const std::string& path)
{
    return DecodeTextBytes(ReadWholeFile(path));
}

bool LineReader::next(std::string_view& line)
{
    if (rest_.empty())
        return false;
    // A plain scan: find_first_of calls memchr on the set for every byte.
    size_t end = 0;
    while (end < rest_.size() && rest_[end] != '\n' && rest_[end] != '\r')
        ++end;
    // Last line without a break: emptying rest_ makes the next call return false.
    if (end == rest_.size()) {
        line = rest_;
        rest_ = {};
        return true;
    }
    line = rest_.substr(0, end);
    // A CR LF pair is taken as one break, or the LF would show up as an extra empty line. A CR at
    // the very end has no byte after it to look at.
    const bool crlf = rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n';
    rest_.remove_prefix(end + (crlf ? 2 : 1));
    return true;
}

}  // namespace ghs
