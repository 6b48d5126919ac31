#pragma once

#include <algorithm>
#include <array>
#include <span>

namespace ghs {

// Where ICU's table for a Windows code page departs from Microsoft's, the
// byte (or lead * 256 + trail) and the character Windows gives it. Every
// page also gets bytes 0x00-0x7F as U+0000-U+007F: ICU's IBM tables for the
// OEM pages and for 932 swap the control codes 0x1A, 0x1C and 0x7F
// (0x7F reads as U+001A there), Windows does not.
struct CodePagePatch {
    unsigned bytes;
    char32_t codePoint;
};

enum class CodePageKind { SingleByte, DoubleByte };

struct CodePageSource {
    int number;
    const char* icuName;  // an exact ICU table name, never an alias
    CodePageKind kind;
    std::span<const CodePagePatch> patches;
};

// IBM gives byte E6 of these OEM pages the Greek small mu (U+03BC);
// Microsoft's tables give it the micro sign.
inline constexpr CodePagePatch kMicroSignPatches[] = {{0xE6, 0x00B5}};

// IBM's 852 leaves AA undefined; Microsoft's holds the not sign there.
inline constexpr CodePagePatch k852Patches[] = {{0xAA, 0x00AC}};

// Bytes that Microsoft's published tables leave undefined above 0x9F, which
// Windows nevertheless reads as private-use characters (so they survive a
// round trip). ICU reads 1253's AA as U+00AA and leaves the rest undefined.
// The values are those of Microsoft's best-fit tables as we know them: the
// 125x pages continue the private-use run F8F0-F8F8 that the double-byte
// pages use (932 A0 FD FE FF, 936 FF, 949 FF, 950 FF, the last three
// confirmed by ICU's Microsoft-derived tables, 874's F8C1-F8C8 likewise).
// 1255's CA is the holam haser for vav, added to the Hebrew page after the
// published table. Whatever the exact values, every such byte reads as a
// character that is written back as the same byte.
inline constexpr CodePagePatch k1253Patches[] = {
    {0xAA, 0xF8F9}, {0xD2, 0xF8FA}, {0xFF, 0xF8FB}};
inline constexpr CodePagePatch k1255Patches[] = {
    {0xCA, 0x05BA}, {0xD9, 0xF88D}, {0xDA, 0xF88E}, {0xDB, 0xF88F}, {0xDC, 0xF890},
    {0xDD, 0xF891}, {0xDE, 0xF892}, {0xDF, 0xF893}, {0xFB, 0xF894}, {0xFC, 0xF895},
    {0xFF, 0xF896}};
inline constexpr CodePagePatch k1257Patches[] = {{0xA1, 0xF8FC}, {0xA5, 0xF8FD}};

// ICU's 932 (IBM 943 in its Windows form) leaves these single bytes
// undefined; Windows reads 80 as U+0080 and A0, FD, FE, FF as private-use
// characters. The lead/trail pairs, user-defined area F040-F9FC included,
// agree with Microsoft's table, and with the C library's.
inline constexpr CodePagePatch k932Patches[] = {
    {0x80, 0x0080}, {0xA0, 0xF8F0}, {0xFD, 0xF8F1}, {0xFE, 0xF8F2}, {0xFF, 0xF8F3}};

// The code pages this build converts, sorted by number. ICU's "windows-*-2000"
// tables for 874, 936, 949 and 950 come from Microsoft's own data: they
// already hold 936's euro at 80 and U+F8F5 at FF, 949's U+0080 at 80 and
// U+F8F7 at FF, 950's U+0080 and U+F8F8, and the user-defined areas (as
// private-use characters), which the C library's iconv lacks. The 125x
// tables are IBM's Windows forms, which read the bytes Microsoft leaves
// undefined in 80-9F as the C1 control of the same value, as Windows does.
//
// Left out because their Windows tables could not be confirmed here: 857
// (what Windows reads for D5, E7 and F2, which both published tables leave
// undefined), 864 and 869 (IBM and Microsoft disagree on several bytes), 21866 (Windows' KOI8-U
// differs from the standard one), 28593, 28596, 28597 and 28598 (undefined
// bytes, and editions of the standards that Windows does not follow), the
// Mac pages, 20127 (Windows strips the eighth bit), the ISO 2022 and EUC
// pages, 1361 and 54936.
inline constexpr CodePageSource kCodePageSources[] = {
    {437, "ibm-437_P100-1995", CodePageKind::SingleByte, kMicroSignPatches},
    {737, "ibm-737_P100-1997", CodePageKind::SingleByte, {}},
    {775, "ibm-775_P100-1996", CodePageKind::SingleByte, {}},
    {850, "ibm-850_P100-1995", CodePageKind::SingleByte, {}},
    {852, "ibm-852_P100-1995", CodePageKind::SingleByte, k852Patches},
    {855, "ibm-855_P100-1995", CodePageKind::SingleByte, {}},
    {858, "ibm-858_P100-1997", CodePageKind::SingleByte, {}},
    {860, "ibm-860_P100-1995", CodePageKind::SingleByte, kMicroSignPatches},
    {861, "ibm-861_P100-1995", CodePageKind::SingleByte, kMicroSignPatches},
    {862, "ibm-862_P100-1995", CodePageKind::SingleByte, kMicroSignPatches},
    {863, "ibm-863_P100-1995", CodePageKind::SingleByte, kMicroSignPatches},
    {865, "ibm-865_P100-1995", CodePageKind::SingleByte, kMicroSignPatches},
    {866, "ibm-866_P100-1995", CodePageKind::SingleByte, {}},
    {874, "windows-874-2000", CodePageKind::SingleByte, {}},
    {932, "ibm-943_P15A-2003", CodePageKind::DoubleByte, k932Patches},
    {936, "windows-936-2000", CodePageKind::DoubleByte, {}},
    {949, "windows-949-2000", CodePageKind::DoubleByte, {}},
    {950, "windows-950-2000", CodePageKind::DoubleByte, {}},
    {1250, "ibm-5346_P100-1998", CodePageKind::SingleByte, {}},
    {1251, "ibm-5347_P100-1998", CodePageKind::SingleByte, {}},
    {1252, "ibm-5348_P100-1997", CodePageKind::SingleByte, {}},
    {1253, "ibm-5349_P100-1998", CodePageKind::SingleByte, k1253Patches},
    {1254, "ibm-5350_P100-1998", CodePageKind::SingleByte, {}},
    {1255, "ibm-9447_P100-2002", CodePageKind::SingleByte, k1255Patches},
    {1256, "ibm-9448_X100-2005", CodePageKind::SingleByte, {}},
    {1257, "ibm-9449_P100-2002", CodePageKind::SingleByte, k1257Patches},
    {1258, "ibm-5354_P100-1998", CodePageKind::SingleByte, {}},
    {20866, "ibm-878_P100-1996", CodePageKind::SingleByte, {}},
    {28591, "ISO-8859-1", CodePageKind::SingleByte, {}},
    {28592, "ibm-912_P100-1995", CodePageKind::SingleByte, {}},
    {28594, "ibm-914_P100-1995", CodePageKind::SingleByte, {}},
    {28595, "ibm-915_P100-1995", CodePageKind::SingleByte, {}},
    {28599, "ibm-920_P100-1995", CodePageKind::SingleByte, {}},
    {28603, "ibm-921_P100-1995", CodePageKind::SingleByte, {}},
    {28605, "ibm-923_P100-1998", CodePageKind::SingleByte, {}},
};

static_assert(std::ranges::is_sorted(kCodePageSources, {}, &CodePageSource::number));

// The table entry of a code page number, or nullptr.
constexpr const CodePageSource* FindCodePageSource(int number)
{
    const auto* it = std::ranges::lower_bound(kCodePageSources, number, {}, &CodePageSource::number);
    return (it != std::end(kCodePageSources) && it->number == number) ? it : nullptr;
}

}  // namespace ghs
