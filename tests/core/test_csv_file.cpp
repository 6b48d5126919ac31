/*
 * Pins down how a table of strings becomes CSV bytes and how such bytes are read back, first as
 * images in memory and then through files on disk. Lists of cases drive three parameterised tests:
 * the exact bytes BuildCsvImage writes, the titles, rows and warnings ParseCsvImage yields, and
 * the message of the FormatError it throws. Irregular sheets go one of two ways: some are still
 * read, with a warning added to a ReadReport, and others are refused whole. Throughout, row 0
 * holds the two titles and string n sits in row n + 1, so many expected numbers are off by one
 * from the string they concern.
 */
#include "encoding/codepage.h"
#include "formats/csv_file.h"
#include "base/errors.h"
#include "formats/csv_records.h"
#include "formats/file_io.h"
#include "formats/po_catalogue.h"

#include "tests/core/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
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

// Flattens a table into pairs that gtest can compare and print in one go. The number cell is kept
// as text, so "01" and "1" would count as different.
Rows rowsOf(const StringTable& t)
{
    // Starts at row 1 because row 0 holds the titles, which the tests check apart. A table with
    // titles alone gives an empty list.
    Rows out;
    for (int r = 1; r < t.rowCount(); ++r)
        out.emplace_back(t.number(r), std::string(t.text(r)));
    return out;
}

// One table and the exact bytes it must be written as.
struct WriteCase {
    const char* name;
    Strings strings;
    // A std::string, since one image holds a zero byte. That case needs the s suffix on its
    // literals; a plain literal would end at the zero.
    std::string image;
};

// gtest finds this by argument-dependent lookup and prints the case by its name instead of dumping
// the struct's bytes.
void PrintTo(const WriteCase& c, std::ostream* os)
{
    *os << c.name;
}

class BuildCsvImageTest : public testing::TestWithParam<WriteCase> {};

TEST_P(BuildCsvImageTest, QuotesOnlyWhereNeeded)
{
    EXPECT_EQ(BuildCsvImage(tableOf(GetParam().strings)), GetParam().image);
}

// A comma, a quote, a line break or a control byte puts a field in quotes; a semicolon, 0x7F and
// the bytes of UTF-8 text leave it bare. Quotes inside a quoted field are doubled, so a lone quote
// is written as four: one to open, two for the quote itself, one to close. Even an empty table
// gets its title line.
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

// Cells are addressed by column and then row. Row 1 keeps the number tableOf gave it, while rows 2
// and 3 get numbers that differ from their position.
TEST(CsvFile, TitleRowAndStoredNumbersAreWritten)
{
    StringTable table = tableOf({"x", "y", "z"});
    table.setCell(0, 0, "No.");
    table.setCell(1, 0, "Texte traduit");
    table.setNumber(2, "");
    table.setNumber(3, "007");
    // Number cells are written as stored, not counted afresh: the emptied one leaves a bare comma
    // before y, and 007 keeps its zeros. The second title is quoted for its space alone.
    EXPECT_EQ(BuildCsvImage(table), "No.,\"Texte traduit\"\r\n0,x\r\n,y\r\n007,z\r\n");
}

// One sheet as bytes and all that reading it must yield. The bytes may hold zeros, as the UTF-16
// cases do.
struct ReadCase {
    const char* name;
    std::string bytes;
    // Borrows Row for the two title cells: first is the title of the number column, second that of
    // the text column.
    Row titles;
    Rows rows;
    // The start of each warning, "s.csv:LINE: warning: ..."; none for a
    // regular file.
    std::vector<std::string> warnings = {};
};

void PrintTo(const ReadCase& c, std::ostream* os)
{
    *os << c.name;
}

class ParseCsvImageTest : public testing::TestWithParam<ReadCase> {};

// Compares titles, then rows, then warnings, so a case fails as well when it gives a warning it
// does not list.
TEST_P(ParseCsvImageTest, RecordsFillRowsInOrder)
{
    ReadReport report;
    // The name only serves the messages; the bytes come from the case and no file is opened.
    const StringTable table = ParseCsvImage(GetParam().bytes, "s.csv", report);
    EXPECT_EQ(table.cell(0, 0), GetParam().titles.first);
    EXPECT_EQ(table.cell(1, 0), GetParam().titles.second);
    EXPECT_EQ(rowsOf(table), GetParam().rows);
    std::vector<std::string> warnings;
    for (const FileWarning& warning : report.warnings)
        warnings.push_back(FormatWarning(warning));
    // Must be an ASSERT: the loop below indexes the expected list by the count of actual warnings
    // and would run past its end if there were more of them.
    ASSERT_EQ(warnings.size(), GetParam().warnings.size()) << testing::PrintToString(warnings);
    // Only the start is compared, so a case may list just the file, the line and the first words
    // of a long warning.
    for (size_t i = 0; i < warnings.size(); ++i)
        EXPECT_TRUE(warnings[i].starts_with(GetParam().warnings[i])) << warnings[i];
}

