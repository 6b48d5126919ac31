#include "formats/line_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ghs {
namespace {

using namespace std::string_literals;

using Lines = std::vector<std::string>;

Lines linesOf(std::string_view text)
{
    Lines out;
    for (std::string_view line : SplitLines(text))
        out.emplace_back(line);
    return out;
}

struct SplitCase {
    const char* name;
    std::string text;
    Lines lines;
};

void PrintTo(const SplitCase& c, std::ostream* os)
{
    *os << c.name;
}

class SplitLinesTest : public testing::TestWithParam<SplitCase> {};

TEST_P(SplitLinesTest, SplitsAtEveryKindOfLineBreak)
{
    EXPECT_EQ(linesOf(GetParam().text), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    LineBreaks, SplitLinesTest,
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
        DecodeCase{"MarkOnlyAtStart", "a\xEF\xBB\xBF", "a\xEF\xBB\xBF", TextEncoding::Bytes}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ghs
