#include "encoding/codepage_codec.h"

#include "base/text.h"

#include "base/ascii.h"
#include "base/errors.h"

#include "encoding/ascii_run.h"
#include "encoding/codepage.h"

#include "base/icu_converter.h"

#include <unicode/ucnv.h>
#include <unicode/utf8.h>

#include <algorithm>
#include <limits>
#include <string>
#include <cstring>
#include <map>
#include <stdexcept>

namespace ghs {
namespace {

constexpr char kUnmappableByte = '?';

// Writes one code point as UTF-8 at `out` and returns the position after it.
char* appendUtf8(char* out, char32_t codePoint)
{
    int32_t length = 0;
    U8_APPEND_UNSAFE(out, length, static_cast<UChar32>(codePoint));
    return out + length;
}

// Where a code page reads bytes 0x00-0x7F as U+0000-U+007F (keepsAscii: all
// but EBCDIC and a few), a string of them (IsAscii) is the same in both
// encodings.

constexpr bool isContinuation(uint8_t byte)
{
    return (byte & 0xC0) == 0x80;
}

// The character of `utf8` at `i`, moving `i` past it; < 0 for an ill-formed
// part, as U8_NEXT delimits it. Characters of two bytes (Latin, Greek,
// Cyrillic) and of three without special cases (Hangul, kana, CJK) are read
// here the way U8_NEXT reads them, without its general checks.
UChar32 nextCodePoint(const uint8_t* utf8, int64_t& i, int64_t size)
{
    const uint8_t lead = utf8[i];
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    if (lead >= 0xC2 && lead <= 0xDF && i + 1 < size && isContinuation(utf8[i + 1])) {
        const UChar32 c = ((lead & 0x1F) << 6) | (utf8[i + 1] & 0x3F);
        i += 2;
        return c;
    }
    // E0 and ED limit their second byte (no overlong forms, no surrogates).
    const bool plainThreeByteLead = (lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF;
    if (plainThreeByteLead && i + 2 < size && isContinuation(utf8[i + 1]) && isContinuation(utf8[i + 2])) {
        const UChar32 c = ((lead & 0x0F) << 12) | ((utf8[i + 1] & 0x3F) << 6) | (utf8[i + 2] & 0x3F);
        i += 3;
        return c;
    }
    UChar32 c;
    U8_NEXT(utf8, i, size, c);
    return c;
}

// Builds a string of at most `maxSize` bytes that `fill(out)` writes,
// returning the end of what it wrote. Strings converted one at a time are
// mostly short: writing them on the stack first and copying them once costs
// less than sizing a heap buffer for the worst case and trimming it.
template <typename Fill>
std::string buildString(size_t maxSize, Fill&& fill)
{
    constexpr size_t kStackBytes = 512;
    if (maxSize <= kStackBytes) {
        char buffer[kStackBytes];
        const char* end = fill(buffer);
        return std::string(buffer, static_cast<size_t>(end - buffer));
    }
    std::string text(maxSize, '\0');
    const char* end = fill(text.data());
    text.resize(static_cast<size_t>(end - text.data()));
    return text;
}

}  // namespace

std::string CodePageCodec::toUtf8(std::string_view bytes) const
{
    if (keepsAscii_ && IsAscii(bytes))
        return std::string(bytes);
    return buildString(MaxDecodedSize(bytes.size()), [&](char* out) { return decodeTo(bytes, out); });
}

std::string CodePageCodec::fromUtf8(std::string_view utf8) const
{
    if (keepsAscii_ && IsAscii(utf8))
        return std::string(utf8);
    return buildString(maxEncodedSize(utf8.size()), [&](char* out) { return encodeTo(utf8, out); });
}

SingleByteCodec::SingleByteCodec(const std::array<char32_t, 256>& byteToCodePoint,
                                 std::span<const AlsoWritten> alsoWritten)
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
    for (const AlsoWritten& extra : alsoWritten)
        encode_.at(extra.codePoint) = extra.byte;
    for (char32_t byte = 0; byte < 0x80; ++byte)
        keepsAscii_ = keepsAscii_ && byteToCodePoint[byte] == byte;
    for (char32_t c = 1; c < 0x10000; ++c)
        if (encode_[c] != 0 && byteToCodePoint[encode_[c]] == c)
            comesBack_[c >> 6] |= uint64_t{1} << (c & 63);
}

char* SingleByteCodec::encodeProvingTo(std::string_view utf8, char* out, bool& comesBack) const
{
    const auto* in = reinterpret_cast<const uint8_t*>(utf8.data());
    const auto size = static_cast<int64_t>(utf8.size());
    // The tables in locals: every store through `out` could otherwise
    // change them, as far as the compiler knows, and they would be loaded
    // again for each character.
    const bool keepsAscii = keepsAscii_;
    const uint64_t* provable = comesBack_.data();
    const uint8_t* bytes = encode_.data();
    // Lost bits gather without a branch; ASCII (NUL aside) comes back on
    // every page that keeps it, and runs of it are copied eight bytes at a
    // time.
    uint64_t lost = 0;
    for (int64_t i = 0; i < size;) {
        if (keepsAscii && in[i] < 0x80) {
            while (i + 8 <= size && IsEightNulFreeAscii(in + i)) {
                std::memcpy(out, in + i, 8);
                out += 8;
                i += 8;
            }
            if (i < size && in[i] < 0x80) {
                lost |= in[i] == 0;
                *out++ = static_cast<char>(in[i++]);
            }
            continue;
        }
        const UChar32 c = nextCodePoint(in, i, size);
        const bool known = c > 0 && c < 0x10000;
        const auto at = static_cast<size_t>(known ? c : 0);
        lost |= ~(provable[at >> 6] >> (at & 63)) & 1;
        *out++ = c == 0 ? '\0' : (bytes[at] != 0 ? static_cast<char>(bytes[at]) : kUnmappableByte);
    }
    comesBack = lost == 0;
    return out;
}

// One table lookup per byte, ASCII included: measured on strings of a
// game file, that beats looking for plain ASCII first, whether the strings
// hold accented letters or not. Each piece is copied whole (4 bytes) from a
// local copy, which spares reloading the input byte after the store, and
// the position advances by its length (at most 3), hence the slack
// MaxDecodedSize allows for.
char* SingleByteCodec::decodeTo(std::string_view bytes, char* out) const
{
    for (unsigned char byte : bytes) {
        const Utf8Piece piece = decode_[byte];
        std::memcpy(out, &piece, sizeof piece);
        out += piece.length;
    }
    return out;
}

// Every character takes one byte, and UTF-8 takes at least one per
// character: the input's size is enough. The proof costs next to nothing
// beside the writing, so both are one loop.
char* SingleByteCodec::encodeTo(std::string_view utf8, char* out) const
{
    bool ignored = false;
    return encodeProvingTo(utf8, out, ignored);
}

DoubleByteCodec::DoubleByteCodec(Tables tables) : tables_(std::move(tables))
{
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t single = tables_.singleByte[byte];
        Utf8Piece& piece = singlePieces_[byte];
        std::memset(&piece, 0, sizeof piece);
        if (single != kLeadByte) {
            const char32_t c = single == kUndefinedByte ? kReplacementCharacter : single;
            piece.length = static_cast<uint8_t>(appendUtf8(piece.bytes, c) - piece.bytes);
        }
    }
}

