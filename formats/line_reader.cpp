#include "formats/line_reader.h"

#include "base/text.h"
#include "formats/file_io.h"

#include <unicode/unistr.h>

namespace ghs {
namespace {

constexpr char16_t kReplacementUnit = static_cast<char16_t>(kReplacementCharacter);

char16_t codeUnitAt(std::string_view bytes, size_t at, bool bigEndian)
{
    const auto first = static_cast<unsigned char>(bytes[at]);
    const auto second = static_cast<unsigned char>(bytes[at + 1]);
    return bigEndian ? static_cast<char16_t>(first << 8 | second) : static_cast<char16_t>(second << 8 | first);
}

}  // namespace

std::string Utf16ToUtf8(std::string_view bytes, bool bigEndian)
{
    std::u16string units;
    units.reserve(bytes.size() / 2 + 1);
    for (size_t at = 0; at + 1 < bytes.size(); at += 2)
        units.push_back(codeUnitAt(bytes, at, bigEndian));
    if (bytes.size() % 2 != 0)
        units.push_back(kReplacementCharacter);
    // ICU writes U+FFFD for unpaired surrogates.
    std::string utf8;
    icu::UnicodeString(false, units.data(), static_cast<int32_t>(units.size())).toUTF8String(utf8);
    return utf8;
}

DecodedText DecodeTextBytes(std::string bytes)
{
    const std::string_view view(bytes);
    if (view.starts_with(kUtf8Mark)) {
        bytes.erase(0, kUtf8Mark.size());
        return {std::move(bytes), TextEncoding::Utf8WithMark};
    }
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
    if (end == rest_.size()) {
        line = rest_;
        rest_ = {};
        return true;
    }
    line = rest_.substr(0, end);
    const bool crlf = rest_[end] == '\r' && end + 1 < rest_.size() && rest_[end + 1] == '\n';
    rest_.remove_prefix(end + (crlf ? 2 : 1));
    return true;
}

std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    LineReader reader(text);
    std::string_view line;
    while (reader.next(line))
        lines.push_back(line);
    return lines;
}

}  // namespace ghs
