/*
 * Checks the conversion between game text bytes and UTF-8, from choosing a code page by file name
 * to the bytes each page reads and writes. Most suites are tables of cases: a struct holds one
 * row, its PrintTo names the row in a failure, and a parameterised test runs both directions or
 * the one that matters. The page-wide suites take their pages from SupportedCodePages, so a newly
 * supported page is tested without being added here, while its duplicate count or string-by-string
 * handling must be listed by hand. Expected values come from the tables below, except for the
 * glyph sets, where DecodeString and EncodeString are compared with the function they should hand
 * over to.
 */
#include "encoding/codepage.h"
#include "encoding/codepage_codec.h"
#include "base/errors.h"
#include "encoding/central_european.h"
#include "encoding/cyrillic.h"
#include "encoding/korean.h"
#include "encoding/string_converter.h"

#include "tests/core/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

namespace ghs {
namespace {

// Spelled out as its three UTF-8 bytes, because the converted text is searched and compared byte
// by byte.
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// --- Code page from a file name ---------------------------------------------

struct FileNameCase {
    const char* path;
    // Empty when the name selects no page. It cannot be a plain int with -1 for that, since -1 is
    // itself a result, for the Russian names.
    std::optional<int> codePage;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type; without it a failing row would be shown as raw memory.
void PrintTo(const FileNameCase& c, std::ostream* os)
{
    *os << '"' << c.path << '"';
}

class CodePageFromFileName : public testing::TestWithParam<FileNameCase> {};

TEST_P(CodePageFromFileName, FollowsTheLanguageCode)
{
    // Compares optional with optional, so a name without a match must give an empty result and not
    // some default number.
    EXPECT_EQ(CodePageForFileName(GetParam().path), GetParam().codePage) << GetParam().path;
}

TEST_P(CodePageFromFileName, GetCodePageSetsOnlyOnAMatch)
{
    // The start value is one that no row of the table expects. Still finding 1250 afterwards
    // therefore proves that the variable was left alone; a new row expecting 1250 would weaken the
    // test.
    int codePage = 1250;
    GetCodePage(GetParam().path, codePage);
    EXPECT_EQ(codePage, GetParam().codePage.value_or(1250)) << GetParam().path;
}

// The upper-case rows fix that the language code is compared with its case. In my_text_eng.dat the
// piece after the first underscore is "text", so the later "eng" does not count, whereas
// text_rus_old.dat has "rus" in that place and gives -1. The Windows paths must be split on the
// backslash and the drive colon on every platform.
INSTANTIATE_TEST_SUITE_P(Names, CodePageFromFileName, testing::Values(
    FileNameCase{"text_eng.dat", 850},
    FileNameCase{"gtext_jpn.dat", 932},
    FileNameCase{"map00012.rus.dat", -1},
    FileNameCase{"text_kor.po", 949},
    FileNameCase{"text.dat", std::nullopt},
    FileNameCase{"text_ENG.dat", std::nullopt},
    FileNameCase{"text_RUS.dat", std::nullopt},
    FileNameCase{"my_text_eng.dat", std::nullopt},
    FileNameCase{"a.b_pol.dat", 852},
    FileNameCase{"text_chi.dat", 936},
    FileNameCase{"text_cht.dat", 936},
    FileNameCase{"text_dut.dat", 850},
    FileNameCase{"text_fre.dat", 850},
    FileNameCase{"text_ger.dat", 850},
    FileNameCase{"text_ita.dat", 850},
    FileNameCase{"text_spa.dat", 850},
    FileNameCase{"text_lat.dat", 850},
    FileNameCase{"text_swe.pot", 865},
    FileNameCase{"text_cze.dat", 852},
    FileNameCase{"text_pol.dat", 852},
    FileNameCase{"text_jpn", 932},                      // no extension
    FileNameCase{"text_rus_old.dat", -1},               // up to the second underscore
    FileNameCase{"_rus.dat", -1},                       // empty first piece
    FileNameCase{"text_.dat", std::nullopt},
    FileNameCase{"text.rus", std::nullopt},             // one dot is not enough
    FileNameCase{"a.kor.b.c", 949},
    FileNameCase{"/games/old_jpn/text.dat", std::nullopt},  // folder names do not count
    FileNameCase{"/games/gh/text_swe.dat", 865},
    FileNameCase{"C:\\Games\\gh\\text_kor.dat", 949},
    FileNameCase{"C:text_pol.dat", 852},
    FileNameCase{"D:\\a_b\\map1.rus.dat", -1},
    FileNameCase{"", std::nullopt}));

// --- Which numbers convert --------------------------------------------------

TEST(SupportedCodePages, CoverEveryPageTheGameAndTheWindowName)
{
    // Mixes the special numbers with real pages: -1 is the Russian glyph set, 0 and 65001 pass
    // UTF-8 through, and 1 stands for page 437.
    for (int codePage : {-1, 0, 1, 65001, 437, 850, 852, 865, 932, 936, 949, 950, 874,
                         1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258, 20866, 28591}) {
        EXPECT_TRUE(IsSupportedCodePage(codePage)) << codePage;
        EXPECT_NO_THROW(RequireSupportedCodePage(codePage)) << codePage;
    }
    // The list and the yes-or-no check are separate entry points, so each listed number is put to
    // the check as well. Sorted order is part of what callers get.
    const std::vector<int> listed = SupportedCodePages();
    EXPECT_TRUE(std::ranges::is_sorted(listed));
    for (int codePage : listed)
        EXPECT_TRUE(IsSupportedCodePage(codePage)) << codePage;
}

TEST(SupportedCodePages, UnknownNumbersThrowWithTheirNumber)
{
    // UTF-16, UTF-32 and UTF-7 cannot live in a file of NUL-separated
    // strings; ICU has no table for Johab or the Mac Japanese page.
    for (int codePage : {12345, 2, 1200, 1201, 12000, 12001, 65000, 1361, 10001, -2, 65535}) {
        EXPECT_FALSE(IsSupportedCodePage(codePage)) << codePage;
        // The number is part of the message, so a negative one must show its sign: -2 gives "Code
        // page -2 is not supported".
        const std::string message = "Code page " + std::to_string(codePage) + " is not supported";
        try {
            RequireSupportedCodePage(codePage);
            // Reached only when nothing was thrown. ADD_FAILURE records the failure and goes on,
            // so the conversions below are still tried for this number.
            ADD_FAILURE() << codePage << " was accepted";
        } catch (const UnsupportedCodePage& e) {
            EXPECT_EQ(std::string(e.what()), message);
            EXPECT_EQ(e.codePage(), codePage);
        }
        // A single ASCII letter needs no table in most encodings, so these calls show that the
        // page number is refused even for text that looks trivial to convert.
        EXPECT_THROW(CodePageToUtf8(codePage, "a"), UnsupportedCodePage);
        EXPECT_THROW(Utf8ToCodePage(codePage, "a"), UnsupportedCodePage);
        EXPECT_THROW(DecodeString(codePage, "a"), UnsupportedCodePage);
        EXPECT_THROW(EncodeString(codePage, "a"), UnsupportedCodePage);
    }
}

// --- UTF-8 pass-through -----------------------------------------------------

class PassThrough : public testing::TestWithParam<int> {};

TEST_P(PassThrough, KeepsEveryByteEitherWay)
{
    const int codePage = GetParam();
    // Beside plain and accented text come a byte that UTF-8 has no use for, a lead byte without
    // its continuation, a cut-off sequence, an encoded surrogate and the empty string. Passing
    // through means no validation: a repair to U+FFFD or "?" would change a file that is merely
    // loaded and saved.
    for (const std::string& bytes : {std::string("plain"), std::string("h\xC3\xA9llo"),
                                     Bytes({0xFF, 0xC3, 0x28, 0xE2, 0x82}), Bytes({0xED, 0xA0, 0x80}),
                                     std::string()}) {
        EXPECT_EQ(CodePageToUtf8(codePage, bytes), bytes);
        EXPECT_EQ(Utf8ToCodePage(codePage, bytes), bytes);
        EXPECT_EQ(DecodeString(codePage, bytes), bytes);
        EXPECT_EQ(EncodeString(codePage, bytes), bytes);
    }
}

INSTANTIATE_TEST_SUITE_P(Utf8, PassThrough, testing::Values(0, 65001));

// --- Every converted page: control codes and round trips --------------------

// The pages the file names select, the Windows ANSI pages, the OEM page
// behind 1, and the other pages this build claims.
std::vector<int> ConvertedPages()
{
    std::vector<int> pages;
    for (int codePage : SupportedCodePages()) {
        // Drops -1, 0 and 65001, which are not converted by a page table. Page 1 stays in and is
        // tested like the others.
        if (codePage > 0 && codePage != 65001)
            pages.push_back(codePage);
    }
    return pages;
}

// The pages that ICU converts string by string, with shift states or
// sequences of more than two bytes: no table of single bytes and pairs
// describes them.
const std::vector<int> kStringByStringPages = {20932, 50220, 50225, 51932, 52936, 54936};

bool IsStringByString(int codePage)
{
    return std::ranges::find(kStringByStringPages, codePage) != kStringByStringPages.end();
}

// Pages that put ASCII on other bytes: EBCDIC, and 864, whose 25 is the
// Arabic percent sign.
bool KeepsAscii(int codePage)
{
    // The codec is used without a check for its absence, so the page must be one that has a codec.
    // The caller below passes values from TablePages, which come from SupportedCodePages.
    return FindCodePageCodec(codePage)->keepsAscii() || IsStringByString(codePage);
}

std::vector<int> TablePages()
{
    // Works on its own copy of the list, from which the string-by-string pages are erased.
    // HeldSequences tries one and two bytes, which cannot describe those pages.
    std::vector<int> pages = ConvertedPages();
    std::erase_if(pages, IsStringByString);
    return pages;
}

std::string AllAscii()
{
    std::string ascii;
    // Starts at 0, so the result holds a NUL as its first character and must be handled by length,
    // not as a C string.
    for (int b = 0; b < 0x80; ++b)
        ascii.push_back(static_cast<char>(b));
    return ascii;
}

class EveryPage : public testing::TestWithParam<int> {};

TEST_P(EveryPage, KeepsAsciiAndControlCodes)
{
    const std::string ascii = AllAscii();
    // On these pages the bytes differ from ASCII by design, so the comparison is of lengths after
    // a round trip: 128 bytes in, 128 bytes back.
    if (!KeepsAscii(GetParam())) {
        // Elsewhere on other bytes, but back as the same text.
        EXPECT_EQ(CodePageToUtf8(GetParam(), Utf8ToCodePage(GetParam(), ascii)).size(), ascii.size());
        return;
    }
    // Both directions are needed: a page could read 5C as a backslash and still write the
    // backslash somewhere else.
    EXPECT_EQ(CodePageToUtf8(GetParam(), ascii), ascii);
    EXPECT_EQ(Utf8ToCodePage(GetParam(), ascii), ascii);
}

// What one code page holds: every single byte and lead/trail pair that reads
// as one character other than U+FFFD.
struct HeldSequence {
    // One byte, or a lead byte and its trail byte, in the code page.
    std::string bytes;
    std::string text;
};

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), which gives the number of
// characters. U+AC00 is EA B0 80 and counts 1; U+FFFD followed by "0" is EF BF BD 30, counts 2 and
// is refused. The empty string and a lone U+FFFD are refused too.
bool IsOneCharacter(std::string_view utf8)
{
    return !utf8.empty() && utf8 != kReplacement &&
           std::ranges::count_if(utf8, [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }) == 1;
}

// Finds what a page holds by asking the converter itself, with at most 256 single bytes and 65536
// pairs. What it returns is therefore what reading accepts, and the round-trip test measures
// writing against it.
std::vector<HeldSequence> HeldSequences(int codePage)
{
    std::vector<HeldSequence> held;
    for (int lead = 0; lead < 256; ++lead) {
        const std::string single(1, static_cast<char>(lead));
        const std::string text = CodePageToUtf8(codePage, single);
        // A byte that reads as a character alone cannot be a lead byte, so its pairs are skipped;
        // "A" followed by "B" would otherwise be tried as a pair. A lead byte alone reads as
        // U+FFFD and goes on to the pairs.
        if (text != kReplacement) {
            held.push_back({single, text});
            continue;
        }
        // Every trail value is tried, valid or not, and the result decides. In 932, 81 5F reads as
        // U+FF3C and is held; 81 20 reads as U+FFFD and a space, two characters, and is left out.
        for (int trail = 0; trail < 256; ++trail) {
            const std::string pair = Bytes({lead, trail});
            const std::string pairText = CodePageToUtf8(codePage, pair);
            if (IsOneCharacter(pairText))
                held.push_back({pair, pairText});
        }
    }
    return held;
}

// Characters that a page holds twice: Windows reads both forms and writes
// one. 932 holds 398 such (NEC row 13 and the NEC-selected IBM extensions
// in rows 87, ED and EE, and IBM extensions of row FA that are also in row
// 81 or 87); 950 holds 10; 875 reads six unassigned bytes as SUB, like its
// own SUB byte 3F; IBM's 838 holds five Thai characters twice.
int DuplicateCount(int codePage)
{
    // These are counts of byte sequences that are written back as other bytes, not of characters.
    // A page missing here must return each held sequence unchanged, so a new page with duplicates
    // needs a case.
    switch (codePage) {
    case 932:
        return 398;
    case 950:
        return 10;
    case 875:
        return 6;
    case 20838:
        return 5;
    default:
        return 0;
    }
}

TEST_P(EveryPage, RoundTripsEveryCharacterItHolds)
{
    const int codePage = GetParam();
    const std::vector<HeldSequence> held = HeldSequences(codePage);
    // Stops the test for a page that reads as almost nothing; with an empty list the loop below
    // would pass without checking anything.
    ASSERT_GE(held.size(), 128u);
    int duplicates = 0;
    for (const HeldSequence& sequence : held) {
        const std::string written = Utf8ToCodePage(codePage, sequence.text);
        // Compares the text and not the bytes, because a character held twice comes back at the
        // preferred place and must still read the same.
        EXPECT_EQ(CodePageToUtf8(codePage, written), sequence.text) << codePage << ": " << Hex(sequence.bytes);
        // In 932, 87 90 reads as U+2252, which is written as 81 E0, so it counts as one duplicate;
        // 81 E0 comes back as itself and does not count.
        if (written != sequence.bytes)
            ++duplicates;
    }
    // The exact number matters both ways: a higher one means that characters have moved to other
    // bytes, a lower one that a double reading was lost.
    EXPECT_EQ(duplicates, DuplicateCount(codePage)) << codePage;
}

INSTANTIATE_TEST_SUITE_P(Supported, EveryPage, testing::ValuesIn(TablePages()));

// The single-byte pages whose every byte Windows reads as some character,
// even the ones its published tables leave undefined, so a file read and
// written under the same page comes back byte for byte. (The other
// single-byte pages leave some bytes undefined in every table at hand; they
// read as U+FFFD.)
const std::vector<int> kPagesDefiningEveryByte = {
    37,   437,  500,  720,  737,  775,  850,  852,  855,  858,  860,  861,  862,  863,  865,  866,
    870,  874,  1026, 1047, 1140, 1141, 1142, 1143, 1144, 1145, 1146, 1147, 1148, 1149, 1250, 1251,
    1252, 1253, 1254, 1255, 1256, 1257, 1258, 10000, 20866, 28591, 28592, 28594, 28595, 28599, 28603, 28605};

class SingleBytePage : public testing::TestWithParam<int> {};

TEST_P(SingleBytePage, DefinesEveryByte)
{
    const int codePage = GetParam();
    std::string all;
    // The counter is an int because a char could not reach 256 and the loop would not end.
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    const std::string text = CodePageToUtf8(codePage, all);
    EXPECT_EQ(text.find(kReplacement), std::string::npos) << codePage;
    // Getting all 256 bytes back also shows that no two bytes of the page read as the same
    // character, since one of them would then be written as the other.
    EXPECT_EQ(Utf8ToCodePage(codePage, text), all) << codePage;
}

INSTANTIATE_TEST_SUITE_P(Supported, SingleBytePage, testing::ValuesIn(kPagesDefiningEveryByte));

TEST(CodePages, ClaimTheDoubleBytePagesAndTheAnsiPages)
{
    const std::vector<int> pages = ConvertedPages();
    // Named one by one because the page-wide suites follow the list of supported pages: a page
    // that dropped out of it would simply no longer be tested there.
    for (int codePage : {437, 850, 852, 865, 932, 936, 949, 1250, 1251, 1252, 1253, 1254, 1255, 1256, 1257, 1258})
        EXPECT_NE(std::ranges::find(pages, codePage), pages.end()) << codePage;
}

TEST(CodePages, OemIsCodePage437)
{
    std::string all;
    for (int b = 0; b < 256; ++b)
        all.push_back(static_cast<char>(b));
    EXPECT_EQ(CodePageToUtf8(1, all), CodePageToUtf8(437, all));
    // The text is U+256C, U+00C7 and the euro sign. Page 437 has the first two and lacks the euro,
    // so the "?" for a missing character is compared as well.
    EXPECT_EQ(Utf8ToCodePage(1, "\xE2\x95\xAC\xC3\x87\xE2\x82\xAC"), Utf8ToCodePage(437, "\xE2\x95\xAC\xC3\x87\xE2\x82\xAC"));
}

// --- Microsoft's mappings ---------------------------------------------------

struct KnownMapping {
    int codePage;
    // May hold several characters, as in the row FD FE FF, which reads as three.
    std::string bytes;
    const char* text;  // UTF-8
};

void PrintTo(const KnownMapping& m, std::ostream* os)
{
    *os << m.codePage << ": " << Hex(m.bytes) << " <-> " << m.text;
}

class MicrosoftMapping : public testing::TestWithParam<KnownMapping> {};

TEST_P(MicrosoftMapping, ReadsAndWritesAsWindows)
{
    const KnownMapping& m = GetParam();
    // Each row is checked in both directions, so it must give the bytes that writing prefers. The
    // other places of a doubled character belong in the DuplicateMapping table.
    EXPECT_EQ(CodePageToUtf8(m.codePage, m.bytes), m.text) << m.codePage << ": " << Hex(m.bytes);
    EXPECT_EQ(Utf8ToCodePage(m.codePage, m.text), m.bytes) << m.codePage << ": " << m.text;
}

INSTANTIATE_TEST_SUITE_P(Table, MicrosoftMapping, testing::Values(
    KnownMapping{850, Bytes({0x80}), "\u00C7"},
    KnownMapping{850, Bytes({0xD5}), "\u0131"},
    KnownMapping{850, Bytes({0x9B}), "\u00F8"},
    KnownMapping{850, Bytes({0xB0}), "\u2591"},
    KnownMapping{850, Bytes({0x7F}), "\x7F"},
    KnownMapping{850, Bytes({0x1A, 0x1C}), "\x1A\x1C"},
    KnownMapping{437, Bytes({0xE6}), "\u00B5"},
    KnownMapping{437, Bytes({0xE1}), "\u00DF"},
    KnownMapping{437, Bytes({0xFF}), "\u00A0"},
    KnownMapping{852, Bytes({0xAA}), "\u00AC"},
    KnownMapping{852, Bytes({0xA5}), "\u0105"},
    KnownMapping{852, Bytes({0xEE}), "\u0163"},
    KnownMapping{852, Bytes({0xD8}), "\u011B"},
    KnownMapping{865, Bytes({0x9B}), "\u00F8"},
    KnownMapping{865, Bytes({0xAF}), "\u00A4"},
    KnownMapping{865, Bytes({0x9D}), "\u00D8"},
    KnownMapping{1250, Bytes({0x81}), "\u0081"},
    KnownMapping{1250, Bytes({0x8A}), "\u0160"},
    KnownMapping{1250, Bytes({0xB9}), "\u0105"},
    KnownMapping{1251, Bytes({0x98}), "\u0098"},
    KnownMapping{1251, Bytes({0xC0}), "\u0410"},
    KnownMapping{1251, Bytes({0x88}), "\u20AC"},
    KnownMapping{1252, Bytes({0x80}), "\u20AC"},
    KnownMapping{1252, Bytes({0x81}), "\u0081"},
    KnownMapping{1252, Bytes({0x9D}), "\u009D"},
    KnownMapping{1252, Bytes({0xE9}), "\u00E9"},
    KnownMapping{1253, Bytes({0xA2}), "\u0386"},
    KnownMapping{1253, Bytes({0x81}), "\u0081"},
    KnownMapping{1253, Bytes({0xFF}), "\uF8FB"},
    KnownMapping{1254, Bytes({0xD0}), "\u011E"},
    KnownMapping{1255, Bytes({0xE0}), "\u05D0"},
    KnownMapping{1255, Bytes({0xCA}), "\u05BA"},
    KnownMapping{1256, Bytes({0xC7}), "\u0627"},
    KnownMapping{1256, Bytes({0x81}), "\u067E"},
    KnownMapping{1257, Bytes({0xC0}), "\u0104"},
    KnownMapping{1257, Bytes({0x8D}), "\u00A8"},
    KnownMapping{1258, Bytes({0xC3}), "\u0102"},
    KnownMapping{1258, Bytes({0xFE}), "\u20AB"},
    KnownMapping{1258, Bytes({0xDE}), "\u0303"},
    KnownMapping{874, Bytes({0xA1}), "\u0E01"},
    KnownMapping{874, Bytes({0xDB}), "\uF8C1"},
    KnownMapping{932, Bytes({0x5C}), "\\"},
    KnownMapping{932, Bytes({0x7E}), "~"},
    KnownMapping{932, Bytes({0x7F}), "\x7F"},
    KnownMapping{932, Bytes({0x81, 0x5F}), "\uFF3C"},
    KnownMapping{932, Bytes({0x81, 0x60}), "\uFF5E"},
    KnownMapping{932, Bytes({0x81, 0x7C}), "\uFF0D"},
    KnownMapping{932, Bytes({0x80}), "\u0080"},
    KnownMapping{932, Bytes({0xA0}), "\uF8F0"},
    KnownMapping{932, Bytes({0xFD, 0xFE, 0xFF}), "\uF8F1\uF8F2\uF8F3"},
    KnownMapping{932, Bytes({0xB1}), "\uFF71"},
    KnownMapping{932, Bytes({0x82, 0xA0}), "\u3042"},
    KnownMapping{932, Bytes({0x87, 0x40}), "\u2460"},
    KnownMapping{932, Bytes({0xF0, 0x40}), "\uE000"},
    KnownMapping{932, Bytes({0xF9, 0xFC}), "\uE757"},
    KnownMapping{932, Bytes({0x81, 0xE0}), "\u2252"},
    KnownMapping{932, Bytes({0x87, 0x54}), "\u2160"},
    KnownMapping{932, Bytes({0xFA, 0x40}), "\u2170"},
    KnownMapping{932, Bytes({0xFA, 0x5C}), "\u7E8A"},
    KnownMapping{949, Bytes({0xB0, 0xA1}), "\uAC00"},
    KnownMapping{949, Bytes({0x81, 0x41}), "\uAC02"},
    KnownMapping{949, Bytes({0x80}), "\u0080"},
    KnownMapping{949, Bytes({0xFF}), "\uF8F7"},
    KnownMapping{949, Bytes({0xC9, 0xA1}), "\uE000"},
    KnownMapping{949, Bytes({0x5C}), "\\"},
    KnownMapping{936, Bytes({0xB0, 0xA1}), "\u554A"},
    KnownMapping{936, Bytes({0x80}), "\u20AC"},
    KnownMapping{936, Bytes({0xFF}), "\uF8F5"},
    KnownMapping{936, Bytes({0xAA, 0xA1}), "\uE000"},
    KnownMapping{936, Bytes({0x81, 0x40}), "\u4E02"},
    KnownMapping{950, Bytes({0xA4, 0x40}), "\u4E00"},
    KnownMapping{950, Bytes({0x80}), "\u0080"},
    KnownMapping{950, Bytes({0xFF}), "\uF8F8"},
    KnownMapping{20866, Bytes({0xC1}), "\u0430"},
    KnownMapping{28591, Bytes({0x80, 0xFF}), "\u0080\u00FF"},
    KnownMapping{28605, Bytes({0xA4}), "\u20AC"}));

// Characters 932 holds twice read from both places and are written to the
// one Windows prefers.
struct DuplicateMapping {
    std::string bytes;
    const char* text;
    // The preferred place, different from the bytes read in every row; equal ones would belong in
    // the KnownMapping table.
    std::string written;
};

void PrintTo(const DuplicateMapping& m, std::ostream* os)
{
    *os << Hex(m.bytes) << " -> " << m.text << " -> " << Hex(m.written);
}

class Duplicate932 : public testing::TestWithParam<DuplicateMapping> {};

TEST_P(Duplicate932, IsWrittenAtThePreferredPlace)
{
    EXPECT_EQ(CodePageToUtf8(932, GetParam().bytes), GetParam().text);
    EXPECT_EQ(Utf8ToCodePage(932, GetParam().text), GetParam().written);
}

// No single row of the page wins every time: 81 is preferred to 87 for U+2252, 87 to FA for
// U+2160, and FA to ED for U+7E8A. A rule such as "take the lowest bytes" would fail on the last
// one.
INSTANTIATE_TEST_SUITE_P(Table, Duplicate932, testing::Values(
    DuplicateMapping{Bytes({0x87, 0x90}), "\u2252", Bytes({0x81, 0xE0})},
    DuplicateMapping{Bytes({0x87, 0x9A}), "\u2235", Bytes({0x81, 0xE6})},
    DuplicateMapping{Bytes({0xED, 0x40}), "\u7E8A", Bytes({0xFA, 0x5C})},
    DuplicateMapping{Bytes({0xEE, 0xEF}), "\u2170", Bytes({0xFA, 0x40})},
    DuplicateMapping{Bytes({0xFA, 0x4A}), "\u2160", Bytes({0x87, 0x54})},
    DuplicateMapping{Bytes({0xFA, 0x54}), "\uFFE2", Bytes({0x81, 0xCA})},
    DuplicateMapping{Bytes({0xFA, 0x58}), "\u3231", Bytes({0x87, 0x8A})}));

// --- What cannot be converted -----------------------------------------------

struct Conversion {
    int codePage;
    // UTF-8 in the two suites that write to a page, and bytes of the page in UndefinedBytes, which
    // reads. The expected string is the other side in each case.
    std::string input;
    std::string expected;
};

// The input is shown in hex since many rows are deliberately not valid text.
void PrintTo(const Conversion& c, std::ostream* os)
{
    *os << c.codePage << ": " << Hex(c.input);
}

class Unmappable : public testing::TestWithParam<Conversion> {};

// No best fit: a character without a place is "?", never a look-alike.
TEST_P(Unmappable, IsWrittenAsQuestionMark)
{
    EXPECT_EQ(Utf8ToCodePage(GetParam().codePage, GetParam().input), GetParam().expected)
        << GetParam().codePage << ": " << GetParam().input;
}

// U+1F600 lies beyond the 16-bit range and still gives one "?", not one for each half of a
// surrogate pair. The first 949 row has no "?" at all: that page holds Japanese kana, so both
// characters are written as pairs.
INSTANTIATE_TEST_SUITE_P(Table, Unmappable, testing::Values(
    Conversion{850, "\u20AC", "?"},
    Conversion{850, "a\u0100b", "a?b"},
    Conversion{1252, "\u0100", "?"},          // best fit would give A
    Conversion{1252, "\uFF21", "?"},          // fullwidth A
    Conversion{1251, "caf\u00E9", "caf?"},
    Conversion{1253, "\u00AA", "?"},
    Conversion{932, "\u00A5", "?"},            // best fit would give 5C
    Conversion{932, "\u203E", "?"},
    Conversion{932, "\U0001F600x", "?x"},
    Conversion{936, "\uAC00", "?"},
    Conversion{949, "\u3042\uAC00", Bytes({0xAA, 0xA2, 0xB0, 0xA1})},
    Conversion{949, "\u00E9", "?"},
    Conversion{852, "\uFFFD", "?"}));

class InvalidUtf8 : public testing::TestWithParam<Conversion> {};

// Each ill-formed part of the text is one character no page holds.
TEST_P(InvalidUtf8, IsWrittenAsQuestionMarks)
{
    EXPECT_EQ(Utf8ToCodePage(GetParam().codePage, GetParam().input), GetParam().expected)
        << GetParam().codePage << ": " << Hex(GetParam().input);
}

// The number of marks depends on how far a sequence could have been valid. E2 82 is a proper
// beginning cut short by 61, so it counts once and the "a" survives. ED cannot be followed by A0,
// so ED, A0 and 80 count separately and give three. In the 850 row the stray 80 gives "?", and C3
// A9 after it is still read as é and written as 82.
INSTANTIATE_TEST_SUITE_P(Table, InvalidUtf8, testing::Values(
    Conversion{1252, Bytes({0xFF}), "?"},
    Conversion{1252, Bytes({0x61, 0xC3}), "a?"},
    Conversion{1252, Bytes({0xE2, 0x82, 0x61}), "?a"},
    Conversion{1252, Bytes({0xED, 0xA0, 0x80}), "???"},
    Conversion{1252, Bytes({0xC0, 0x80}), "??"},
    Conversion{850, Bytes({0x80, 0xC3, 0xA9}), "?\x82"},
    Conversion{932, Bytes({0xE3, 0x81, 0x82, 0xE3, 0x81}), Bytes({0x82, 0xA0, 0x3F})},
    Conversion{936, Bytes({0xF8, 0x88, 0x80, 0x80, 0x80}), "?????"}));

class UndefinedBytes : public testing::TestWithParam<Conversion> {};

TEST_P(UndefinedBytes, ReadAsReplacementCharacter)
{
    EXPECT_EQ(CodePageToUtf8(GetParam().codePage, GetParam().input), GetParam().expected)
        << GetParam().codePage << ": " << Hex(GetParam().input);
}

INSTANTIATE_TEST_SUITE_P(Table, UndefinedBytes, testing::Values(
    Conversion{932, Bytes({0x85, 0x40}), "\uFFFD"},           // an undefined pair is one character
    Conversion{932, Bytes({0x61, 0x81}), "a\uFFFD"},          // lead byte at the end
    Conversion{932, Bytes({0x81, 0x20, 0x62}), "\uFFFD b"},   // not a trail byte: read afresh
    Conversion{932, Bytes({0x81, 0x0A}), "\uFFFD\n"},
    Conversion{936, Bytes({0x81, 0x7F}), "\uFFFD\x7F"},
    Conversion{936, Bytes({0xFE}), "\uFFFD"},
    Conversion{949, Bytes({0xA2, 0xE8}), "\uFFFD"},
    Conversion{949, Bytes({0xB0, 0x30}), "\uFFFD0"},
    Conversion{950, Bytes({0xA3, 0xC0, 0x41}), "\uFFFDA"}));

// --- Glyph sets -------------------------------------------------------------

TEST(StringCodec, UsesTheGameGlyphSetsForTheirCodePages)
{
    // Bytes above 7F are what tells the glyph sets from the plain pages, so the sample has
    // several. The same bytes go through all four calls, and 1252 stands for a page without a
    // glyph set.
    const std::string game = Bytes({0x41, 0xCA, 0x44, 0xEE, 0xF5, 0xC0, 0xE0, 0x3E, 0x62});
    EXPECT_EQ(DecodeString(-1, game), RussianToUTF8(game));
    EXPECT_EQ(DecodeString(852, game), GHToLat2(game));
    EXPECT_EQ(DecodeString(949, game), GHToKor(game));
    EXPECT_EQ(DecodeString(1252, game), CodePageToUtf8(1252, game));

    // Holds ASCII, Polish, Korean and Cyrillic letters, so each encoder also meets characters from
    // outside its own language.
    const std::string text = "A\u0105\u0141\uAD0C\u0436";
    EXPECT_EQ(EncodeString(-1, text), UTF8ToRussian(text));
    EXPECT_EQ(EncodeString(852, text), Lat2ToGH(text));
    EXPECT_EQ(EncodeString(949, text), KorToGH(text));
    // Cyrillic has two ways out: -1 uses the game's glyph set, while 1251 is the ordinary Windows
    // page.
    EXPECT_EQ(EncodeString(1251, text), Utf8ToCodePage(1251, text));
}

TEST(StringCodec, PlainPagesRoundTripThroughDecodeAndEncode)
{
    const struct {
        int codePage;
        const char* text;
    } cases[] = {{850, "Caf\u00E9 \u00C7a"}, {932, "\u65E5\u672C\u8A9E\uFF71"}, {936, "\u4E2D\u6587"},
                 {865, "Sm\u00F8rrebr\u00F8d"}, {1251, "\u041F\u0440\u0438\u0432\u0435\u0442"}};
    // Each text uses characters its page holds; any other would come back as "?". This shows that
    // the two directions agree, and the mapping table above fixes the actual bytes.
    for (const auto& c : cases)
        EXPECT_EQ(DecodeString(c.codePage, EncodeString(c.codePage, c.text)), c.text) << c.codePage;
}

TEST(StringCodec, EmptyStringsStayEmpty)
{
    // Covers the glyph sets, the pass-through numbers and plain pages, as they take different
    // paths.
    for (int codePage : {-1, 0, 437, 850, 852, 932, 949, 1252, 65001}) {
        EXPECT_EQ(DecodeString(codePage, ""), "") << codePage;
        EXPECT_EQ(EncodeString(codePage, ""), "") << codePage;
    }
}

// The window may load on a worker thread while another converts: the first
// use of a page from several threads at once must build it once and give
// every thread the same answers.
TEST(CodePages, FirstUseFromSeveralThreadsAgrees)
{
    const std::string bytes = Bytes({0xB0, 0xA1, 0x41, 0xC6, 0xD0, 0x80, 0xFF});
    // Sized before the threads start. Each thread writes its own element and the vector does not
    // grow, so the results need no lock.
    std::vector<std::string> results(4);
    std::vector<std::thread> threads;
    // The index is captured by value because the loop changes it while earlier threads may still
    // be running; the results and the input are shared by reference and outlive the threads.
    for (size_t i = 0; i < results.size(); ++i)
        threads.emplace_back([&, i] { results[i] = CodePageToUtf8(950, bytes); });
    // The results may be read only after every join, and destroying a thread that was not joined
    // would end the program.
    for (std::thread& t : threads)
        t.join();
    for (const std::string& r : results)
        EXPECT_EQ(r, results.front());
    // Equal answers could still be equally wrong, so the shared result is also written back and
    // must give the original bytes.
    EXPECT_EQ(Utf8ToCodePage(950, results.front()), bytes);
}

}  // namespace
}  // namespace ghs
