// The pages beyond those the game names: every Windows code page ICU has a
// table for, read as Windows reads them (as Python's codecs, which carry the
// tables Unicode publishes for Microsoft, read them, where the two could be
// compared).

#include "base/errors.h"
#include "encoding/codepage.h"
#include "encoding/string_converter.h"

#include "tests/core/test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace ghs {
namespace {

struct KnownMapping {
    int codePage;
    std::string bytes;
    const char* text;  // UTF-8
};

void PrintTo(const KnownMapping& m, std::ostream* os)
{
    *os << m.codePage << ": " << Hex(m.bytes) << " <-> " << m.text;
}

class WindowsMapping : public testing::TestWithParam<KnownMapping> {};

TEST_P(WindowsMapping, ReadsAndWritesAsWindows)
{
    const KnownMapping& m = GetParam();
    EXPECT_EQ(CodePageToUtf8(m.codePage, m.bytes), m.text) << m.codePage << ": " << Hex(m.bytes);
    EXPECT_EQ(Utf8ToCodePage(m.codePage, m.text), m.bytes) << m.codePage << ": " << m.text;
}

INSTANTIATE_TEST_SUITE_P(Table, WindowsMapping, testing::Values(
    KnownMapping{37, Bytes({0xC1, 0x25, 0x15}), "A\n\u0085"},
    KnownMapping{1140, Bytes({0x9F}), "\u20AC"},
    KnownMapping{1026, Bytes({0x9A}), "\u00AA"},
    KnownMapping{720, Bytes({0x80, 0x9B}), "\u0080\u0624"},
    KnownMapping{864, Bytes({0x25, 0xD7}), "\u066A\uFEC1"},
    KnownMapping{869, Bytes({0x88}), "\u00B7"},
    KnownMapping{857, Bytes({0x8D}), "\u0131"},
    KnownMapping{10000, Bytes({0x80}), "\u00C4"},
    KnownMapping{20127, Bytes({0x41, 0x7F}), "A\x7F"},
    KnownMapping{21866, Bytes({0xA4}), "\u0454"},
    KnownMapping{28597, Bytes({0xE1}), "\u03B1"},
    KnownMapping{20936, Bytes({0xD6, 0xD0}), "\u4E2D"},
    KnownMapping{51949, Bytes({0xB0, 0xA1}), "\uAC00"},
    KnownMapping{20932, Bytes({0xA4, 0xA2}), "\u3042"},
    KnownMapping{50220, Bytes({0x1B, 0x24, 0x42, 0x24, 0x22, 0x1B, 0x28, 0x42}), "\u3042"},
    KnownMapping{54936, Bytes({0x81, 0x30, 0x86, 0x38, 0x94, 0x39, 0xFC, 0x36}), "\u00C0\U0001F600"}));

TEST(CodePages, CharactersWithoutAPlaceAreQuestionMarks)
{
    EXPECT_EQ(Utf8ToCodePage(864, "%"), "?");  // 25 is the Arabic percent sign
    EXPECT_EQ(Utf8ToCodePage(37, "\u20AC"), "?");
    // An ill-formed byte reads as U+FFFD, which GB18030 holds.
    EXPECT_EQ(Utf8ToCodePage(54936, "\xFF"), "\x84\x31\xA4\x37");
}

TEST(CodePages, StringByStringPagesRoundTripTheirScripts)
{
    const struct {
        int codePage;
        const char* text;
    } cases[] = {
        {20932, "ASCII あ日本ｱ"}, {51932, "あ 一"}, {50220, "x あカ y"},
        {50225, "가 a"}, {52936, "中文 ~ z"}, {54936, "À中😀 €"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CodePageToUtf8(c.codePage, Utf8ToCodePage(c.codePage, c.text)), c.text) << c.codePage;
        EXPECT_EQ(DecodeString(c.codePage, EncodeString(c.codePage, c.text)), c.text) << c.codePage;
    }
    EXPECT_EQ(Utf8ToCodePage(54936, "Ā☃"), EncodeString(54936, "Ā☃"));
    EXPECT_EQ(Utf8ToCodePage(20932, "가"), "?");
    EXPECT_EQ(CodePageToUtf8(20127, Bytes({0x41, 0xE9})), "A\uFFFD");
    // ICU leaves a string in HZ's GB mode at its end; each string is read
    // from the start state, so both forms read back.
    EXPECT_EQ(CodePageToUtf8(52936, "~{VP~}"), "\u4E2D");
    EXPECT_EQ(CodePageToUtf8(52936, Utf8ToCodePage(52936, "\u4E2D")), "\u4E2D");
}

TEST(CodePages, AStringBeyondWhatIcuCountsIsRefusedNotEmptied)
{
    // The size alone is refused before any byte is read, so the view may be
    // far longer than the buffer behind it.
    const StringConverter shiftStates(50220);
    const char bytes[] = "abc";
    const std::string_view huge(bytes, size_t{1} << 31);
    char out[16];
    EXPECT_THROW(shiftStates.decodeTo(huge, out), Error);
    EXPECT_THROW(shiftStates.encodeTo(huge, out), Error);
}

}  // namespace
}  // namespace ghs
