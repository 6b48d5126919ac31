/*
 * Checks that text is cut into lines at CR LF, LF and CR, and that raw bytes become UTF-8 text as
 * their leading byte-order mark tells. Splitting and decoding are each a table of named cases run
 * through one parameterised test, with linesOf() collecting what the splitter yields. The last
 * test has no table: it compares Utf16ToUtf8 with ICU on generated bytes, in both byte orders.
 */
#include "formats/line_reader.h"

#include <gtest/gtest.h>

#include <unicode/unistr.h>

#include <random>
#include <string>
#include <vector>

namespace ghs {
namespace {

using namespace std::string_literals;

using Lines = std::vector<std::string>;

Lines linesOf(std::string_view text)
{
    Lines out;
    LineReader reader(text);
    for (std::string_view line; reader.next(line);)
        out.emplace_back(line);
    return out;
}

struct SplitCase {
    const char* name;
    // A std::string rather than a C string, so that a case can hold NUL bytes, given with the s
    // suffix.
    std::string text;
    Lines lines;
};

void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << c.name;
}

class LineReaderTest : public testing::TestWithParam<SplitCase> {};

TEST_P(LineReaderTest, SplitsAtEveryKindOfLineBreak)
{
    EXPECT_EQ(linesOf(GetParam().text), GetParam().lines);
}

// CR and LF join only in that order: "a\n\rb" gives "a", "", "b". A break ends a line instead of
// starting one, so "\r\n\r\nx\r\n\r\n" is four lines, with nothing after the last break.
INSTANTIATE_TEST_SUITE_P(
    LineBreaks, LineReaderTest,
    testing::Values(SplitCase{"Empty", "", {}},
                    SplitCase{"OneLineNoBreak", "abc", {"abc"}},
                    SplitCase{"FinalBreakAddsNoLine", "abc\r\n", {"abc"}},
                    SplitCase{"LoneBreakIsOneEmptyLine", "\r\n", {""}},
                    SplitCase{"CrLf", "a\r\nb\r\nc", {"a", "b", "c"}},
                    SplitCase{"Lf", "a\nb\n", {"a", "b"}},
                    SplitCase{"Cr", "a\rb\r", {"a", "b"}},
                    SplitCase{"MixedBreaks", "a\rb\nc\r\nd", {"a", "b", "c", "d"}},
                    SplitCase{"LfCrIsTwoBreaks", "a\n\rb", {"a", "", "b"}},
                    SplitCase{"EmptyLinesKept", "\r\n\r\nx\r\n\r\n", {"", "", "x", ""}},
                    SplitCase{"NulBytesStayInLine", "a\0b\nc"s, {"a\0b"s, "c"}}),
    [](const auto& info) { return std::string(info.param.name); });

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::string text;
    TextEncoding encoding;
};

void PrintTo(const DecodeCase& c, std::ostream* os)
{
    *os << c.name;
}

class DecodeTextBytesTest : public testing::TestWithParam<DecodeCase> {};

TEST_P(DecodeTextBytesTest, DropsMarkAndConvertsUtf16)
{
    const DecodedText decoded = DecodeTextBytes(GetParam().bytes);
    EXPECT_EQ(decoded.text, GetParam().text);
    EXPECT_EQ(decoded.encoding, GetParam().encoding);
}

