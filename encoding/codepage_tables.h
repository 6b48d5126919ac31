#pragma once

#include <algorithm>
#include <array>
#include <span>

#include "encoding/codepage_codec.h"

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

enum class CodePageKind {
    SingleByte,  // one byte per character, bytes 00-7F ASCII
    Ebcdic,      // one byte per character, ASCII on other bytes
    DoubleByte,  // single bytes and lead/trail pairs
    // Sequences of up to four bytes (GB18030, EUC-JP) or shift states
    // (ISO 2022, HZ): converted by ICU string by string, with no table of
    // ours and no patches. Rare enough that table speed does not matter.
    MultiByte,
};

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
// Where ICU's IBM tables of the pages below depart from Microsoft's (the
// tables Unicode publishes for Microsoft, which Python's codecs carry):
// 720 reads the C1 controls Microsoft leaves in 80-90; 864 reads 25 as the
// Arabic percent sign (so "%" has no byte, as on Windows), 9F as nothing,
// and three presentation forms differently; 869 and 1026 have older forms
// of three characters; 875 reads six unassigned bytes as SUB.
inline constexpr CodePagePatch k720Patches[] = {
    {0x80, 0x0080}, {0x81, 0x0081}, {0x84, 0x0084}, {0x86, 0x0086},
    {0x8D, 0x008D}, {0x8E, 0x008E}, {0x8F, 0x008F}, {0x90, 0x0090}};
inline constexpr CodePagePatch k864Patches[] = {
    {0x25, 0x066A}, {0x9F, kUndefinedByte}, {0xD7, 0xFEC1}, {0xD8, 0xFEC5}, {0xF1, 0x0651}};
inline constexpr CodePagePatch k869Patches[] = {{0x88, 0x00B7}, {0xEF, 0x0384}};
inline constexpr CodePagePatch k875Patches[] = {
    {0xDC, 0x001A}, {0xE1, 0x001A}, {0xEC, 0x001A}, {0xED, 0x001A}, {0xFC, 0x001A}, {0xFD, 0x001A}};
inline constexpr CodePagePatch k1026Patches[] = {{0x9A, 0x00AA}};

inline constexpr CodePagePatch k932Patches[] = {
    {0x80, 0x0080}, {0xA0, 0xF8F0}, {0xFD, 0xF8F1}, {0xFE, 0xF8F2}, {0xFF, 0xF8F3}};

