#include "formats/codepage_codec.h"

#include <unicode/utf8.h>

#include <cstring>

namespace ghs {
namespace {

constexpr char32_t kReplacementCharacter = 0xFFFD;
constexpr char kUnmappableByte = '?';

// Writes one code point as UTF-8 at `out` and returns the position after it.
char* appendUtf8(char* out, char32_t codePoint)
{
    int32_t length = 0;
    U8_APPEND_UNSAFE(out, length, static_cast<UChar32>(codePoint));
    return out + length;
}

// Calls `onCodePoint(c)` for each character of `utf8`, with c < 0 for each
// ill-formed part (ICU's U8_NEXT takes the longest ill-formed prefix as one
// part, as the Unicode standard recommends).
template <typename OnCodePoint>
void forEachCodePoint(std::string_view utf8, OnCodePoint&& onCodePoint)
{
    const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
    const int32_t length = static_cast<int32_t>(utf8.size());
    int32_t i = 0;
    while (i < length) {
        if (s[i] < 0x80) {
            onCodePoint(static_cast<UChar32>(s[i++]));
            continue;
        }
        UChar32 c;
        U8_NEXT(s, i, length, c);
        onCodePoint(c);
    }
}

// Strings are converted one at a time and most are short: size the output
// for the worst case once, then trim.
class OutputBuffer {
public:
    explicit OutputBuffer(size_t capacity) { text_.resize(capacity); }
    char* position() { return text_.data() + used_; }
    void advanceTo(char* end) { used_ = static_cast<size_t>(end - text_.data()); }
    void push(char byte) { text_[used_++] = byte; }
    std::string take()
    {
        text_.resize(used_);
        return std::move(text_);
    }

private:
    std::string text_;
    size_t used_ = 0;
};

}  // namespace

SingleByteCodec::SingleByteCodec(const std::array<char32_t, 256>& byteToCodePoint)
    : encode_(0x10000, 0)
{
    for (int byte = 0; byte < 256; ++byte) {
        char32_t codePoint = byteToCodePoint[byte];
        if (codePoint == kUndefinedByte)
            codePoint = kReplacementCharacter;
        else if (codePoint < 0x10000 && encode_[codePoint] == 0)
            encode_[codePoint] = static_cast<uint8_t>(byte);
        Utf8Piece& piece = decode_[byte];
        std::memset(piece.bytes, 0, sizeof piece.bytes);
        piece.length = static_cast<uint8_t>(appendUtf8(piece.bytes, codePoint) - piece.bytes);
    }
}

std::string SingleByteCodec::toUtf8(std::string_view bytes) const
{
    // Each piece is copied whole (4 bytes) and the position advances by its
    // length, hence the one byte of slack.
    OutputBuffer out(bytes.size() * 3 + 1);
    char* p = out.position();
    for (unsigned char byte : bytes) {
        std::memcpy(p, &decode_[byte], sizeof(Utf8Piece));
        p += decode_[byte].length;
    }
    out.advanceTo(p);
    return out.take();
}

std::string SingleByteCodec::fromUtf8(std::string_view utf8) const
{
    OutputBuffer out(utf8.size());
    forEachCodePoint(utf8, [&](UChar32 c) {
        if (c == 0)
            out.push('\0');
        else if (c > 0 && c < 0x10000 && encode_[c] != 0)
            out.push(static_cast<char>(encode_[c]));
        else
            out.push(kUnmappableByte);
    });
    return out.take();
}

std::string DoubleByteCodec::toUtf8(std::string_view bytes) const
{
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t length = bytes.size();
    OutputBuffer out(length * 3);
    char* p = out.position();
    size_t i = 0;
    while (i < length) {
        const unsigned char byte = s[i];
        const char32_t single = tables_.singleByte[byte];
        if (single != kLeadByte) {
            p = appendUtf8(p, single == kUndefinedByte ? kReplacementCharacter : single);
            ++i;
        } else if (i + 1 < length && pairAt(byte, s[i + 1]) != 0) {
            p = appendUtf8(p, pairAt(byte, s[i + 1]));
            i += 2;
        } else {
            // An undefined pair is one undefined character; a lead byte
            // followed by a byte that can never trail it (or by nothing) is
            // undefined alone, and the next byte is read afresh, so a stray
            // lead byte never swallows the ASCII after it.
            p = appendUtf8(p, kReplacementCharacter);
            i += (i + 1 < length && tables_.trailByte[s[i + 1]]) ? 2 : 1;
        }
    }
    out.advanceTo(p);
    return out.take();
}

std::string DoubleByteCodec::fromUtf8(std::string_view utf8) const
{
    OutputBuffer out(utf8.size());
    forEachCodePoint(utf8, [&](UChar32 c) {
        const uint16_t bytes = (c > 0 && c < 0x10000) ? tables_.encode[c] : 0;
        if (c == 0) {
            out.push('\0');
        } else if (bytes == 0) {
            out.push(kUnmappableByte);
        } else if (bytes < 0x100) {
            out.push(static_cast<char>(bytes));
        } else {
            out.push(static_cast<char>(bytes >> 8));
            out.push(static_cast<char>(bytes & 0xFF));
        }
    });
    return out.take();
}

}  // namespace ghs
