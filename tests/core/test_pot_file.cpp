/*
 * Checks both directions between a StringTable and gettext catalogues: rows written out as a
 * template, and catalogue text read back into rows. The template cases build a table with tableOf
 * and compare the whole output with bytes put together from kHeader and entry. The reading cases
 * pass catalogue text to ParsePoIntoTable and compare the table, flattened by rowsOf, or check
 * that a refused or malformed catalogue leaves the table as it was. The file tests at the end
 * chain saving, filling in and loading in a temporary folder. Throughout, string number N sits in
 * table row N + 1, because row 0 is the title row.
 */
#include "encoding/codepage.h"
#include "formats/po_file.h"
#include "formats/pot_file.h"

#include "base/errors.h"
#include "formats/file_io.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <filesystem>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace ghs {
namespace {

namespace fs = std::filesystem;

// Passed to BuildPotImage in place of the current time, so that the output can be compared byte
// for byte. The same text is spelled out in kHeader, and the two must change together.
const std::string kDate = "2026-12-17 14:08+0100";

// The line ends are mixed on purpose: header lines end in CR LF, but the last one ends in a bare
// LF followed by the CR LF of the blank line. entry builds its gap the same way, so an editor or
// tool that evens out these line ends would break the byte comparisons.
const std::string kHeader =
    "msgid \"\"\r\n"
    "msgstr \"\"\r\n"
    "\"Project-Id-Version: \\n\"\r\n"
    "\"POT-Creation-Date: 2026-12-17 14:08+0100\\n\"\r\n"
    "\"PO-Revision-Date: \\n\"\r\n"
    "\"Last-Translator: \\n\"\r\n"
    "\"Language-Team: \\n\"\r\n"
    "\"MIME-Version: 1.0\\n\"\r\n"
    "\"Content-Type: text/plain; charset=utf-8\\n\"\r\n"
    "\"Content-Transfer-Encoding: 8bit\\n\"\n\r\n";

// The index of a string in the vector becomes its reference number: the first one is expected as
// guitext:0 and is read from table row 1.
StringTable tableOf(const std::vector<std::string>& strings)
{
    StringTable table;
    for (const std::string& text : strings)
        table.appendRow(text);
    return table;
}

using Row = std::pair<std::string, std::string>;  // column 0, column 1

// Numbers are kept as text, not converted to integers, so that a case can tell "007" from "7".
std::vector<Row> rowsOf(const StringTable& table)
{
    std::vector<Row> rows;
    // Starts at 1 to leave out the title row, which carries no string number.
    for (int row = 1; row < table.rowCount(); ++row)
        rows.emplace_back(table.number(row), std::string(table.text(row)));
    return rows;
}

// Every line break as CR LF, as a catalogue gives line breaks back.
std::string withCrLf(const std::string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        // A CR and an LF are each a break of their own unless they form a pair. "a\r\r\nb"
        // therefore gives two breaks: the first CR alone, then the CR LF pair.
        if (text[i] == '\r' || text[i] == '\n') {
            out += "\r\n";
            // Steps over the LF of a CR LF pair, which would otherwise be counted as a second
            // break.
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The msgid goes in as it stands, so callers pass text that is already escaped. In the cases below
// gapAfter is false just for an entry whose text first occurs in the last row of the table. With
// "A", "B", "A" the last entry, B, starts at row 1 of 0 to 2 and so still has a gap after it.
std::string entry(const std::string& references, const std::string& msgid, bool gapAfter)
{
    // With a gap, the msgstr line ends in a bare LF and the blank line in CR LF; without one, a
    // single CR LF ends the entry.
    return "#: " + references + "\r\nmsgctxt \"\"\r\nmsgid \"" + msgid + "\"\r\nmsgstr \"\"" + (gapAfter ? "\n\r\n" : "\r\n");
}

// ---------------------------------------------------------------------------
// Template bytes

struct TemplateCase {
    // Becomes the last part of the test's name, so it may hold only letters, digits and
    // underscores and must be unique within its table.
    const char* name;
    std::vector<std::string> strings;
    std::string expected;
};

class PotTemplate : public testing::TestWithParam<TemplateCase> {};

TEST_P(PotTemplate, IsByteExact)
{
    // The whole image is compared as one string, so the order of entries, the line ends and the
    // final bytes all count.
    EXPECT_EQ(BuildPotImage(tableOf(GetParam().strings), kDate), GetParam().expected);
}

// Entries stand in the order in which their texts first occur, and each lists all rows with that
// text, so "Yes", "No", "Yes" gives guitext:0 guitext:2 and then guitext:1. Texts are matched by
// exact bytes, letter case included, and an empty text is an entry like the others. CR LF, a lone
// LF and a lone CR each become one \n escape, quotes and backslashes get a backslash, and tabs and
// UTF-8 bytes pass through raw.
INSTANTIATE_TEST_SUITE_P(
    Table, PotTemplate,
    testing::Values(
        TemplateCase{"RepeatedTextsShareAnEntry",
                     {"Yes", "No", "Yes", ""},
                     kHeader + entry("guitext:0 guitext:2", "Yes", true) + entry("guitext:1", "No", true) +
                         entry("guitext:3", "", false)},
        TemplateCase{"LastRowRepeatingAnEarlierText",
                     {"A", "B", "A"},
                     kHeader + entry("guitext:0 guitext:2", "A", true) + entry("guitext:1", "B", true)},
        TemplateCase{"EmptyTableIsTheHeaderAlone", {}, kHeader},
        TemplateCase{"EmptyRowsMakeOneEntry",
                     {"", "a", "", ""},
                     kHeader + entry("guitext:0 guitext:2 guitext:3", "", true) + entry("guitext:1", "a", true)},
        TemplateCase{"LetterCaseCounts",
                     {"yes", "Yes"},
                     kHeader + entry("guitext:0", "yes", true) + entry("guitext:1", "Yes", false)},
        TemplateCase{"Escapes",
                     {"say \"hi\" C:\\dir\\", "crlf\r\nlf\ncr\rcrcrlf\r\r\nend\r", "tab\tand \xD0\x96 \xE6\x97\xA5"},
                     kHeader + entry("guitext:0", "say \\\"hi\\\" C:\\\\dir\\\\", true) +
                         entry("guitext:1", "crlf\\nlf\\ncr\\ncrcrlf\\n\\nend\\n", true) +
                         entry("guitext:2", "tab\tand \xD0\x96 \xE6\x97\xA5", false)}),
    [](const testing::TestParamInfo<TemplateCase>& info) { return info.param.name; });

// Each of the two entries ends up with 500 references, all expected on one unwrapped "#:" line in
// rising order.
TEST(PotTemplate, ManyRowsOfFewTextsListEveryRowInOrder)
{
    std::vector<std::string> strings;
    std::string expectedEven = "guitext:0";
    std::string expectedOdd = "guitext:1";
    for (int i = 0; i < 1000; ++i)
        strings.push_back(i % 2 ? "odd" : "even");
    // Starts at 2 because the two expected strings already begin with references 0 and 1. Even
    // numbers are added to one and odd numbers to the other.
    for (int i = 2; i < 1000; ++i)
        (i % 2 ? expectedOdd : expectedEven) += " guitext:" + std::to_string(i);
    EXPECT_EQ(BuildPotImage(tableOf(strings), kDate),
              kHeader + entry(expectedEven, "even", true) + entry(expectedOdd, "odd", true));
}

TEST(PotTemplate, DateIsWrittenAsGettextToolsDo)
{
    // Only the shape can be checked, as the value differs from run to run. regex_match must cover
    // the whole string, so stray text before or after fails too, and the zone offset needs a sign
    // and four digits without a colon.
    EXPECT_TRUE(std::regex_match(CurrentPotDate(), std::regex(R"(\d{4}-\d{2}-\d{2} \d{2}:\d{2}[+-]\d{4})")))
        << CurrentPotDate();
}

// ---------------------------------------------------------------------------
// Reading catalogues into the table

const std::string kCatalogueHeader =
    "msgid \"\"\nmsgstr \"\"\n\"Content-Type: text/plain; charset=UTF-8\\n\"\n\n";

struct ReadCase {
    const char* name;
    // Decides which reference prefix counts, through the part of the name before the first
    // underscore.
    std::string fileName;
    std::string body;  // after a UTF-8 header
    // The complete table after reading, title row aside, with numbers spelled as the table holds
    // them.
    std::vector<Row> expected;
};

class PoIntoTable : public testing::TestWithParam<ReadCase> {};

TEST_P(PoIntoTable, FillsTheRowsItsReferencesName)
{
    // Starts from a filled table to show that reading replaces the old rows: neither "previous"
    // nor "content" may be left in any case.
    StringTable table = tableOf({"previous", "content"});
    // The folder in front of the name must have no influence on the choice of prefix.
    ASSERT_TRUE(ParsePoIntoTable(table, kCatalogueHeader + GetParam().body, "/some/dir/" + GetParam().fileName));
    EXPECT_EQ(rowsOf(table), GetParam().expected);
}

// The highest number named sets the table's length, numbers that no entry names get empty rows,
// and empty rows at the end are then cut off: references 0, 1 and 4 with text only for 0 leave one
// row. A "#:" line counts only if it has the file's own prefix, and then each run of digits on it
// is a number, so "guitext:3 old2" fills rows 3 and 2. When two references mean the same row, as
// 01 and 1 do, the later one replaces both the text and the spelling of the number.
INSTANTIATE_TEST_SUITE_P(
    Table, PoIntoTable,
    testing::Values(
        ReadCase{"TranslationFillsEveryNamedRow",
                 "guitext_fra.po",
                 "#: guitext:0 guitext:2\nmsgctxt \"\"\nmsgid \"Yes\"\nmsgstr \"Oui\"\n",
                 {{"0", "Oui"}, {"1", ""}, {"2", "Oui"}}},
        ReadCase{"EmptyTranslationGivesTheMsgid",
                 "guitext_fra.po",
                 "#: guitext:0 guitext:2\nmsgctxt \"\"\nmsgid \"Yes\"\nmsgstr \"\"\n",
                 {{"0", "Yes"}, {"1", ""}, {"2", "Yes"}}},
        ReadCase{"DigitsAreWrittenAsTheLineHasThem",
                 "guitext_fra.po",
                 "#: guitext:007\nmsgid \"x\"\nmsgstr \"y\"\n",
                 {{"0", ""}, {"1", ""}, {"2", ""}, {"3", ""}, {"4", ""}, {"5", ""}, {"6", ""}, {"007", "y"}}},
        ReadCase{"EveryRunOfDigitsCounts",
                 "guitext_fra.po",
                 "#: guitext:3 old2\nmsgid \"x\"\nmsgstr \"y\"\n",
                 {{"0", ""}, {"1", ""}, {"2", "y"}, {"3", "y"}}},
        ReadCase{"SpeechFilesUseSpeechReferences",
                 "speech_eng.po",
                 "#: guitext:0\nmsgid \"a\"\nmsgstr \"A\"\n\n#: speech:1\nmsgid \"b\"\nmsgstr \"B\"\n",
                 {{"0", ""}, {"1", "B"}}},
        ReadCase{"LandviewFilesUseLandviewReferences",
                 "landview_ger.pot",
                 "#: landview:0\nmsgid \"a\"\nmsgstr \"A\"\n\n#: guitext:1\nmsgid \"b\"\nmsgstr \"B\"\n",
                 {{"0", "A"}}},
        ReadCase{"PrefixNameIsCaseSensitive",
                 "Speech_eng.po",
                 "#: speech:0\nmsgid \"a\"\nmsgstr \"A\"\n\n#: guitext:1\nmsgid \"b\"\nmsgstr \"B\"\n",
                 {{"0", ""}, {"1", "B"}}},
        ReadCase{"NumbersZeroAndFiveGiveSixRows",
                 "guitext_fra.po",
                 "#: guitext:0\nmsgid \"a\"\nmsgstr \"A\"\n\n#: guitext:5\nmsgid \"b\"\nmsgstr \"B\"\n",
                 {{"0", "A"}, {"1", ""}, {"2", ""}, {"3", ""}, {"4", ""}, {"5", "B"}}},
        ReadCase{"EmptyRowsAtTheEndAreDropped",
                 "guitext_fra.po",
                 "#: guitext:0\nmsgid \"a\"\nmsgstr \"\"\n\n#: guitext:1 guitext:4\nmsgctxt \"\"\nmsgid \"\"\nmsgstr \"\"\n",
                 {{"0", "a"}}},
        ReadCase{"EntryWithoutReferencesShiftsNothing",
                 "guitext_fra.po",
                 "#: guitext:0\nmsgid \"a\"\nmsgstr \"A\"\n\nmsgid \"loose\"\nmsgstr \"LOOSE\"\n\n"
                 "#: guitext:1\nmsgid \"b\"\nmsgstr \"B\"\n",
                 {{"0", "A"}, {"1", "B"}}},
        ReadCase{"ObsoleteEntryFillsNothingAndShiftsNothing",
                 "guitext_fra.po",
                 "#: guitext:0\nmsgid \"a\"\nmsgstr \"A\"\n\n#: guitext:1\n#~ msgid \"old\"\n#~ msgstr \"OLD\"\n\n"
                 "#: guitext:2\nmsgid \"b\"\nmsgstr \"B\"\n",
                 {{"0", "A"}, {"1", ""}, {"2", "B"}}},
        ReadCase{"MissingBlankLinesShiftNothing",
                 "guitext_fra.po",
                 "#: guitext:1\nmsgid \"b\"\nmsgstr \"B\"\n#: guitext:0\nmsgid \"a\"\nmsgstr \"A\"\n\n\n\n"
                 "#: guitext:2\nmsgid \"c\"\nmsgstr \"C\"\n",
                 {{"0", "A"}, {"1", "B"}, {"2", "C"}}},
        ReadCase{"LaterReferenceToARowWins",
                 "guitext_fra.po",
                 "#: guitext:01\nmsgid \"a\"\nmsgstr \"A\"\n\n#: guitext:1\nmsgid \"b\"\nmsgstr \"B\"\n",
                 {{"0", ""}, {"1", "B"}}},
        ReadCase{"ReferencesWrappedOverSeveralLines",
                 "guitext_fra.po",
                 "#: guitext:0 guitext:1\n#: guitext:2\n#, c-format\nmsgid \"a\"\nmsgstr \"A\"\n",
                 {{"0", "A"}, {"1", "A"}, {"2", "A"}}},
        // msgfmt leaves a fuzzy translation out, so the rows keep the source.
        ReadCase{"FuzzyEntryGivesTheMsgid",
                 "guitext_fra.po",
                 "#: guitext:0\n#, fuzzy\nmsgid \"a\"\nmsgstr \"A?\"\n\n#: guitext:1\n#, fuzzy\n"
                 "msgid \"f\"\nmsgid_plural \"fs\"\nmsgstr[0] \"F?\"\nmsgstr[1] \"Fs?\"\n",
                 {{"0", "a"}, {"1", "f"}}},
        // Poedit writes header fields, marked fuzzy, into a template's empty text.
        ReadCase{"EmptyMsgidKeepsItsRowsEmpty",
                 "guitext_fra.po",
                 "#: guitext:0\nmsgid \"a\"\nmsgstr \"A\"\n\n#: guitext:1 guitext:3\n#, fuzzy\nmsgctxt \"\"\n"
                 "msgid \"\"\nmsgstr \"\"\n\"Project-Id-Version: x\\n\"\n\"Language: fr\\n\"\n\n#: guitext:2\n"
                 "msgid \"b\"\nmsgstr \"B\"\n",
                 {{"0", "A"}, {"1", ""}, {"2", "B"}}},
        // An empty msgid with references is a string of the table, not a
        // second header, even without msgctxt.
        ReadCase{"EmptyMsgidWithReferencesNamesItsRows",
                 "guitext_fra.po",
                 "#: guitext:1\nmsgid \"\"\nmsgstr \"Language: fr\\n\"\n\n#: guitext:0 guitext:2\nmsgid \"a\"\n"
                 "msgstr \"A\"\n",
                 {{"0", "A"}, {"1", ""}, {"2", "A"}}},
        ReadCase{"OnlyHashColonLinesAreReferences",
                 "guitext_fra.po",
                 "# guitext:5\n#. guitext:6\n#: guitext:0\nmsgid \"a\"\nmsgstr \"A\"\n",
                 {{"0", "A"}}},
        ReadCase{"PluralEntryUsesTheFirstForm",
                 "guitext_fra.po",
                 "#: guitext:0\nmsgid \"file\"\nmsgid_plural \"files\"\nmsgstr[0] \"fichier\"\nmsgstr[1] \"fichiers\"\n",
                 {{"0", "fichier"}}},
        ReadCase{"EscapesAndLineBreaks",
                 "guitext_fra.po",
                 "#: guitext:0\nmsgid \"x\"\nmsgstr \"\\\"a\\\"\\n\\\\b\\tc\"\n",
                 {{"0", "\"a\"\r\n\\b\tc"}}}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

// Catalogues that are well formed but hold nothing for the table. These are reported by a false
// return, in contrast to RejectedCase, where an exception is expected.
struct RefusedCase {
    const char* name;
    std::string fileName;
    std::string text;
};

class PoRefused : public testing::TestWithParam<RefusedCase> {};

TEST_P(PoRefused, ReturnsFalseAndLeavesTheTable)
{
    StringTable table = tableOf({"keep", "me"});
    // Taken ahead of the call, so that the comparison afterwards shows a refused file changed no
    // cell.
    const StringTable before = table;
    EXPECT_FALSE(ParsePoIntoTable(table, GetParam().text, GetParam().fileName));
    EXPECT_EQ(table, before);
}

// The common ground is that no live entry has a reference with the file's prefix. A guitext
// reference under a speech_ name does not count, and neither does one that belongs to an obsolete
// "#~" entry.
INSTANTIATE_TEST_SUITE_P(
    Table, PoRefused,
    testing::Values(RefusedCase{"EmptyFile", "guitext_fra.po", ""},
                    RefusedCase{"HeaderAlone", "guitext_fra.po", kCatalogueHeader},
                    RefusedCase{"TemplateUnderASpeechName", "speech_eng.pot",
                                kCatalogueHeader + "#: guitext:0\nmsgid \"a\"\nmsgstr \"\"\n"},
                    RefusedCase{"EntriesWithoutReferences", "guitext_fra.po",
                                kCatalogueHeader + "msgid \"a\"\nmsgstr \"A\"\n"},
                    RefusedCase{"ReferencesOnlyInObsoleteEntries", "guitext_fra.po",
                                kCatalogueHeader + "msgid \"a\"\nmsgstr \"A\"\n\n#: guitext:0\n#~ msgid \"b\"\n#~ msgstr \"B\"\n"}),
    [](const testing::TestParamInfo<RefusedCase>& info) { return info.param.name; });

struct RejectedCase {
    const char* name;
    std::string text;
    // Only a part of the message. The quoted path is checked separately, so the wording around
    // both can change without breaking the cases.
    std::string expected;
};

class PoRejected : public testing::TestWithParam<RejectedCase> {};

TEST_P(PoRejected, ThrowsAndLeavesTheTable)
{
    StringTable table = tableOf({"keep", "me"});
    const StringTable before = table;
    try {
        ParsePoIntoTable(table, GetParam().text, "/data/guitext_fra.po");
        // FAIL leaves the test at once, so the comparison of the tables below is reached only
        // after a FormatError was caught. An exception of another type is not caught here and
        // fails the test as well.
        FAIL() << "no error";
    } catch (const FormatError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("\"/data/guitext_fra.po\""), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
    }
    // In the first case below a valid entry for row 0 comes before the bad number, so this also
    // shows that no row is written before the whole catalogue has been accepted.
    EXPECT_EQ(table, before);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PoRejected,
    testing::Values(
        RejectedCase{"NumberAboveTheLimit",
                     kCatalogueHeader + "#: guitext:0\nmsgid \"a\"\nmsgstr \"\"\n\n#: guitext:10000001\nmsgid \"b\"\nmsgstr \"\"\n",
                     "string number 10000001 is above the limit of 10000000"},
        RejectedCase{"NumberTooLongForAnInteger",
                     kCatalogueHeader + "#: guitext:123456789012345678901234567890\nmsgid \"b\"\nmsgstr \"\"\n",
                     "string number 123456789012345678901234567890 is above"},
        RejectedCase{"MalformedCatalogue", kCatalogueHeader + "#: guitext:0\nmsgid \"a\n", "line 6: string without a closing quote"}),
    [](const testing::TestParamInfo<RejectedCase>& info) { return info.param.name; });

// Leading zeros do not count towards the limit: 00010000000 has eleven digits but the value
// 10000000, which is still allowed.
TEST(PoIntoTable, TheLimitItselfIsARow)
{
    StringTable table;
    ASSERT_TRUE(ParsePoIntoTable(table, kCatalogueHeader + "#: guitext:00010000000\nmsgid \"last\"\nmsgstr \"\"\n",
                                 "guitext_fra.po"));
    // The title row plus numbers 0 to 10000000 make 10000002 rows. This is an ASSERT because the
    // lines below read the last rows and must not run on a shorter table.
    ASSERT_EQ(table.rowCount(), 10'000'002);
    EXPECT_EQ(table.text(10'000'001), "last");
    EXPECT_EQ(table.number(10'000'001), "00010000000");
    // Rows that fill a gap get their number in plain decimal. Only the row that was named keeps
    // the zeros of its reference.
    EXPECT_EQ(table.number(10'000'000), "9999999");
}

TEST(PoIntoTable, WarnsOfWhatFillsNoRowAndOfRowsNoEntryNames)
{
    // msgcat --add-location=file drops the numbers; msgattrib --translated
    // drops whole entries.
    const std::string text = "msgid \"\"\nmsgstr \"\"\n\"Language: ru_RU\\n\"\n\n"   // lines 1-4
                             "#: guitext:0\nmsgid \"a\"\nmsgstr \"A\"\n\n"                // lines 5-8
                             "#: guitext\nmsgid \"b\"\nmsgstr \"B\"\n\n"                  // lines 9-12
                             "msgid \"c\"\nmsgstr \"C\"\n\n"                               // lines 13-15
                             "#: guitext:3\nmsgid \"d\"\nmsgstr \"D\"\n";
    StringTable table;
    ReadReport report;
    ASSERT_TRUE(ParsePoIntoTable(table, text, "/po/ru.po", report));
    EXPECT_EQ(rowsOf(table), (std::vector<Row>{{"0", "A"}, {"1", ""}, {"2", ""}, {"3", "D"}}));
    // Must stop the test on a mismatch, since both elements are indexed next.
    ASSERT_EQ(report.warnings.size(), 2u);
    // An entry is placed by its first line, which is its reference line if it has one: 9 for the
    // entry with the bare "#: guitext" and 13 for the one without references. The first of them
    // also gives the position at the front of the warning.
    EXPECT_EQ(FormatWarning(report.warnings[0]),
              "/po/ru.po:9: warning: 2 entries name no string number (\"#: guitext:N\"), so their texts fill no row "
              "(lines 9, 13)");
    // Entry d names row 3, so rows 1 and 2 have to exist and stay empty. This warning concerns the
    // table as a whole and therefore carries no line number.
    EXPECT_EQ(FormatWarning(report.warnings[1]),
              "/po/ru.po: warning: 2 strings are named by no entry and left empty: 1, 2");
    EXPECT_EQ(report.namedCodePage, -1);
}

TEST(PoIntoTable, LanguageHeaderNamesTheGamesCodePage)
{
    // A country suffix may be present, as in ko_KR. A language without a code page here, such as
    // pt_BR, and an empty header value both leave the result unset, which differs from the -1
    // expected for ru.
    const std::pair<std::string, std::optional<int>> cases[] = {
        {"ru", -1}, {"ko_KR", 949}, {"zh_TW", 936}, {"cs", 852}, {"sv_SE", 865}, {"ja", 932},
        {"de", 850}, {"pt_BR", std::nullopt}, {"", std::nullopt},
    };
    for (const auto& [language, codePage] : cases) {
        StringTable table;
        // A new report for each language, so that a code page found earlier cannot pass for the
        // result of pt_BR or of the empty value.
        ReadReport report;
        ASSERT_TRUE(ParsePoIntoTable(table, "msgid \"\"\nmsgstr \"Language: " + language +
                                                "\\n\"\n\n#: guitext:0\nmsgid \"a\"\nmsgstr \"\"\n",
                                     "x.po", report));
        EXPECT_EQ(report.namedCodePage, codePage) << language;
        EXPECT_TRUE(report.warnings.empty()) << language;
    }
}

TEST(PoIntoTable, KeepsTheTitleRow)
{
    StringTable table;
    // The column comes first and the row second, so this is column 1 of the title row. Loading
    // replaces the numbered rows but has to leave this cell alone. The catalogue used here has no
    // header entry, which is accepted too.
    table.setCell(1, 0, "Texte");
    ASSERT_TRUE(ParsePoIntoTable(table, "#: guitext:0\nmsgid \"a\"\nmsgstr \"\"\n", "x.po"));
    EXPECT_EQ(table.cell(1, 0), "Texte");
}

TEST(PoIntoTable, ReferencePrefixComesFromTheFileName)
{
    // Only the last path component counts, with either kind of slash as separator, so the
    // underscore in /a/b_c/ is ignored. It must begin with exactly "speech_" or "landview_", in
    // lower case and with the underscore; all other names fall back to guitext, as speech.po and
    // speechx_eng.po show.
    const std::pair<std::string, std::string> cases[] = {
        {"speech_eng.po", "speech:"},       {"/a/b_c/landview_fra.pot", "landview:"}, {"speech.po", "guitext:"},
        {"speechx_eng.po", "guitext:"},     {"LANDVIEW_fra.po", "guitext:"},          {"gtext_fra.po", "guitext:"},
        {"C:\\games\\speech_ger.po", "speech:"},
    };
    for (const auto& [path, prefix] : cases)
        EXPECT_EQ(ReferencePrefixFor(path), prefix) << path;
}

// ---------------------------------------------------------------------------
// Files and round trips

class PotFiles : public testing::Test {
protected:
    void SetUp() override
    {
        // The test's own name goes into the folder name, so a folder left behind by an aborted run
        // shows which test made it.
        dir_ = MakeTemporaryFolder(std::string("ghs_pot_") +
                                   testing::UnitTest::GetInstance()->current_test_info()->name() + "_");
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // Set by SetUp before each test and deleted with all its contents by TearDown, so files cannot
    // be passed from one test to the next.
    fs::path dir_;
};

// Strings that a template must carry through gettext tools unharmed.
const std::vector<std::string> kAwkwardStrings = {
    "Yes",
    "He said \"stop\"",
    "C:\\Games\\Grimhollow\\",
    "first line\r\nsecond line",
    "lone\nLF and lone\rCR",
    "Привет, мир! Ёжик",
    "日本語のテキスト「表示」",
    "",
    "Yes",
    "A long line that gettext tools will certainly wrap over several lines of the catalogue because it is long.",
    "tab\there",
    "",
};

// The rows a catalogue filled from kAwkwardStrings gives back: translated
// texts, line breaks as CR LF, no empty rows at the end.
std::vector<Row> expectedRows(const std::vector<std::string>& strings, std::string (*translate)(const std::string&))
{
    std::vector<Row> rows;
    // Line breaks are converted before translate is called, so the brackets enclose the text in
    // the form in which the table returns it.
    for (size_t i = 0; i < strings.size(); ++i)
        rows.emplace_back(std::to_string(i), translate(withCrLf(strings[i])));
    // Cuts only at the end. Of the twelve strings in kAwkwardStrings the last, number 11, is
    // dropped, while the empty one at number 7 stays and keeps later texts on their rows.
    while (!rows.empty() && rows.back().second.empty())
        rows.pop_back();
    return rows;
}

// Fills a template in as a translator would: every msgstr gets "<<msgid>>",
// except that an empty msgid keeps an empty msgstr.
std::string fillIn(const std::string& image)
{
    std::string out;
    // Held in its escaped form, so it can be pasted into the msgstr without escaping it again. The
    // header's empty msgid leaves it empty, which keeps the header's msgstr from being filled.
    std::string lastMsgid;
    size_t at = 0;
    while (at < image.size()) {
        // Splits at CR LF only. Where an entry has a gap after it, the piece is the msgstr line,
        // its bare LF and the CR LF of the blank line together.
        size_t end = image.find("\r\n", at);
        // Moves past the two bytes of the line end, or takes the rest of the image if there is no
        // further CR LF, which also ends the loop.
        end = end == std::string::npos ? image.size() : end + 2;
        std::string line = image.substr(at, end - at);
        at = end;
        if (line.starts_with("msgid \""))
            lastMsgid = line.substr(7, line.rfind('"') - 7);
        else if (line.starts_with("msgstr \"\"") && !lastMsgid.empty())
            line = "msgstr \"<<" + lastMsgid + ">>\"" + line.substr(9);
        out += line;
    }
    return out;
}

// Has to match fillIn, which leaves the msgstr of an empty msgid empty. Brackets around an empty
// text would also keep expectedRows from cutting the last row.
std::string bracketed(const std::string& text)
{
    return text.empty() ? text : "<<" + text + ">>";
}

// The translate argument for catalogues that give the source texts back.
std::string unchanged(const std::string& text)
{
    return text;
}

TEST_F(PotFiles, TemplateFilledInReadsBackIntoTheSameRows)
{
    const StringTable original = tableOf(kAwkwardStrings);
    SavePOTFile(original, path("guitext_fra.pot"), kDefaultCodePage);
    const std::string image = ReadWholeFile(path("guitext_fra.pot"));
    // The extension changes from pot to po but the name still begins with guitext_, so the same
    // reference prefix applies when it is loaded.
    WriteFileAtomically(path("guitext_fra.po"), fillIn(image));

    StringTable table;
    // The same table is used for both loads, so the second comparison also shows that no bracketed
    // text from the first survives.
    ASSERT_TRUE(LoadPOFile(table, path("guitext_fra.po"), kDefaultCodePage, UncheckedReport()));
    EXPECT_EQ(rowsOf(table), expectedRows(kAwkwardStrings, bracketed));
    // The untouched template gives the texts themselves back.
    ASSERT_TRUE(LoadPOFile(table, path("guitext_fra.pot"), kDefaultCodePage, UncheckedReport()));
    EXPECT_EQ(rowsOf(table), expectedRows(kAwkwardStrings, unchanged));
}



TEST_F(PotFiles, CatalogueEditedByHandKeepsTranslationsOnTheirRows)
{
    // An entry without references, an obsolete entry, a fuzzy plural entry
    // (whose rows keep the source text), references wrapped onto two lines
    // and no blank line between two entries.
    StringTable table;
    // GHS_TEST_DATA must be a macro that expands to a string literal, because it is joined to the
    // path at compile time.
    ASSERT_TRUE(LoadPOFile(table, GHS_TEST_DATA "/po/guitext_fra_edited.po", kDefaultCodePage, UncheckedReport()));
    EXPECT_EQ(rowsOf(table), (std::vector<Row>{{"0", "Oui"},
                                               {"1", "Non"},
                                               {"2", "Oui"},
                                               {"3", "File"},
                                               {"4", ""},
                                               {"5", "Quitter\r\nle jeu"},
                                               {"6", "Non"},
                                               {"7", "Épée « légendaire »"}}));
}

bool haveGettextTools()
{
    // Zero means that the shell found both programs. A missing tool, or a shell that does not know
    // this command, gives another value and leads to a skipped test.
    return std::system("command -v msgfmt >/dev/null 2>&1 && command -v msgen >/dev/null 2>&1") == 0;
}

// The command goes to the shell as it stands, so callers quote their paths themselves. Callers
// compare the result with 0 alone, since the encoding of other values depends on the platform.
int run(const std::string& command)
{
    return std::system((command + " >/dev/null 2>&1").c_str());
}

TEST_F(PotFiles, GettextAcceptsTheTemplateAndItsFilledInCatalogueReadsBack)
{
    if (!haveGettextTools())
        GTEST_SKIP() << "GNU gettext (msgfmt, msgen) and a POSIX shell to run it are not here (as on Windows)";
    // A copy, because the shared list is constant. The 40 extra rows go in before the final empty
    // string and become numbers 11 to 50, so the table still ends in an empty row that has to be
    // dropped.
    std::vector<std::string> strings = kAwkwardStrings;
    // Enough rows of one text that gettext wraps the reference line.
    for (int i = 0; i < 40; ++i)
        strings.insert(strings.end() - 1, "Yes");
    SavePOTFile(tableOf(strings), path("guitext_fra.pot"), kDefaultCodePage);
    EXPECT_EQ(run("msgfmt --check -o /dev/null '" + path("guitext_fra.pot") + "'"), 0);

    // msgen fills every msgstr with its msgid and rewrites the file in
    // gettext's own layout (LF line ends, wrapped strings and references).
    ASSERT_EQ(run("msgen -o '" + path("guitext_fra.po") + "' '" + path("guitext_fra.pot") + "'"), 0);
    EXPECT_EQ(run("msgfmt --check -o /dev/null '" + path("guitext_fra.po") + "'"), 0);
    StringTable table;
    ASSERT_TRUE(LoadPOFile(table, path("guitext_fra.po"), kDefaultCodePage, UncheckedReport()));
    // The texts must match the source strings although the file now has LF line ends and wrapped
    // lines, because msgen used each msgid as its own translation.
    EXPECT_EQ(rowsOf(table), expectedRows(strings, unchanged));
}

}  // namespace
}  // namespace ghs
