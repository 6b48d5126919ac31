// The ICU backend: reads each supported code page's table out of ICU once,
// mends it where ICU departs from Windows (codepage_tables.h), and hands the
// result to the table-driven codecs. A Windows build would replace this file
// with one that asks MultiByteToWideChar/WideCharToMultiByte.
//
// ICU was chosen over the C library's iconv by measurement: iconv lacks the
// user-defined areas and the extra single bytes of Microsoft's 936, 949 and
// 950 (2150, 190 and 5810 characters), and the C1 controls of the 125x pages,
// while ICU's tables need only the few patches listed beside them. Neither
// library is on the conversion path itself: reading and writing a million
// strings through the tables takes about half the time of calling either
// converter once per string (bench/codepage_bench.sh), and immutable tables
// need no locking when the window loads on a worker thread.

#include "encoding/codepage_icu.h"

#include "base/icu_converter.h"
#include "encoding/codepage_tables.h"

#include <unicode/ucnv.h>
#include <unicode/utf16.h>

#include <optional>

namespace ghs {
namespace {

using Converter = IcuConverter;

// A converter that reports every undefined byte sequence and unmappable
// character instead of substituting it, and uses no fallback (best-fit)
// mappings: those are exactly what Windows without best fit writes as "?".
Converter openStrictConverter(const char* name)
{
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(name, &status));
    if (U_FAILURE(status))
        return nullptr;
    ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    ucnv_setFallback(converter.get(), false);
    return U_SUCCESS(status) ? std::move(converter) : nullptr;
}

enum class ByteReading { Character, Incomplete, Undefined };

struct Reading {
    ByteReading kind;
    char32_t codePoint = 0;
};

// What the converter makes of exactly these bytes: one character, the start
// of one, or nothing it defines.
Reading readBytes(UConverter* converter, const char* bytes, int32_t length)
{
    UChar units[4];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t count = ucnv_toUChars(converter, units, 4, bytes, length, &status);
    if (status == U_TRUNCATED_CHAR_FOUND)
        return {ByteReading::Incomplete};
    if (U_FAILURE(status) || count == 0)
        return {ByteReading::Undefined};
    int32_t i = 0;
    UChar32 c;
    U16_NEXT(units, i, count, c);
    if (i != count)
        return {ByteReading::Undefined};
    return {ByteReading::Character, static_cast<char32_t>(c)};
}

// The bytes the converter writes for one BMP character, packed as a single
// byte or lead * 256 + trail; nothing when it cannot hold the character.
std::optional<uint16_t> writeCharacter(UConverter* converter, char32_t codePoint)
{
    const UChar unit = static_cast<UChar>(codePoint);
    char bytes[4];
    UErrorCode status = U_ZERO_ERROR;
    const int32_t length = ucnv_fromUChars(converter, bytes, 4, &unit, 1, &status);
    if (U_FAILURE(status) || length < 1 || length > 2)
        return std::nullopt;
    const auto first = static_cast<unsigned char>(bytes[0]);
    if (length == 1)
        return first;
    return static_cast<uint16_t>(first * 256 + static_cast<unsigned char>(bytes[1]));
}

void keepAsciiIdentity(std::array<char32_t, 256>& singleByte)
{
    for (char32_t byte = 0; byte < 0x80; ++byte)
        singleByte[byte] = byte;
}

std::unique_ptr<CodePageCodec> makeSingleByteCodec(UConverter* converter, const CodePageSource& source)
{
    std::array<char32_t, 256> byteToCodePoint{};
    for (int byte = 0; byte < 256; ++byte) {
        const char b = static_cast<char>(byte);
        const Reading reading = readBytes(converter, &b, 1);
        byteToCodePoint[byte] = reading.kind == ByteReading::Character ? reading.codePoint : kUndefinedByte;
    }
    // EBCDIC pages keep ICU's bytes for ASCII; the others get Windows'
    // control codes first, then the patches, some of which depart from
    // ASCII themselves (864's percent sign).
    if (source.kind == CodePageKind::SingleByte)
        keepAsciiIdentity(byteToCodePoint);
    for (const CodePagePatch& patch : source.patches)
        byteToCodePoint[patch.bytes] = patch.codePoint;
    return std::make_unique<SingleByteCodec>(byteToCodePoint);
}

// A lead byte stays one even where its whole row is undefined (932's 85 to
// 86, for instance), so an undefined pair there reads as one U+FFFD.
void readPairsOfLead(UConverter* converter, unsigned char lead, DoubleByteCodec::Tables& tables)
{
    tables.singleByte[lead] = kLeadByte;
    for (int trail = 0; trail < 256; ++trail) {
        const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
        const Reading reading = readBytes(converter, pair, 2);
        if (reading.kind != ByteReading::Character || reading.codePoint == 0 || reading.codePoint > 0xFFFF)
            continue;
        tables.pairs[(lead - 0x80) * 256 + trail] = static_cast<char16_t>(reading.codePoint);
        tables.trailByte[trail] = true;
    }
}

void readDoubleByteDecoding(UConverter* converter, DoubleByteCodec::Tables& tables)
{
    for (int byte = 0; byte < 256; ++byte) {
        const char b = static_cast<char>(byte);
        const Reading reading = readBytes(converter, &b, 1);
        if (reading.kind == ByteReading::Character)
            tables.singleByte[byte] = reading.codePoint;
        else if (reading.kind == ByteReading::Incomplete && byte >= 0x80)
            readPairsOfLead(converter, static_cast<unsigned char>(byte), tables);
        else
            tables.singleByte[byte] = kUndefinedByte;
    }
}

void applyDoubleBytePatches(const CodePageSource& source, DoubleByteCodec::Tables& tables)
{
    for (const CodePagePatch& patch : source.patches) {
        if (patch.bytes < 0x100)
            tables.singleByte[patch.bytes] = patch.codePoint;
        else
            tables.pairs[((patch.bytes >> 8) - 0x80) * 256 + (patch.bytes & 0xFF)] = static_cast<char16_t>(patch.codePoint);
        tables.encode[patch.codePoint] = static_cast<uint16_t>(patch.bytes);
    }
    keepAsciiIdentity(tables.singleByte);
}

char32_t decodePacked(const DoubleByteCodec::Tables& tables, uint16_t bytes)
{
    if (bytes < 0x100)
        return tables.singleByte[bytes];
    const unsigned lead = bytes >> 8;
    if (lead < 0x80 || tables.singleByte[lead] != kLeadByte)
        return kUndefinedByte;
    return tables.pairs[(lead - 0x80) * 256 + (bytes & 0xFF)];
}

// ICU's choice among duplicates (932 holds some characters twice) is the
// one Windows writes. A mapping is kept only when its bytes read back as the
// same character after the patches, so no patched byte is written for a
// character it no longer stands for.
void readDoubleByteEncoding(UConverter* converter, DoubleByteCodec::Tables& tables)
{
    for (char32_t c = 1; c < 0x10000; ++c) {
        if (U16_IS_SURROGATE(c) || tables.encode[c] != 0)
            continue;
        const std::optional<uint16_t> bytes = writeCharacter(converter, c);
        if (bytes && decodePacked(tables, *bytes) == c)
            tables.encode[c] = *bytes;
    }
    for (uint16_t c = 1; c < 0x80; ++c)
        tables.encode[c] = c;
}

std::unique_ptr<CodePageCodec> makeDoubleByteCodec(UConverter* converter, const CodePageSource& source)
{
    if (ucnv_getMaxCharSize(converter) > 2)
        return nullptr;
    DoubleByteCodec::Tables tables;
    readDoubleByteDecoding(converter, tables);
    applyDoubleBytePatches(source, tables);
    readDoubleByteEncoding(converter, tables);
    return std::make_unique<DoubleByteCodec>(std::move(tables));
}

}  // namespace

std::unique_ptr<CodePageCodec> MakeCodePageCodec(int codePage)
{
    const CodePageSource* source = FindCodePageSource(codePage);
    if (!source)
        return nullptr;
    Converter converter = openStrictConverter(source->icuName);
    if (!converter)
        return nullptr;
    switch (source->kind) {
    case CodePageKind::SingleByte:
    case CodePageKind::Ebcdic:
        return makeSingleByteCodec(converter.get(), *source);
    case CodePageKind::DoubleByte:
        return makeDoubleByteCodec(converter.get(), *source);
    case CodePageKind::MultiByte:
        return std::make_unique<IcuStringCodec>(source->icuName);
    }
    return nullptr;
}

}  // namespace ghs