// UTF-16 units are read in the order the mark gives: 3D D8 00 DE after FF FE is the pair D83D
// DE00, U+1F600, four bytes of UTF-8. A surrogate without its partner becomes one U+FFFD, and the
// unit after it is still read.
INSTANTIATE_TEST_SUITE_P(
    Marks, DecodeTextBytesTest,
    testing::Values(
        DecodeCase{"NoMarkKeepsBytes", "\xFF\x80q", "\xFF\x80q", TextEncoding::Bytes},
        DecodeCase{"Utf8Mark", "\xEF\xBB\xBFhi", "hi", TextEncoding::Utf8WithMark},
        DecodeCase{"Utf8MarkAlone", "\xEF\xBB\xBF", "", TextEncoding::Utf8WithMark},
        DecodeCase{"Utf16LE", "\xFF\xFEh\0\x16\x04\r\0\n\0"s, "h\xD0\x96\r\n", TextEncoding::Utf16LE},
        DecodeCase{"Utf16BE", "\xFE\xFF\0h\x04\x16"s, "h\xD0\x96", TextEncoding::Utf16BE},
        DecodeCase{"Utf16SurrogatePair", "\xFF\xFE\x3D\xD8\x00\xDE"s, "\xF0\x9F\x98\x80",
                   TextEncoding::Utf16LE},
        DecodeCase{"Utf16LoneSurrogate", "\xFF\xFE\x3D\xD8x\0"s, "\xEF\xBF\xBDx", TextEncoding::Utf16LE},
        DecodeCase{"Utf16OddLastByte", "\xFF\xFEx\0y"s, "x\xEF\xBF\xBD", TextEncoding::Utf16LE},
        DecodeCase{"MarkOnlyAtStart", "a\xEF\xBB\xBF", "a\xEF\xBB\xBF", TextEncoding::Bytes},
        DecodeCase{"Utf16ThreeByteCharacters", "\xFE\xFF\x20\xAC\xFF\xFF"s, "\xE2\x82\xAC\xEF\xBF\xBF",
                   TextEncoding::Utf16BE},
        DecodeCase{"Utf16LastCharacter", "\xFE\xFF\xDB\xFF\xDF\xFF"s, "\xF4\x8F\xBF\xBF", TextEncoding::Utf16BE},
        DecodeCase{"Utf16LoneTrailSurrogate", "\xFF\xFE\x00\xDEx\0"s, "\xEF\xBF\xBDx", TextEncoding::Utf16LE},
        DecodeCase{"Utf16LeadSurrogateLast", "\xFF\xFEx\0\x3D\xD8"s, "x\xEF\xBF\xBD", TextEncoding::Utf16LE},
        DecodeCase{"Utf16TwoLeadsThenTrail", "\xFF\xFE\x3D\xD8\x3D\xD8\x00\xDE"s, "\xEF\xBF\xBD\xF0\x9F\x98\x80",
                   TextEncoding::Utf16LE},
        DecodeCase{"Utf16Nul", "\xFF\xFE\0\0a\0"s, "\0a"s, TextEncoding::Utf16LE}),
    [](const auto& info) { return std::string(info.param.name); });

// UTF-16 of any bytes converts as ICU converts it: surrogate pairs joined,
// every unpaired surrogate and a lone last byte one U+FFFD.
TEST(Utf16ToUtf8, AgreesWithIcuOnAnyBytes)
{
    // A fixed seed gives the same bytes on every run, so a failing round can be repeated.
    std::mt19937 random(20240611);
    // Bytes that make surrogates, ASCII and the rest equally likely.
    const unsigned char highBytes[] = {0x00, 0x04, 0x20, 0xD8, 0xDB, 0xDC, 0xDF, 0xFF};
    for (int round = 0; round < 2000; ++round) {
        // Lengths run from 0 to 63, so odd ones with a lone last byte come up too.
        std::string bytes(random() % 64, '\0');
        // The table byte is the second of each unit, so it is the high byte in little-endian
        // reading, where D8, DB, DC and DF make half the units surrogates.
        for (size_t i = 0; i < bytes.size(); ++i)
            bytes[i] = static_cast<char>(i % 2 == 0 ? random() : highBytes[random() % std::size(highBytes)]);
        for (bool bigEndian : {false, true}) {
            std::u16string units;
            for (size_t at = 0; at + 1 < bytes.size(); at += 2) {
                // Unsigned first: a negative char would be sign-extended and spoil the other byte
                // in the OR.
                const auto first = static_cast<unsigned char>(bytes[at]);
                const auto second = static_cast<unsigned char>(bytes[at + 1]);
                units.push_back(static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first));
            }
            if (bytes.size() % 2 != 0)
                units.push_back(u'\uFFFD');
            std::string expected;
            // The length is passed and the terminated flag is false because the units may hold
            // U+0000 themselves. ICU writes U+FFFD for each unpaired surrogate.
            icu::UnicodeString(false, units.data(), static_cast<int32_t>(units.size())).toUTF8String(expected);
            ASSERT_EQ(Utf16ToUtf8(bytes, bigEndian), expected) << round << (bigEndian ? " BE" : " LE");
        }
    }
}

}  // namespace
}  // namespace ghs
