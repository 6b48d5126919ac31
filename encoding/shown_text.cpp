#include "encoding/shown_text.h"

#include "encoding/cyrillic.h"

#include <algorithm>
#include <functional>

namespace ghs {
namespace {

// Written bytes of the two texts compared, kept per thread so that
// comparing a million rows allocates nothing after the first.
struct ComparisonBuffers {
    std::string first, second;
};

std::string_view encodeInto(const StringConverter& converter, std::string_view text, std::string& buffer)
{
    const size_t room = converter.maxEncodedSize(text.size());
    if (buffer.size() < room)
        buffer.resize(room);
    const char* end = converter.encodeTo(text, buffer.data());
    return {buffer.data(), static_cast<size_t>(end - buffer.data())};
}

// The first characters of `text` that make up at most `limit` bytes.
std::string_view leadingCharacters(std::string_view text, size_t limit)
{
    if (text.size() <= limit)
        return text;
    size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

bool isContinuationByte(std::string_view text, size_t at)
{
    return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
}

// Where the character holding the first differing byte of `a` and `b`
// begins: the bytes before it are shared, so it begins a character in both.
size_t firstDifferingCharacter(std::string_view a, std::string_view b)
{
    size_t at = static_cast<size_t>(std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin());
    while (at > 0 && (isContinuationByte(a, at) || isContinuationByte(b, at)))
        --at;
    return at;
}

}  // namespace

ShownText::ShownText(int codePage)
    : faithful_(codePage),
      converter_(codePage),
      independent_(converter_.neighbours() == StringConverter::Neighbours::Independent)
{
}

bool ShownText::same(std::string_view a, std::string_view b) const
{
    if (a == b)
        return true;
    thread_local ComparisonBuffers buffers;
    // Where each character is written on its own, texts that begin with
    // the same characters are written to the same bytes there, and the
    // bytes of the first characters after them begin the rest: texts whose
    // first differing characters differ in bytes (most translations, at
    // once) differ, without encoding them whole.
    if (independent_) {
        constexpr size_t kPrefix = 8;
        const size_t from = firstDifferingCharacter(a, b);
        const std::string_view headA = encodeInto(converter_, leadingCharacters(a.substr(from), kPrefix), buffers.first);
        const std::string_view headB = encodeInto(converter_, leadingCharacters(b.substr(from), kPrefix), buffers.second);
        const size_t common = std::min(headA.size(), headB.size());
        if (headA.substr(0, common) != headB.substr(0, common))
            return false;
    }
    // Texts of different bytes can only meet where a character is written
    // to another's byte: a look-alike, or one the code page cannot hold.
    return encodeInto(converter_, a, buffers.first) == encodeInto(converter_, b, buffers.second);
}

size_t ShownText::writtenHash(std::string_view text) const
{
    thread_local ComparisonBuffers buffers;
    return std::hash<std::string_view>{}(encodeInto(converter_, text, buffers.first));
}

std::string ShownText::folded(std::string_view text) const
{
    return foldsLookAlikes() ? FoldCyrillicLookAlikes(text) : std::string(text);
}

}  // namespace ghs
