#include "encoding/codepage.h"
#include "formats/csv_file.h"
#include "base/errors.h"
#include "formats/file_io.h"

#include "tests/core/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace ghs {
namespace {

using namespace std::string_literals;

namespace fs = std::filesystem;
using Row = std::pair<std::string, std::string>;  // number cell, string
using Rows = std::vector<Row>;

Rows rowsOf(const StringTable& t)
{
    Rows out;
    for (int r = 1; r < t.rowCount(); ++r)
        out.emplace_back(t.number(r), std::string(t.text(r)));
    return out;
}

struct WriteCase {
    const char* name;
    Strings strings;
    std::string image;
};

void PrintTo(const WriteCase& c, std::ostream* os)
{
    *os << c.name;
}

class BuildCsvImageTest : public testing::TestWithParam<WriteCase> {};

TEST_P(BuildCsvImageTest, QuotesOnlyWhereNeeded)
{
    EXPECT_EQ(BuildCsvImage(tableOf(GetParam().strings)), GetParam().image);
}

INSTANTIATE_TEST_SUITE_P(
    Layout, BuildCsvImageTest,
    testing::Values(
        WriteCase{"NoStringsGivesTitleLineAlone", {}, ",Text\r\n"},
        WriteCase{"ThreeStrings", {"", "word", "a b, c"}, ",Text\r\n0,\r\n1,word\r\n2,\"a b, c\"\r\n"},
        WriteCase{"QuoteDoubled", {"say \"hi\""}, ",Text\r\n0,\"say \"\"hi\"\"\"\r\n"},
        WriteCase{"BareQuoteOnly", {"\""}, ",Text\r\n0,\"\"\"\"\r\n"},
        WriteCase{"LineBreakQuoted", {"a\r\nb"}, ",Text\r\n0,\"a\r\nb\"\r\n"},
        WriteCase{"ControlByteQuoted", {"a\x01"s, "\0"s},
                  ",Text\r\n0,\"a\x01\"\r\n1,\"\0\"\r\n"s},
        WriteCase{"HighBytesBare", {"\xD0\x96\xEC\x95\x88\x7F"}, ",Text\r\n0,\xD0\x96\xEC\x95\x88\x7F\r\n"},
        WriteCase{"SemicolonBare", {"a;b"}, ",Text\r\n0,a;b\r\n"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CsvFile, TitleRowAndStoredNumbersAreWritten)
{
    StringTable table = tableOf({"x", "y", "z"});
    table.setCell(0, 0, "No.");
    table.setCell(1, 0, "Texte traduit");
    table.setNumber(2, "");
    table.setNumber(3, "007");
    EXPECT_EQ(BuildCsvImage(table), "No.,\"Texte traduit\"\r\n0,x\r\n,y\r\n007,z\r\n");
}

struct ReadCase {
    const char* name;
    std::string bytes;
    Row titles;
    Rows rows;
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class ParseCsvImageTest : public testing::TestWithParam<ReadCase> {};

TEST_P(ParseCsvImageTest, RecordsFillRowsInOrder)
{
    const StringTable table = ParseCsvImage(GetParam().bytes);
    EXPECT_EQ(table.cell(0, 0), GetParam().titles.first);
    EXPECT_EQ(table.cell(1, 0), GetParam().titles.second);
    EXPECT_EQ(rowsOf(table), GetParam().rows);
}

INSTANTIATE_TEST_SUITE_P(
    Records, ParseCsvImageTest,
    testing::Values(
        ReadCase{"ZeroBytes", "", {"", "Text"}, {}},
        ReadCase{"OnlyEmptyLines", "\r\n\n\r", {"", "Text"}, {}},
        ReadCase{"TitleLineOnly", ",Text\r\n", {"", "Text"}, {}},
        ReadCase{"ThreeStrings",
                 ",Text\r\n0,\r\n1,word\r\n2,\"a b, c\"\r\n",
                 {"", "Text"},
                 {{"0", ""}, {"1", "word"}, {"2", "a b, c"}}},
        ReadCase{"NumbersKeptAsWritten", "No.,Caption\n7,a\n,b\n007,c", {"No.", "Caption"}, {{"7", "a"}, {"", "b"}, {"007", "c"}}},
        ReadCase{"QuotedLineBreaksAndQuotes",
                 ",Text\r\n0,\"a\r\nb\"\r\n1,\"say \"\"hi\"\"\"\r\n",
                 {"", "Text"},
                 {{"0", "a\r\nb"}, {"1", "say \"hi\""}}},
        ReadCase{"EmptyLinesSkipped", "\r\n,Text\r\n\r\n\r\n0,a\n\n1,b\r\r", {"", "Text"}, {{"0", "a"}, {"1", "b"}}},
        ReadCase{"LoneCommaIsEmptyRow", ",Text\r\n,\r\n", {"", "Text"}, {{"", ""}}},
        ReadCase{"ExtraFieldsIgnored", "a,b,c\r\n0,x,y,z\r\n", {"a", "b"}, {{"0", "x"}}},
        ReadCase{"MissingFieldEmpty", "only,title\r\nfive\r\n", {"only", "title"}, {{"five", ""}}},
        // Separators spreadsheets save with: the title record tells.
        ReadCase{"Semicolons", ";Text\r\n0;\"a, b\"\r\n1;c;d\r\n", {"", "Text"}, {{"0", "a, b"}, {"1", "c"}}},
        ReadCase{"SemicolonInQuotedTitleIsNoSeparator", "\"a;b\",Text\r\n0,x;y\r\n", {"a;b", "Text"}, {{"0", "x;y"}}},
        ReadCase{"CommaInQuotedTitleLeavesTheSemicolon", "\"a,b\";Text\r\n0;x,y\r\n", {"a,b", "Text"}, {{"0", "x,y"}}},
        ReadCase{"Tabs", "\tText\r\n0\ta;b,c\r\n", {"", "Text"}, {{"0", "a;b,c"}}},
        ReadCase{"Utf16TabsAsUnicodeText", "\xFF\xFE\t\0T\0\r\0\n\0" "0\0\t\0\x16\x04\r\0\n\0"s, {"", "T"}, {{"0", "\xD0\x96"}}},
        // Rows by number: a sorted sheet, or one with a row deleted.
        ReadCase{"SortedRowsGoBackToTheirNumbers", ",Text\r\n2,c\r\n0,a\r\n1,b\r\n", {"", "Text"}, {{"0", "a"}, {"1", "b"}, {"2", "c"}}},
        ReadCase{"DeletedRowStaysEmpty", ",Text\r\n0,a\r\n2,c\r\n", {"", "Text"}, {{"0", "a"}, {"1", ""}, {"2", "c"}}},
        ReadCase{"LeadingZerosNumberAfresh", ",Text\r\n01,b\r\n0,a\r\n", {"", "Text"}, {{"0", "a"}, {"1", "b"}}},
        ReadCase{"RepeatedNumberKeepsFileOrder", ",Text\r\n1,a\r\n01,b\r\n", {"", "Text"}, {{"1", "a"}, {"01", "b"}}},
        ReadCase{"NumberWithSignKeepsFileOrder", ",Text\r\n1,a\r\n+0,b\r\n", {"", "Text"}, {{"1", "a"}, {"+0", "b"}}},
        ReadCase{"QuoteInsideBareField", ",T\r\n0,a\"b\r\n", {"", "T"}, {{"0", "a\"b"}}},
        ReadCase{"BytesAfterClosingQuoteKept", ",T\r\n0,\"ab\"cd,e\r\n", {"", "T"}, {{"0", "abcd"}}},
        ReadCase{"UnterminatedQuoteTakesRestOfFile",
                 ",T\r\n0,\"open\r\n1,next\r\n",
                 {"", "T"},
                 {{"0", "open\r\n1,next\r\n"}}},
        ReadCase{"Utf8MarkSkipped", "\xEF\xBB\xBF,Text\r\n0,\xD0\x96\r\n", {"", "Text"}, {{"0", "\xD0\x96"}}},
        ReadCase{"Utf16LEWithMark", "\xFF\xFE,\0T\0\n\0" "0\0,\0\x16\x04"s, {"", "T"}, {{"0", "\xD0\x96"}}},
        ReadCase{"Utf16LEWithoutMark", ",\0T\0\n\0" "0\0,\0x\0"s, {"", "T"}, {{"0", "x"}}},
        ReadCase{"Utf16BEWithoutMark", "\0,\0T\0\n\0" "0\0,\xAC\0"s, {"", "T"}, {{"0", "\xEA\xB0\x80"}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CsvFile, RoundTripKeepsEveryString)
{
    StringTable table = tableOf({"", "plain", "a, b", "q\"uote", "line\r\nbreak", "\xD0\x9F\xD1\x80\xD0\xB8",
                                 "\xEC\x95\x88\xEB\x85\x95", "\xE3\x81\x93\xE3\x82\x93", " lead", "trail\t"});
    table.setCell(0, 0, "a,b");
    EXPECT_EQ(ParseCsvImage(BuildCsvImage(table)), table);
}

TEST(CsvFile, SaveAndLoadThroughFiles)
{
    TempDir dir;
    const std::string path = dir.file("strings.csv");
    const StringTable written = tableOf({"", "word", "a b, c"});
    SaveCsvFile(written, path, kDefaultCodePage);
    EXPECT_EQ(ReadWholeFile(path), ",Text\r\n0,\r\n1,word\r\n2,\"a b, c\"\r\n");
    StringTable table = tableOf({"old"});
    EXPECT_TRUE(LoadCsvFile(table, path, kDefaultCodePage, UncheckedReport()));
    EXPECT_EQ(table, written);
}

TEST(CsvFile, FixtureWithQuotedFieldsLoads)
{
    StringTable table;
    ASSERT_TRUE(LoadCsvFile(table, GHS_TEST_DATA "/quoted_fields.csv", kDefaultCodePage, UncheckedReport()));
    EXPECT_EQ(table.cell(0, 0), "");
    EXPECT_EQ(table.cell(1, 0), "Text");
    EXPECT_EQ(rowsOf(table), (Rows{{"0", "Hello, traveller"},
                                   {"1", ""},
                                   {"2", "The \"Grim\" hollow"},
                                   {"3", "first line\r\nsecond line"},
                                   {"4", "\xD0\x9F\xD1\x80\xD0\xB8\xD0\xB2\xD0\xB5\xD1\x82"}}));
}

TEST(CsvFile, OneColumnIsAnErrorAndLeavesTheTable)
{
    TempDir dir;
    const std::string path = dir.file("names.csv");
    WriteFileAtomically(path, "Text\r\nHello\r\nWorld\r\n");
    StringTable table = tableOf({"keep"});
    const StringTable before = table;
    try {
        LoadCsvFile(table, path, kDefaultCodePage, UncheckedReport());
        ADD_FAILURE() << "no error";
    } catch (const FormatError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "Unable to read \"" + path + "\": one column; expected the string number and the text");
    }
    EXPECT_EQ(table, before);
}

TEST(CsvFile, TextThatIsNotUtf8LoadsWithAWarning)
{
    TempDir dir;
    const std::string path = dir.file("ansi.csv");
    // A spreadsheet's ANSI encoding (1251): "При" on line 3.
    WriteFileAtomically(path, ",Text\r\n0,plain\r\n1,\xCF\xF0\xE8\r\n");
    StringTable table;
    ReadReport report;
    ASSERT_TRUE(LoadCsvFile(table, path, kDefaultCodePage, report));
    EXPECT_EQ(textsOf(table), (Strings{"plain", "\xCF\xF0\xE8"}));
    ASSERT_EQ(report.warnings.size(), 1u);
    EXPECT_EQ(report.warnings[0].file, path);
    EXPECT_EQ(report.warnings[0].line, 3);
    EXPECT_NE(report.warnings[0].text.find("save the file as UTF-8"), std::string::npos);

    ReadReport clean;
    ASSERT_TRUE(LoadCsvFile(table, GHS_TEST_DATA "/quoted_fields.csv", kDefaultCodePage, clean));
    EXPECT_TRUE(clean.warnings.empty());
}

}  // namespace
}  // namespace ghs