// The code pages this build converts, sorted by number: every number of
// Windows' list of code page identifiers for which ICU carries a table,
// checked byte by byte (single-byte pages) or character by character
// (others) against Python's codecs where Python has one; the patches above
// mend where they disagree. ICU's "windows-*-2000" tables for 874, 936, 949
// and 950 come from Microsoft's own data: they already hold 936's euro at
// 80 and U+F8F5 at FF, 949's U+0080 at 80 and U+F8F7 at FF, 950's U+0080
// and U+F8F8, and the user-defined areas (as private-use characters), which
// the C library's iconv lacks. The 125x tables are IBM's Windows forms,
// which read the bytes Microsoft leaves undefined in 80-9F as the C1
// control of the same value, as Windows does.
//
// Left out: 1200, 1201, 12000, 12001 and 65000 (UTF-16, UTF-32 and UTF-7
// cannot live in a file of NUL-separated strings; 0 and 65001 are UTF-8),
// and the pages ICU has no table for: 709, 710, 1361 (Johab), the Mac CJK,
// Arabic, Hebrew, Thai, Romanian, Ukrainian, Icelandic and Croatian pages,
// 20000-20005, 20105-20108, 20261, 20269, 20423, 20833, 20880, 20905,
// 20924, 20949, 21027, 29001, 50221, 50222, 50229 and 51950. The ISCII
// pages 57002-57011 are left out too: ICU reads one of their bytes as up to
// two characters, more than a string's room allows for.
//
// Known differences that stay: ICU's GB18030 follows the 2005 edition for
// A8BC and 8135F437 (U+1E3F and U+E7C7 swapped against Windows' 2000
// edition); 20932 and 51932 read with ICU's EUC-JP, which also holds
// JIS X 0212 and C1 controls; the stateful pages (50220, 50225, 52936)
// write ICU's escape sequences, which start each string afresh.
inline constexpr CodePageSource kCodePageSources[] = {
    {37, "ibm-37_P100-1995", CodePageKind::Ebcdic, {}},
    {437, "ibm-437_P100-1995", CodePageKind::SingleByte, kMicroSignPatches},
    {500, "ibm-500_P100-1995", CodePageKind::Ebcdic, {}},
    {708, "ibm-1089_P100-1995", CodePageKind::SingleByte, {}},
    {720, "ibm-720_P100-1997", CodePageKind::SingleByte, k720Patches},
    {737, "ibm-737_P100-1997", CodePageKind::SingleByte, {}},
    {775, "ibm-775_P100-1996", CodePageKind::SingleByte, {}},
    {850, "ibm-850_P100-1995", CodePageKind::SingleByte, {}},
    {852, "ibm-852_P100-1995", CodePageKind::SingleByte, k852Patches},
    {855, "ibm-855_P100-1995", CodePageKind::SingleByte, {}},
    {857, "ibm-857_P100-1995", CodePageKind::SingleByte, {}},
    {858, "ibm-858_P100-1997", CodePageKind::SingleByte, {}},
    {860, "ibm-860_P100-1995", CodePageKind::SingleByte, kMicroSignPatches},
    {861, "ibm-861_P100-1995", CodePageKind::SingleByte, kMicroSignPatches},
    {862, "ibm-862_P100-1995", CodePageKind::SingleByte, kMicroSignPatches},
    {863, "ibm-863_P100-1995", CodePageKind::SingleByte, kMicroSignPatches},
    {864, "ibm-864_X110-1999", CodePageKind::SingleByte, k864Patches},
    {865, "ibm-865_P100-1995", CodePageKind::SingleByte, kMicroSignPatches},
    {866, "ibm-866_P100-1995", CodePageKind::SingleByte, {}},
    {869, "ibm-869_P100-1995", CodePageKind::SingleByte, k869Patches},
    {870, "ibm-870_P100-1995", CodePageKind::Ebcdic, {}},
    {874, "windows-874-2000", CodePageKind::SingleByte, {}},
    {875, "ibm-875_P100-1995", CodePageKind::Ebcdic, k875Patches},
    {932, "ibm-943_P15A-2003", CodePageKind::DoubleByte, k932Patches},
    {936, "windows-936-2000", CodePageKind::DoubleByte, {}},
    {949, "windows-949-2000", CodePageKind::DoubleByte, {}},
    {950, "windows-950-2000", CodePageKind::DoubleByte, {}},
    {1026, "ibm-1026_P100-1995", CodePageKind::Ebcdic, k1026Patches},
    {1047, "ibm-1047_P100-1995", CodePageKind::Ebcdic, {}},
    {1140, "ibm-1140_P100-1997", CodePageKind::Ebcdic, {}},
    {1141, "ibm-1141_P100-1997", CodePageKind::Ebcdic, {}},
    {1142, "ibm-1142_P100-1997", CodePageKind::Ebcdic, {}},
    {1143, "ibm-1143_P100-1997", CodePageKind::Ebcdic, {}},
    {1144, "ibm-1144_P100-1997", CodePageKind::Ebcdic, {}},
    {1145, "ibm-1145_P100-1997", CodePageKind::Ebcdic, {}},
    {1146, "ibm-1146_P100-1997", CodePageKind::Ebcdic, {}},
    {1147, "ibm-1147_P100-1997", CodePageKind::Ebcdic, {}},
    {1148, "ibm-1148_P100-1997", CodePageKind::Ebcdic, {}},
    {1149, "ibm-1149_P100-1997", CodePageKind::Ebcdic, {}},
    {1250, "ibm-5346_P100-1998", CodePageKind::SingleByte, {}},
    {1251, "ibm-5347_P100-1998", CodePageKind::SingleByte, {}},
    {1252, "ibm-5348_P100-1997", CodePageKind::SingleByte, {}},
    {1253, "ibm-5349_P100-1998", CodePageKind::SingleByte, k1253Patches},
    {1254, "ibm-5350_P100-1998", CodePageKind::SingleByte, {}},
    {1255, "ibm-9447_P100-2002", CodePageKind::SingleByte, k1255Patches},
    {1256, "ibm-9448_X100-2005", CodePageKind::SingleByte, {}},
    {1257, "ibm-9449_P100-2002", CodePageKind::SingleByte, k1257Patches},
    {1258, "ibm-5354_P100-1998", CodePageKind::SingleByte, {}},
    {10000, "macos-0_2-10.2", CodePageKind::SingleByte, {}},
    {10006, "macos-6_2-10.4", CodePageKind::SingleByte, {}},
    {10007, "macos-7_3-10.2", CodePageKind::SingleByte, {}},
    {10029, "macos-29-10.2", CodePageKind::SingleByte, {}},
    {10081, "macos-35-10.2", CodePageKind::SingleByte, {}},
    {20127, "US-ASCII", CodePageKind::SingleByte, {}},
    {20273, "ibm-273_P100-1995", CodePageKind::Ebcdic, {}},
    {20277, "ibm-277_P100-1995", CodePageKind::Ebcdic, {}},
    {20278, "ibm-278_P100-1995", CodePageKind::Ebcdic, {}},
    {20280, "ibm-280_P100-1995", CodePageKind::Ebcdic, {}},
    {20284, "ibm-284_P100-1995", CodePageKind::Ebcdic, {}},
    {20285, "ibm-285_P100-1995", CodePageKind::Ebcdic, {}},
    {20290, "ibm-290_P100-1995", CodePageKind::Ebcdic, {}},
    {20297, "ibm-297_P100-1995", CodePageKind::Ebcdic, {}},
    {20420, "ibm-420_X120-1999", CodePageKind::Ebcdic, {}},
    {20424, "ibm-424_P100-1995", CodePageKind::Ebcdic, {}},
    {20838, "ibm-838_P100-1995", CodePageKind::Ebcdic, {}},
    {20866, "ibm-878_P100-1996", CodePageKind::SingleByte, {}},
    {20871, "ibm-871_P100-1995", CodePageKind::Ebcdic, {}},
    {20932, "euc-jp-2007", CodePageKind::MultiByte, {}},
    {20936, "ibm-1383_P110-1999", CodePageKind::DoubleByte, {}},
    {21025, "ibm-1025_P100-1995", CodePageKind::Ebcdic, {}},
    {21866, "ibm-1168_P100-2002", CodePageKind::SingleByte, {}},
    {28591, "ISO-8859-1", CodePageKind::SingleByte, {}},
    {28592, "ibm-912_P100-1995", CodePageKind::SingleByte, {}},
    {28593, "ibm-913_P100-2000", CodePageKind::SingleByte, {}},
    {28594, "ibm-914_P100-1995", CodePageKind::SingleByte, {}},
    {28595, "ibm-915_P100-1995", CodePageKind::SingleByte, {}},
    {28596, "ibm-1089_P100-1995", CodePageKind::SingleByte, {}},
    {28597, "ibm-9005_X110-2007", CodePageKind::SingleByte, {}},
    {28598, "ibm-5012_P100-1999", CodePageKind::SingleByte, {}},
    {28599, "ibm-920_P100-1995", CodePageKind::SingleByte, {}},
    {28603, "ibm-921_P100-1995", CodePageKind::SingleByte, {}},
    {28605, "ibm-923_P100-1998", CodePageKind::SingleByte, {}},
    {38598, "ibm-5012_P100-1999", CodePageKind::SingleByte, {}},
    {50220, "ISO_2022,locale=ja,version=0", CodePageKind::MultiByte, {}},
    {50225, "ISO_2022,locale=ko,version=0", CodePageKind::MultiByte, {}},
    {51932, "euc-jp-2007", CodePageKind::MultiByte, {}},
    {51936, "ibm-1383_P110-1999", CodePageKind::DoubleByte, {}},
    {51949, "ibm-970_P110_P110-2006_U2", CodePageKind::DoubleByte, {}},
    {52936, "HZ", CodePageKind::MultiByte, {}},
    {54936, "gb18030", CodePageKind::MultiByte, {}},
};

static_assert(std::ranges::is_sorted(kCodePageSources, {}, &CodePageSource::number));

// The table entry of a code page number, or nullptr.
constexpr const CodePageSource* FindCodePageSource(int number)
{
    const auto* it = std::ranges::lower_bound(kCodePageSources, number, {}, &CodePageSource::number);
    return (it != std::end(kCodePageSources) && it->number == number) ? it : nullptr;
}

}  // namespace ghs
