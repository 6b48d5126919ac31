/*
 * Checks that plain text files turn into string tables, one line to a string, and back again.
 * Named byte images go through ParseTextImage first; the later tests build images with
 * BuildTextImage, read them back, and then save and load a real file in a temporary folder. The
 * last test looks at the warning that a read leaves in its ReadReport.
 */
#include "encoding/codepage.h"
#include "base/errors.h"
#include "formats/file_io.h"
#include "formats/text_file.h"

#include "tests/core/test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace ghs {
namespace {

using namespace std::string_literals;

namespace fs = std::filesystem;

struct ReadCase {
    const char* name;
    // The UTF-16 cases need the s suffix: without it the string would end at the first NUL, after
    // "\r" in the little-endian one.
    std::string bytes;
    Strings strings;
};

// googletest finds this by argument-dependent lookup and prints the case's name instead of its raw
// bytes.
void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class ParseTextImageTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ParseTextImageTest, EveryLineBecomesOneString)
{
    const StringTable table = ParseTextImage(GetParam().bytes);
    EXPECT_EQ(textsOf(table), GetParam().strings);
    // Row 0 holds no string, so row 1 carries number 0.
    for (int r = 1; r < table.rowCount(); ++r)
        EXPECT_EQ(table.number(r), std::to_string(r - 1));
}

// A break ends a line rather than starting one: "\r\n\n\r" reads as CR LF, LF and CR, three empty
// strings with no fourth after them.
INSTANTIATE_TEST_SUITE_P(
    Files, ParseTextImageTest,
    testing::Values(
        ReadCase{"ZeroBytes", "", {}},
        ReadCase{"ThreeStringsCrLf", "\r\nword\r\na b, c\r\n", {"", "word", "a b, c"}},
        ReadCase{"LastLineWithoutBreak", "\r\nword\r\na b, c", {"", "word", "a b, c"}},
        ReadCase{"LfEnds", "one\ntwo\n", {"one", "two"}},
        ReadCase{"CrEnds", "one\rtwo\r", {"one", "two"}},
        ReadCase{"Utf8MarkDropped", "\xEF\xBB\xBF\xD0\x96\r\nx", {"\xD0\x96", "x"}},
        ReadCase{"Utf16LEConverted", "\xFF\xFE\x16\x04\r\0\n\0y\0"s, {"\xD0\x96", "y"}},
        ReadCase{"Utf16BEConverted", "\xFE\xFF\0a\0\n\xAC\0"s, {"a", "\xEA\xB0\x80"}},
        ReadCase{"RawBytesUnchanged", "\x80\xFF\x01\r\n", {"\x80\xFF\x01"}},
        ReadCase{"OnlyLineBreaks", "\r\n\n\r", {"", "", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TextFile, WritesCrLfAfterEveryLine)
{
    EXPECT_EQ(BuildTextImage(tableOf({"", "word", "a b, c"})), "\r\nword\r\na b, c\r\n");
    EXPECT_EQ(BuildTextImage(StringTable()), "");
    // A string holding a line break spans two lines and comes back as two strings.
    const std::string image = BuildTextImage(tableOf({"first\nsecond"}));
    // The inner "\n" is written as it stands; only the end of the string gets CR LF.
    EXPECT_EQ(image, "first\nsecond\r\n");
    EXPECT_EQ(textsOf(ParseTextImage(image)), (Strings{"first", "second"}));
}

TEST(TextFile, RoundTripKeepsNonAsciiBytes)
{
    const Strings strings = {"\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82", "\xEC\x95\x88\xEB\x85\x95",
                             "\xE3\x81\x93\xE3\x82\x93", "", "tab\there", "\"quoted\""};
    EXPECT_EQ(textsOf(ParseTextImage(BuildTextImage(tableOf(strings)))), strings);
}

TEST(TextFile, LoadKeepsCaptionAndSaveWritesFile)
{
    TempDir dir;
    const std::string path = dir.file("strings.txt");
    SaveTextFile(tableOf({"alpha", "", "gamma"}), path, kDefaultCodePage);
    EXPECT_EQ(ReadWholeFile(path), "alpha\r\n\r\ngamma\r\n");

    StringTable table = tableOf({"old"});
    table.setCell(1, 0, "Texte");
    table.setCell(0, 0, "corner");
    // The load replaces the strings and empties the corner cell, but the caption set above
    // survives.
    EXPECT_TRUE(LoadTextFile(table, path, kDefaultCodePage, UncheckedReport()));
    EXPECT_EQ(textsOf(table), (Strings{"alpha", "", "gamma"}));
    EXPECT_EQ(table.cell(1, 0), "Texte");
    EXPECT_EQ(table.cell(0, 0), "");
}



TEST(TextFile, LinesThatAreNotUtf8LoadWithAWarningNamingTheFirst)
{
    const struct {
        std::string bytes;
        long line;
    } cases[] = {
        {"ok\r\ncaf\xE9\r\n\xFF\r\n", 2},
        {"\xC3", 1},
        {"a\rb\nc\r\n\xE2\x82", 4},
        {"fine \xE2\x82\xAC\r\n\xF0\x9F\x98\x80", 0},
        {"\xFF\xFEx\0"s, 0},  // UTF-16 is UTF-8 once read
    };
    for (const auto& c : cases) {
        ReadReport report;
        const StringTable table = ParseTextImage(c.bytes, StringTable(), "notes.txt", report);
        if (c.line == 0) {
            EXPECT_TRUE(report.warnings.empty()) << Hex(c.bytes);
            continue;
        }
        ASSERT_EQ(report.warnings.size(), 1u) << Hex(c.bytes);
        EXPECT_EQ(report.warnings[0].line, c.line) << Hex(c.bytes);
        EXPECT_TRUE(FormatWarning(report.warnings[0]).starts_with("notes.txt:" + std::to_string(c.line) + ": warning: not UTF-8"));
        // The lines are kept byte for byte all the same.
        EXPECT_EQ(table, ParseTextImage(c.bytes));
    }
}

}  // namespace
}  // namespace ghs