// No byte or pair takes more than three UTF-8 bytes per byte; a single
// byte's piece is copied whole (4 bytes), within the slack MaxDecodedSize
// allows for.
char* DoubleByteCodec::decodeTo(std::string_view bytes, char* out) const
{
    const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
    const size_t length = bytes.size();
    size_t i = 0;
    while (i < length) {
        const unsigned char byte = s[i];
        const Utf8Piece single = singlePieces_[byte];
        if (single.length != 0) {
            std::memcpy(out, &single, sizeof single);
            out += single.length;
            ++i;
        } else if (i + 1 < length && pairAt(byte, s[i + 1]) != 0) {
            out = appendUtf8(out, pairAt(byte, s[i + 1]));
            i += 2;
        } else {
            // An undefined pair is one undefined character; a lead byte
            // followed by a byte that can never trail it (or by nothing) is
            // undefined alone, and the next byte is read afresh, so a stray
            // lead byte never swallows the ASCII after it.
            out = appendUtf8(out, kReplacementCharacter);
            i += (i + 1 < length && tables_.trailByte[s[i + 1]]) ? 2 : 1;
        }
    }
    return out;
}

// A character of two bytes here takes at least two in UTF-8.
char* DoubleByteCodec::encodeTo(std::string_view utf8, char* out) const
{
    const auto* in = reinterpret_cast<const uint8_t*>(utf8.data());
    // 64-bit positions: a file without NUL bytes is one string, however large.
    const auto size = static_cast<int64_t>(utf8.size());
    for (int64_t i = 0; i < size;) {
        const UChar32 c = nextCodePoint(in, i, size);
        const uint16_t packed = (c > 0 && c < 0x10000) ? tables_.encode[c] : 0;
        if (c == 0) {
            *out++ = '\0';
        } else if (packed == 0) {
            *out++ = kUnmappableByte;
        } else if (packed < 0x100) {
            *out++ = static_cast<char>(packed);
        } else {
            *out++ = static_cast<char>(packed >> 8);
            *out++ = static_cast<char>(packed & 0xFF);
        }
    }
    return out;
}

}  // namespace ghs

