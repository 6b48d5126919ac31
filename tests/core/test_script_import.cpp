/*
 * Checks how a script's text commands become strings of a table. The first two suites test single
 * steps: taking the quoted text out of a line, and recognising a command by its start once blanks
 * and control characters are gone. The later tests run the import whole, from bytes in memory or
 * from the fixture file, and look at the rows that come out: string one is empty and the messages
 * follow it in script order.
 */
#include "encoding/codepage.h"
#include "base/errors.h"
#include "encoding/central_european.h"
#include "encoding/cyrillic.h"
#include "encoding/korean.h"
#include "script/script_import.h"

#include "tests/core/test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace ghs {
namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;

struct QuoteCase {
    const char* name;
    std::string line;
    std::string text;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name on a failure;
// without it the parameter would be dumped as bytes.
void PrintTo(const QuoteCase& c, std::ostream* os)
{
    *os << c.name;
}

class ExtractQuotedTextTest : public testing::TestWithParam<QuoteCase> {};

TEST_P(ExtractQuotedTextTest, TakesFirstQuoteToNextQuote)
{
    EXPECT_EQ(ExtractQuotedText(GetParam().line), GetParam().text);
}

// The text ends at the next quote whatever follows, so a doubled quote does not stand for one: the
// text stops after "He said " and keeps its trailing blank. RawBytesKept needs the s suffix on
// both sides, since a plain literal would end at its zero byte and compare one byte instead of
// three.
INSTANTIATE_TEST_SUITE_P(
    Lines, ExtractQuotedTextTest,
    testing::Values(QuoteCase{"NoQuote", "QUICK_OBJECTIVE(9)", ""},
                    QuoteCase{"AdjacentQuotes", "QUICK_OBJECTIVE(8,\"\")", ""},
                    QuoteCase{"Simple", "QUICK_MESSAGE(3,\"Hurry, Keeper!\",ALL)", "Hurry, Keeper!"},
                    QuoteCase{"SecondQuotedArgumentIgnored", "X(\"one\",\"two\")", "one"},
                    QuoteCase{"DoubledQuoteEndsAtFirst", "X(\"He said \"\"stop\"\"\")", "He said "},
                    QuoteCase{"UnclosedTakesRestOfLine", "X(\"open end  ", "open end  "},
                    QuoteCase{"QuoteAtEnd", "X(\"", ""},
                    QuoteCase{"RawBytesKept", "X(\"\x91\x00\xFF\")"s, "\x91\x00\xFF"s}),
    [](const auto& info) { return std::string(info.param.name); });

struct CommandCase {
    const char* name;
    std::string line;
    std::string command;  // empty: the line is no text command
};

void PrintTo(const CommandCase& c, std::ostream* os)
{
    *os << c.name;
}

class ScriptTextCommandTest : public testing::TestWithParam<CommandCase> {};

// The command must sit at the very start, so the line is stripped first.
// HEART_LOST_QUICK_OBJECTIVE matches as itself and not as the QUICK_OBJECTIVE inside it.
TEST_P(ScriptTextCommandTest, MatchesByPrefixAfterStripping)
{
    EXPECT_EQ(ScriptTextCommandOf(StripControlAndSpace(GetParam().line)), GetParam().command);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, ScriptTextCommandTest,
    testing::Values(CommandCase{"Plain", "QUICK_OBJECTIVE(1,\"a\")", "QUICK_OBJECTIVE"},
                    CommandCase{"IndentedBySpaces", "    QUICK_INFORMATION(2,\"a\")", "QUICK_INFORMATION"},
                    CommandCase{"IndentedByTabAndControls", "\t\x01\x1F QUICK_MESSAGE(3,\"a\")", "QUICK_MESSAGE"},
                    CommandCase{"Tooltip", "SET_BOX_TOOLTIP(4,\"a\")", "SET_BOX_TOOLTIP"},
                    CommandCase{"HeartLostIsFifth", "HEART_LOST_QUICK_OBJECTIVE(7,\"a\")", "HEART_LOST_QUICK_OBJECTIVE"},
                    CommandCase{"LongerNameMatchesPrefix", "QUICK_MESSAGE_EXTENDED(1,\"a\")", "QUICK_MESSAGE"},
                    CommandCase{"LowerCaseNoMatch", "quick_objective(1,\"a\")", ""},
                    CommandCase{"AfterOtherTextNoMatch", "IF(X) QUICK_MESSAGE(1,\"a\")", ""},
                    CommandCase{"OtherCommand", "SET_GENERATE_SPEED(400)", ""},
                    CommandCase{"BlankLine", " \t ", ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScriptImport, FixtureGivesMessagesFromStringOne)
{
    StringTable table;
    table.appendRow("old");
    table.setCell(1, 0, "Texte");
    ImportFromScript(table, GHS_TEST_DATA "/map00012.txt", 1252);
    // The old string is gone, and equal messages are not merged. The expected curly quotes are
    // U+2018 and U+2019, one byte each in code page 1252 but three in UTF-8.
    EXPECT_EQ(textsOf(table), (Strings{"",
                                       "Destroy the enemy heart",
                                       "Gold lies to the north",
                                       "Hurry, Keeper!",
                                       "A box of \xE2\x80\x98gifts\xE2\x80\x99",
                                       "Your heart is lost",
                                       "longer command name",
                                       "He said ",
                                       "Destroy the enemy heart",
                                       "no closing quote"}));
    for (int r = 1; r < table.rowCount(); ++r)
        EXPECT_EQ(table.number(r), std::to_string(r - 1));
    EXPECT_EQ(table.cell(1, 0), "Texte");
}

TEST(ScriptImport, NoMessagesLeavesOneEmptyString)
{
    // An empty image, commands with no text or an empty one, and a lone byte order mark each leave
    // just the empty string one; an empty quoted text adds no row.
    for (const std::string& script : {""s, "SET_GENERATE_SPEED(4)\r\nQUICK_OBJECTIVE(1,\"\")\r\n"s, "\xEF\xBB\xBF"s}) {
        const StringTable table = ParseScriptImage(script, 850);
        EXPECT_EQ(textsOf(table), Strings{""});
        EXPECT_EQ(table.number(1), "0");
    }
}

TEST(ScriptImport, ThreeCommandLinesGiveFourStrings)
{
    // LF, a lone CR and the end of the image each close a line. The equal texts stay two strings,
    // and with string one that makes four rows numbered 0 to 3.
    const StringTable table =
        ParseScriptImage("QUICK_OBJECTIVE(1,\"a\")\nQUICK_OBJECTIVE(2,\"a\")\rQUICK_MESSAGE(3,\"b\")", 850);
    EXPECT_EQ(textsOf(table), (Strings{"", "a", "a", "b"}));
    EXPECT_EQ(table.number(4), "3");
}

struct CodePageCase {
    int codePage;
    std::string (*decode)(std::string_view);
};

TEST(ScriptImport, MessagesDecodeUnderTheCurrentCodePage)
{
    const std::string message = "\xC0\xE1\xEA\xC3";
    const std::string script = "QUICK_OBJECTIVE(1,\"" + message + "\")\r\n";
    const CodePageCase cases[] = {{-1, &RussianToUTF8}, {852, &GHToLat2}, {949, &GHToKor}};
    std::set<std::string> seen;
    for (const CodePageCase& c : cases) {
        const std::string text(ParseScriptImage(script, c.codePage).text(2));
        EXPECT_EQ(text, c.decode(message)) << c.codePage;
        seen.insert(text);
    }
    const std::string windowsCyrillic(ParseScriptImage(script, 1251).text(2));
    EXPECT_EQ(windowsCyrillic, "\xD0\x90\xD0\xB1\xD0\xBA\xD0\x93");  // "АбкГ"
    seen.insert(windowsCyrillic);
    // Under 65001 the bytes come through unchanged even though they are not valid UTF-8. This
    // result is not put into the set, which so holds three texts from the loop and one from 1251.
    EXPECT_EQ(ParseScriptImage(script, 65001).text(2), message);
    EXPECT_EQ(seen.size(), 4u) << "each code page reads the bytes its own way";
}

TEST(ScriptImport, Utf16ScriptIsReadAsUtf8WhateverTheCodePage)
{
    // "QUICK_MESSAGE(1,"Жук")" in UTF-16 LE with its mark, then the same in BE.
    std::string le = "\xFF\xFE"s, be = "\xFE\xFF"s;
    for (char16_t unit : u"QUICK_MESSAGE(1,\"\u0416\u0443\u043A\")\r\n") {
        // The loop over a string literal also visits its terminating zero, which must not end up
        // in the script.
        if (unit == 0)
            break;
        // Ж is 0x0416, so LE gets 16 04 and BE gets 04 16.
        le += static_cast<char>(unit & 0xFF);
        le += static_cast<char>(unit >> 8);
        be += static_cast<char>(unit >> 8);
        be += static_cast<char>(unit & 0xFF);
    }
    for (const std::string& script : {le, be})
        for (int codePage : {-1, 850, 949})
            EXPECT_EQ(textsOf(ParseScriptImage(script, codePage)), (Strings{"", "\xD0\x96\xD1\x83\xD0\xBA"}));
}

// A file that cannot be read is in the file fault table.
TEST(ScriptImport, UnsupportedCodePageLeavesTheTableUntouched)
{
    StringTable table;
    table.appendRow("keep");
    const StringTable before = table;
    // Thrown before any lasting change, so the table still equals the copy taken above.
    EXPECT_THROW(ImportFromScript(table, GHS_TEST_DATA "/map00012.txt", 12345), UnsupportedCodePage);
    EXPECT_EQ(table, before);
}

}  // namespace
}  // namespace ghs
