#include "encoding/shown_text.h"

#include "encoding/cyrillic.h"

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

}  // namespace

ShownText::ShownText(int codePage) : faithful_(codePage), converter_(codePage) {}

bool ShownText::same(std::string_view a, std::string_view b) const
{
    if (a == b)
        return true;
    // Texts of different bytes can only meet where a character is written
    // to another's byte: a look-alike, or one the code page cannot hold.
    thread_local ComparisonBuffers buffers;
    return encodeInto(converter_, a, buffers.first) == encodeInto(converter_, b, buffers.second);
}

std::string ShownText::folded(std::string_view text) const
{
    return foldsLookAlikes() ? FoldCyrillicLookAlikes(text) : std::string(text);
}

}  // namespace ghs