namespace ghs {
namespace {

// This thread's converter for `icuName`, opened on first use: ICU's
// converters keep state, so threads cannot share one.
UConverter* threadConverter(const char* icuName)
{
    thread_local std::map<const char*, IcuConverter> converters;
    IcuConverter& converter = converters[icuName];
    if (!converter) {
        UErrorCode status = U_ZERO_ERROR;
        converter.reset(ucnv_open(icuName, &status));
        if (U_FAILURE(status))
            throw std::runtime_error(std::string("ICU cannot open ") + icuName);
        ucnv_setFallback(converter.get(), false);
        ucnv_setSubstChars(converter.get(), "?", 1, &status);
    }
    ucnv_reset(converter.get());
    return converter.get();
}

// ICU counts in int32_t: a single string beyond that is refused rather
// than cut short.
int32_t IcuLength(size_t size)
{
    if (size > static_cast<size_t>(std::numeric_limits<int32_t>::max()))
        throw Error(Message(
            GHS_TRANSLATE_NOOP("Core", "A string of %1 bytes is too long to convert between code pages"), {std::to_string(size)}));
    return static_cast<int32_t>(size);
}

// A conversion that failed has written nothing usable; an empty text in its
// place would drop the user's string without a word.
void RequireIcuSuccess(UErrorCode status, const char* icuName)
{
    if (U_FAILURE(status))
        throw Error(Message(GHS_TRANSLATE_NOOP("Core", "Cannot convert a string with %1: %2"),
                            {std::string(icuName), std::string(u_errorName(status))}));
}

}  // namespace

IcuStringCodec::IcuStringCodec(const char* icuName) : icuName_(icuName)
{
    // Shift states write ASCII with escapes around it: never take the
    // ASCII shortcut.
    keepsAscii_ = false;
    threadConverter(icuName_);
}

char* IcuStringCodec::decodeTo(std::string_view bytes, char* out) const
{
    if (bytes.empty())
        return out;
    UErrorCode status = U_ZERO_ERROR;
    const int32_t written =
        ucnv_toAlgorithmic(UCNV_UTF8, threadConverter(icuName_), out, IcuLength(MaxDecodedSize(bytes.size())),
                           bytes.data(), IcuLength(bytes.size()), &status);
    RequireIcuSuccess(status, icuName_);
    return out + written;
}

char* IcuStringCodec::encodeTo(std::string_view utf8, char* out) const
{
    if (utf8.empty())
        return out;
    UErrorCode status = U_ZERO_ERROR;
    const int32_t written =
        ucnv_fromAlgorithmic(threadConverter(icuName_), UCNV_UTF8, out, IcuLength(maxEncodedSize(utf8.size())),
                             utf8.data(), IcuLength(utf8.size()), &status);
    RequireIcuSuccess(status, icuName_);
    return out + written;
}

}  // namespace ghs