// Where records carry numbers, the number decides the row and the number cell is written anew:
// "01" lands in row 2 as "1". With strings 0 and 2 given, string 1 is made up with an empty text.
// UTF-16 is recognised without a mark too, in either byte order. Its literals are split before a
// digit zero, as in "\0" "0\0", because \00 would be read as a single octal escape and a byte
// would be lost.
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
        ReadCase{"QuotedLineBreaksAndQuotes",
                 ",Text\r\n0,\"a\r\nb\"\r\n1,\"say \"\"hi\"\"\"\r\n",
                 {"", "Text"},
                 {{"0", "a\r\nb"}, {"1", "say \"hi\""}}},
        ReadCase{"EmptyLinesSkipped", "\r\n,Text\r\n\r\n\r\n0,a\n\n1,b\r\r", {"", "Text"}, {{"0", "a"}, {"1", "b"}}},
        ReadCase{"EmptyExtraFieldsIgnored", "a,b,,\r\n0,x,,\r\n", {"a", "b"}, {{"0", "x"}}},
        ReadCase{"MissingFieldEmpty", "only,title\r\nfive\r\n", {"only", "title"}, {{"five", ""}},
                 {"s.csv: warning: no record holds a string number; the strings are read in file order"}},
        // Separators spreadsheets save with: the title record tells.
        ReadCase{"Semicolons", ";Text\r\n0;\"a, b\"\r\n1;c;d\r\n", {"", "Text"}, {{"0", "a, b"}, {"1", "c"}},
                 {"s.csv:1: warning: 3 columns: the text is read from column 2 (\"Text\"); column 3 (untitled) is not read"}},
        ReadCase{"SemicolonInQuotedTitleIsNoSeparator", "\"a;b\",Text\r\n0,x;y\r\n", {"a;b", "Text"}, {{"0", "x;y"}}},
        ReadCase{"CommaInQuotedTitleLeavesTheSemicolon", "\"a,b\";Text\r\n0;x,y\r\n", {"a,b", "Text"}, {{"0", "x,y"}}},
        ReadCase{"Tabs", "\tText\r\n0\ta;b,c\r\n", {"", "Text"}, {{"0", "a;b,c"}}},
        ReadCase{"Utf16TabsAsUnicodeText", "\xFF\xFE\t\0T\0\r\0\n\0" "0\0\t\0\x16\x04\r\0\n\0"s, {"", "T"}, {{"0", "\xD0\x96"}}},
        // Rows by number: a sorted sheet, or one with a row deleted.
        ReadCase{"SortedRowsGoBackToTheirNumbers", ",Text\r\n2,c\r\n0,a\r\n1,b\r\n", {"", "Text"}, {{"0", "a"}, {"1", "b"}, {"2", "c"}}},
        ReadCase{"DeletedRowStaysEmpty", ",Text\r\n0,a\r\n2,c\r\n", {"", "Text"}, {{"0", "a"}, {"1", ""}, {"2", "c"}},
                 {"s.csv: warning: 1 string is named by no record and left empty: 1"}},
        ReadCase{"LeadingZerosNumberAfresh", ",Text\r\n01,b\r\n0,a\r\n", {"", "Text"}, {{"0", "a"}, {"1", "b"}}},
        ReadCase{"QuoteInsideBareField", ",T\r\n0,a\"b\r\n", {"", "T"}, {{"0", "a\"b"}}},
        ReadCase{"BytesAfterClosingQuoteKept", ",T\r\n0,\"ab\"cd\r\n", {"", "T"}, {{"0", "abcd"}}},
        ReadCase{"Utf8MarkSkipped", "\xEF\xBB\xBF,Text\r\n0,\xD0\x96\r\n", {"", "Text"}, {{"0", "\xD0\x96"}}},
        ReadCase{"Utf16LEWithMark", "\xFF\xFE,\0T\0\n\0" "0\0,\0\x16\x04"s, {"", "T"}, {{"0", "\xD0\x96"}}},
        ReadCase{"Utf16LEWithoutMark", ",\0T\0\n\0" "0\0,\0x\0"s, {"", "T"}, {{"0", "x"}}},
        ReadCase{"Utf16BEWithoutMark", "\0,\0T\0\n\0" "0\0,\xAC\0"s, {"", "T"}, {{"0", "\xEA\xB0\x80"}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Sheets as spreadsheet users leave them: every string lands on its number,
// and each irregularity is named with its line.
INSTANTIATE_TEST_SUITE_P(
    Irregular, ParseCsvImageTest,
    testing::Values(
        ReadCase{"BlankRowIsSkipped", ",Text\r\n0,a\r\n,\r\n1,b\r\n", {"", "Text"}, {{"0", "a"}, {"1", "b"}},
                 {"s.csv:3: warning: an empty record (a blank spreadsheet row?) is skipped"}},
        ReadCase{"QuotedEmptyFieldsAreABlankRow", ";Text\r\n\"\";\"\"\r\n0;a\r\n", {"", "Text"}, {{"0", "a"}},
                 {"s.csv:2: warning: an empty record"}},
        ReadCase{"DuplicatedRowIsReadOnce", ",Text\r\n0,a\r\n1,b\r\n0,a\r\n", {"", "Text"}, {{"0", "a"}, {"1", "b"}},
                 {"s.csv:4: warning: repeats string 0 of line 2 and is read once"}},
        ReadCase{"SheetPastedTwice", ",Text\r\n0,a\r\n1,b\r\n0,a\r\n1,b\r\n0,a\r\n", {"", "Text"}, {{"0", "a"}, {"1", "b"}},
                 {"s.csv:4: warning: repeats string 0 of line 2 and is read once",
                  "s.csv:5: warning: repeats string 1 of line 3 and is read once",
                  "s.csv:6: warning: repeats string 0 of line 2 and is read once"}},
        ReadCase{"GroupedNumbersAreNumbers", ";Text\r\n\"0\";a\r\n 2 ;c\r\n1;b\r\n", {"", "Text"},
                 {{"0", "a"}, {"1", "b"}, {"2", "c"}}},
        ReadCase{"TitleSortedToTheEnd", "0,a\r\n2,c\r\n,Text\r\n", {"", "Text"}, {{"0", "a"}, {"1", ""}, {"2", "c"}},
                 {"s.csv:3: warning: the title line is here, not on line 1 (moved by a sort?)",
                  "s.csv: warning: 1 string is named by no record and left empty: 1"}},
        ReadCase{"TitleSortedIntoTheMiddle", "0,a\r\nNo.,Texte\r\n1,b\r\n", {"No.", "Texte"}, {{"0", "a"}, {"1", "b"}},
                 {"s.csv:2: warning: the title line is here"}},
        ReadCase{"SemicolonsWithACommaInTheTitle", "No., Nr;Text\r\n0;Hello, world\r\n1;b\r\n", {"No., Nr", "Text"},
                 {{"0", "Hello, world"}, {"1", "b"}}},
        ReadCase{"CommasWithSemicolonsInTheTexts", ";Text,x\r\n0,a;b\r\n1,c;d\r\n", {";Text", "x"},
                 {{"0", "a;b"}, {"1", "c;d"}}},
        ReadCase{"NoTitleLine", "0,a\r\n1,b\r\n", {"", "Text"}, {{"0", "a"}, {"1", "b"}},
                 {"s.csv:1: warning: no title line: this line holds string 0"}},
        ReadCase{"NumberedTitleIsStillATitle", "5,a\r\n0,b\r\n", {"5", "a"}, {{"0", "b"}},
                 {"s.csv:1: warning: read as the title line, though it begins with string number 5"}},
        ReadCase{"ExcelSeparatorLine", "sep=;\r\n;Text\r\n;\r\n0;a,b\r\n", {"", "Text"}, {{"0", "a,b"}},
                 {"s.csv:3: warning: an empty record"}},
        ReadCase{"ExcelTabSeparatorLine", "sep=\t\n\tText\n0\ta;b,c\n", {"", "Text"}, {{"0", "a;b,c"}}},
        ReadCase{"SourceColumnAdded", "No.,Source,Text\r\n0,Hello,Bonjour\r\n1,,Vide\r\n", {"No.", "Text"},
                 {{"0", "Bonjour"}, {"1", "Vide"}},
                 {"s.csv:1: warning: 3 columns: the text is read from column 3 (\"Text\"); column 2 (\"Source\") is not read"}},
        ReadCase{"CaptionOfAnotherLanguage", ";\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88;en\r\n0;ja;en\r\n",
                 {"", "\xE3\x83\x86\xE3\x82\xAD\xE3\x82\xB9\xE3\x83\x88"}, {{"0", "ja"}},
                 {"s.csv:1: warning: 3 columns: the text is read from column 2"}},
        ReadCase{"DeletedRowsAreCounted", ",Text\r\n0,a\r\n3,d\r\n", {"", "Text"},
                 {{"0", "a"}, {"1", ""}, {"2", ""}, {"3", "d"}},
                 {"s.csv: warning: 2 strings are named by no record and left empty: 1, 2"}},
        ReadCase{"NoNumbersAnywhereIsFileOrder", "No.,Text\r\n,a\r\nx,b\r\n", {"No.", "Text"}, {{"", "a"}, {"x", "b"}},
                 {"s.csv: warning: no record holds a string number; the strings are read in file order"}},
        ReadCase{"LoneCommaAlone", ",Text\r\n,\r\n", {"", "Text"}, {}, {"s.csv:2: warning: an empty record"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A long run of blank rows must not flood the report: the first ones get a warning each and the
// rest share one.
TEST(CsvFile, ManyBlankRowsAreNamedUpToALimitAndCounted)
{
    std::string bytes = ",Text\r\n0,a\r\n";
    for (int i = 0; i < 25; ++i)
        bytes += ",\r\n";
    ReadReport report;
    // String 1 comes after all the blank rows and must still be read, so reaching the limit on
    // warnings does not end the parse.
    EXPECT_EQ(textsOf(ParseCsvImage(bytes + "1,b\r\n", "s.csv", report)), (Strings{"a", "b"}));
    // One warning for each row shown plus the closing one that counts the rest. An ASSERT, because
    // the lines below index into the list.
    ASSERT_EQ(report.warnings.size(), RepeatedWarning::kShown + 1);
    EXPECT_EQ(report.warnings[19].line, 22);
    EXPECT_EQ(FormatWarning(report.warnings[20]), "s.csv:23: warning: 5 more empty records are skipped (from here on)");
}

// Two strings are given in both sheets; only the size of the second number differs, one just below
// 2000 and one just above.
TEST(CsvFile, NumberFarBeyondTheStringsGivenIsWarnedOf)
{
    // 18 bytes would make ten million rows; the same at a smaller scale.
    const std::pair<std::string, bool> cases[] = {
        {",Text\r\n0,a\r\n1999,b\r\n", false},
        {",Text\r\n0,a\r\n2001,b\r\n", true},
    };
    for (const auto& [bytes, warned] : cases) {
        // A fresh report for each case, or the warnings of the first would count towards the
        // second.
        ReadReport report;
        ParseCsvImage(bytes, "s.csv", report);
        // Both sheets leave numbers that no record names, which costs one warning by itself. The
        // far number adds a second, at index 1.
        ASSERT_EQ(report.warnings.size(), warned ? 2u : 1u) << bytes;
        if (warned) {
            // Strings 0 to 2001 make 2002 rows; the title row is not counted in the message.
            EXPECT_EQ(FormatWarning(report.warnings[1]),
                      "s.csv:3: warning: string number 2001 is far beyond the 2 strings the file gives: the table "
                      "gets 2002 rows, nearly all empty (a typing error?)");
        }
    }
}

// A separator is accepted only between groups of three digits and only if the same one is used
// throughout: "1,234" is 1234, but "12,34", "1234,567" and "1,234.567" give no number. Blanks
// around the digits are dropped, a sign is refused, and the limit of 10000000 is itself still
// allowed.
TEST(CsvFile, ThousandsSeparatorsInNumbers)
{
    // An empty pair of braces stands for no number. The literals with no-break spaces are split
    // because a hex escape takes every hex digit that follows, so \xA0 would swallow the 234.
    const std::pair<std::string_view, std::optional<long>> cases[] = {
        {"1234", 1234},      {"0012", 12},        {" 7\t", 7},          {"1,234", 1234},      {"1.234", 1234},
        {"1 234 567", 1234567}, {"12'345", 12345}, {"1\xC2\xA0" "234", 1234}, {"1\xE2\x80\xAF" "234", 1234},
        {"1,234.567", {}},   {"12,34", {}},       {"1234,567", {}},      {"1.5", {}},          {"+1", {}},
        {"-1", {}},          {"", {}},            {"1,", {}},            {"10000001", {}},     {"10,000,000", 10000000},
    };
    for (const auto& [field, number] : cases)
        EXPECT_EQ(CsvStringNumber(field), number) << field;
    // The same rule seen through the parser: "1 000" must count as 1000, next to 999, and not as a
    // cell without a number.
    ReadReport report;
    const StringTable table = ParseCsvImage(";Text\r\n999;a\r\n\"1 000\";b\r\n", "s.csv", report);
    // Strings 0 to 1000 make 1001 rows, and the title row makes 1002. Hence string 999 is found in
    // row 1000 and string 1000 in row 1001.
    ASSERT_EQ(table.rowCount(), 1002);
    EXPECT_EQ(table.text(1000), "a");
    EXPECT_EQ(table.text(1001), "b");
}

// A sheet that must be refused, with the exact end of the message.
struct RefusedCase {
    const char* name;
    std::string bytes;
    // Begins with ", line N: " where one line is at fault and with ": " where the sheet as a whole
    // is.
    std::string reason;  // after "Unable to read "s.csv""
};

void PrintTo(const RefusedCase& c, std::ostream* os)
{
    *os << c.name;
}

class RefusedCsv : public testing::TestWithParam<RefusedCase> {};

// The whole message is compared, not its start as for warnings, so any change of wording has to be
// made in the cases too.
TEST_P(RefusedCsv, NamesTheLineAndReadsNothing)
{
    ReadReport report;
    try {
        ParseCsvImage(GetParam().bytes, "s.csv", report);
        // Reached only when the parse returns normally. An exception of another type passes the
        // catch below and gtest reports it as a failure of its own.
        ADD_FAILURE() << "no error";
    } catch (const FormatError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to read \"s.csv\"" + GetParam().reason);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedCsv,
    testing::Values(
        RefusedCase{"UnclosedQuote", ",T\r\n0,a\r\n1,\"open\r\n2,next\r\n",
                    ", line 3: a quoted field opens here and never closes"},
        RefusedCase{"SameNumberAnotherText", ",Text\r\n0,a\r\n1,b\r\n0,c\r\n",
                    ", line 4: string 0 again, with another text than on line 2"},
        RefusedCase{"LeadingZerosNameTheSameString", ",Text\r\n1,a\r\n01,b\r\n",
                    ", line 3: string 1 again, with another text than on line 2"},
        RefusedCase{"TextWithoutNumber", ",Text\r\n0,a\r\n\r\n,b\r\n",
                    ", line 4: \"\" is not a string number; every record needs one"},
        RefusedCase{"SignedNumber", ",Text\r\n0,a\r\n+1,b\r\n",
                    ", line 3: \"+1\" is not a string number; every record needs one"},
        RefusedCase{"NumberAboveTheLimit", ",Text\r\n0,a\r\n10000001,b\r\n",
                    ", line 3: string number 10000001 is above the limit of 10000000"},
        RefusedCase{"NoColumnTitledText", "a,b,c\r\n0,x,y\r\n",
                    ", line 1: 3 columns (\"a\", \"b\", \"c\") and none titled as the text column (\"Text\" in one of "
                    "the interface's languages)"},
        RefusedCase{"TwoColumnsTitledText", ",Text,Texte\r\n0,x,y\r\n",
                    ", line 1: 3 columns (\"\", \"Text\", \"Texte\") and more than one titled as the text column "
                    "(\"Text\" in one of the interface's languages)"},
        RefusedCase{"ColumnsWithoutTitle", "0,x,y\r\n1,z,w\r\n", ": 3 columns and no title line to tell which holds the text"}),
    [](const auto& info) { return std::string(info.param.name); });

// The captions a wider sheet's text column is known by are those the
// interface shows: each catalogue's translation of "Text" is among them.
TEST(CsvFile, TextCaptionsAreTheInterfaceTranslations)
{
    // The languages are listed by hand, so a further catalogue is checked only once its code is
    // added here.
    for (const char* language : {"fr", "ja"}) {
        const PoCatalogue catalogue =
            ReadPoCatalogue(std::string(GHS_TEST_DATA "/../../translations/ghstrings.") + language + ".po");
        // Looks the message up by its untranslated id, which is the same in each catalogue.
        const auto text = std::find_if(catalogue.messages.begin(), catalogue.messages.end(),
                                       [](const PoMessage& m) { return m.id == "Text"; });
        // Stops here if the message is missing, since the end iterator must not be dereferenced
        // below.
        ASSERT_NE(text, catalogue.messages.end()) << language;
        EXPECT_NE(std::find(std::begin(kTextColumnCaptions), std::end(kTextColumnCaptions), text->translation()),
                  std::end(kTextColumnCaptions))
            << language << ": " << text->translation();
    }
}

// Covers what a careless writer or reader would alter: an empty text, separators, quotes and line
// breaks inside a text, multibyte characters, and blanks at either end. Blanks around a number are
// dropped on reading, but those of a text belong to it.
TEST(CsvFile, RoundTripKeepsEveryString)
{
    StringTable table = tableOf({"", "plain", "a, b", "q\"uote", "line\r\nbreak", "\xD0\x9F\xD1\x80\xD0\xB8",
                                 "\xEC\x95\x88\xEB\x85\x95", "\xE3\x81\x93\xE3\x82\x93", " lead", "trail\t"});
    // The comma in the title has to come back as part of the first cell; taken as a separator it
    // would split the title line into three columns.
    table.setCell(0, 0, "a,b");
    EXPECT_EQ(ParseCsvImage(BuildCsvImage(table)), table);
    // Not Excel's separator line.
    table.setCell(0, 0, "sep=");
    // With an empty second title, the line written bare would be "sep=,", the very form in which a
    // spreadsheet announces its separator. The reader must give it back as titles instead of
    // skipping it.
    table.setCell(1, 0, "");
    EXPECT_EQ(ParseCsvImage(BuildCsvImage(table)), table);
}

// Checks the bytes on disk before loading them, so that a writer and a reader which err in the
// same way cannot hide each other's mistake.
TEST(CsvFile, SaveAndLoadThroughFiles)
{
    TempDir dir;
    const std::string path = dir.file("strings.csv");
    const StringTable written = tableOf({"", "word", "a b, c"});
    SaveCsvFile(written, path, kDefaultCodePage);
    EXPECT_EQ(ReadWholeFile(path), ",Text\r\n0,\r\n1,word\r\n2,\"a b, c\"\r\n");
    // Starts with other content to show that loading replaces the table and does not add to it.
    StringTable table = tableOf({"old"});
    EXPECT_TRUE(LoadCsvFile(table, path, kDefaultCodePage, UncheckedReport()));
    EXPECT_EQ(table, written);
}

// The expected rows mirror the fixture file, so the two must be edited together. Between them they
// cover a comma, an empty text, doubled quotes, a line break inside a field and UTF-8 text.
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

// A sheet whose title line and records all have a single column is refused, unlike one with two
// titles and a short record, where the missing text is read as empty.
TEST(CsvFile, OneColumnIsAnErrorAndLeavesTheTable)
{
    TempDir dir;
    const std::string path = dir.file("names.csv");
    WriteFileAtomically(path, "Text\r\nHello\r\nWorld\r\n");
    StringTable table = tableOf({"keep"});
    // A full copy, so that the comparison at the end covers titles and numbers as well as texts.
    // LoadCsvFile must not touch the caller's table before the parse has succeeded.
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

// Bytes that are not UTF-8 do not stop the load; they are kept as they stand and the user is told
// how to save the file.
TEST(CsvFile, TextThatIsNotUtf8LoadsWithAWarning)
{
    TempDir dir;
    const std::string path = dir.file("ansi.csv");
    // A spreadsheet's ANSI encoding (1251): "При" on line 3.
    WriteFileAtomically(path, ",Text\r\n0,plain\r\n1,\xCF\xF0\xE8\r\n");
    StringTable table;
    ReadReport report;
    ASSERT_TRUE(LoadCsvFile(table, path, kDefaultCodePage, report));
    // 0xCF opens a two-byte UTF-8 sequence, but 0xF0 cannot continue it, so the text is
    // ill-formed. All three bytes must still arrive unchanged.
    EXPECT_EQ(textsOf(table), (Strings{"plain", "\xCF\xF0\xE8"}));
    ASSERT_EQ(report.warnings.size(), 1u);
    EXPECT_EQ(report.warnings[0].file, path);
    EXPECT_EQ(report.warnings[0].line, 3);
    EXPECT_NE(report.warnings[0].text().find("save the file as UTF-8"), std::string::npos);

    // The counterpart: a sheet in proper UTF-8 with non-ASCII text gives no warning. It needs its
    // own report, as the first already holds one.
    ReadReport clean;
    ASSERT_TRUE(LoadCsvFile(table, GHS_TEST_DATA "/quoted_fields.csv", kDefaultCodePage, clean));
    EXPECT_TRUE(clean.warnings.empty());
}

}  // namespace
}  // namespace ghs
