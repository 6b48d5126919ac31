/*
 * Checks the reading of gettext catalogues, first from text to messages and then from messages
 * into a string table. The early tests hand text to parse() and compare escapes, entries,
 * character sets and error messages, with describe() flattening a message to one line so that a
 * whole catalogue compares as a list of strings. The later ones call ParsePoIntoTable, which
 * places texts by the numbers on the reference lines and collects warnings in a ReadReport. String
 * numbers start at 0 and table rows at 1, so string 2 is looked up as row 3.
 */
#include "formats/po_catalogue.h"

#include "base/errors.h"
#include "formats/po_file.h"
#include "formats/pot_file.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace ghs {
namespace {

// The line numbers expected in the warning cases count these lines, so a line added or removed
// here shifts all of them.
const std::string kUtf8Header =
    "msgid \"\"\n"
    "msgstr \"\"\n"
    "\"Content-Type: text/plain; charset=UTF-8\\n\"\n"
    "\n";

// Writes the low byte of each unit first, after the mark FF FE: U+00E9 becomes E9 00.
std::string utf16LittleEndianWithMark(std::u16string_view text)
{
    std::string bytes = "\xFF\xFE";
    for (char16_t unit : text) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

// The name given here is the one error messages quote, and the unknown-charset test compares it.
PoCatalogue parse(const std::string& text)
{
    return ParsePoCatalogue(text, "test.po");
}

// ---------------------------------------------------------------------------
// Escapes: the quoted text of a msgstr and the bytes it stands for.

struct EscapeCase {
    const char* name;
    // What stands between the quotes in the file, with its backslashes unresolved; the raw strings
    // in the table keep them so.
    std::string quoted;
    std::string expected;
};

class PoEscapes : public testing::TestWithParam<EscapeCase> {};

TEST_P(PoEscapes, ResolveAsGettextReadsThem)
{
    // The header in front makes the reader take the text as UTF-8. It is kept apart from the
    // messages, which is why exactly one is expected.
    const PoCatalogue catalogue = parse(kUtf8Header + "msgid \"a\"\nmsgstr \"" + GetParam().quoted + "\"\n");
    ASSERT_EQ(catalogue.messages.size(), 1u);
    EXPECT_EQ(catalogue.messages[0].translation(), GetParam().expected);
}

// A line break comes out as CR LF whether it was written \n or \r\n, while a lone \r stays as it
// is. Octal takes three digits at most, so \1012 is "A" and "2", and \18 is byte 1 and "8". Hex
// takes every digit that follows and keeps the low byte: \x4142434445 is 0x45, "E". A value whose
// low byte is zero is dropped, so \400 (256) vanishes just as \0 does.
INSTANTIATE_TEST_SUITE_P(
    Table, PoEscapes,
    testing::Values(EscapeCase{"LineBreakIsCrLf", R"(one\ntwo)", "one\r\ntwo"},
                    EscapeCase{"EscapedCrLfIsOneBreak", R"(one\r\ntwo)", "one\r\ntwo"},
                    EscapeCase{"TwoBreaks", R"(\n\n)", "\r\n\r\n"},
                    EscapeCase{"QuoteAndBackslash", R"(say \"hi\" \\o/)", "say \"hi\" \\o/"},
                    EscapeCase{"Tab", R"(a\tb)", "a\tb"},
                    EscapeCase{"ControlLetters", R"(\r\a\b\f\v)", "\r\a\b\f\v"},
                    EscapeCase{"OctalThreeDigitsAtMost", R"(\101\1012)", "AA2"},
                    EscapeCase{"OctalShort", R"(\18)", "\x01" "8"},
                    EscapeCase{"HexTwoDigits", R"(\x41\x62)", "Ab"},
                    EscapeCase{"HexKeepsLowByteOfLongRun", R"(\x4142434445)", "E"},
                    EscapeCase{"HexOneDigit", R"(\x4g)", "\x04g"},
                    EscapeCase{"HexBytesMakeUtf8", R"(\xE3\x81\x82)", "\xE3\x81\x82"},
                    EscapeCase{"HexWithoutDigitsKeepsLetter", R"(\xyz)", "xyz"},
                    EscapeCase{"NulIsDropped", R"(a\0b\x00g\400d)", "abgd"},
                    EscapeCase{"UnknownEscapeKeepsCharacter", R"(\q\%\')", "q%'"},
                    EscapeCase{"PlainUtf8Unchanged", "Привет 日本語", "Привет 日本語"}),
    [](const testing::TestParamInfo<EscapeCase>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// Syntax: whole catalogues and what the reader makes of them.

// A message in one line: context|id|plural|strs joined by '/'|references
// joined by '/'|flags joined by ','.
std::string describe(const PoMessage& m)
{
    // hasContext decides on the brackets, not the text of the context, so an empty context prints
    // as "[]x" and a missing one as "x". Without that the two would look the same in a comparison.
    std::string out = (m.hasContext ? "[" + m.context + "]" : std::string()) + m.id + "|" + m.idPlural + "|";
    for (size_t i = 0; i < m.strs.size(); ++i)
        out += (i ? "/" : "") + m.strs[i];
    out += "|";
    for (size_t i = 0; i < m.referenceLines.size(); ++i)
        out += (i ? "/" : "") + m.referenceLines[i];
    out += "|";
    for (size_t i = 0; i < m.flags.size(); ++i)
        out += (i ? "," : "") + m.flags[i];
    return out;
}

std::vector<std::string> describeAll(const std::vector<PoMessage>& messages)
{
    std::vector<std::string> out;
    for (const PoMessage& m : messages)
        out.push_back(describe(m));
    return out;
}

struct SyntaxCase {
    const char* name;
    std::string text;
    std::vector<std::string> messages;
    // Empty unless a case sets it. The test compares it each time, so a case that leaves it out
    // also proves that no obsolete entry was found.
    std::vector<std::string> obsolete = {};
};

class PoSyntax : public testing::TestWithParam<SyntaxCase> {};

TEST_P(PoSyntax, ReadsEntries)
{
    const PoCatalogue catalogue = parse(GetParam().text);
    EXPECT_EQ(describeAll(catalogue.messages), GetParam().messages);
    EXPECT_EQ(describeAll(catalogue.obsoleteMessages), GetParam().obsolete);
}

// Reference lines are kept as they stand after "#:", leading blank included, one element for each
// line; hence " guitext:1 guitext:2/ guitext:3". Flags are split at commas and trimmed. A comment
// after a msgstr opens the next entry even without a blank line between them, and "#|" lines,
// which hold an earlier msgid, leave no trace. An obsolete entry takes the references above it
// along, so guitext:5 goes with "old" and not with "b".
INSTANTIATE_TEST_SUITE_P(
    Table, PoSyntax,
    testing::Values(
        SyntaxCase{"ContinuationLines",
                   "msgid \"\"\n\"Hello, \"\n\"world\"\nmsgstr \"\"\n\"Bonjour, \"\n   \"monde\"\n",
                   {"Hello, world||Bonjour, monde||"}},
        SyntaxCase{"KeywordStringOnNextLineAndTwoStringsOnALine",
                   "msgid\n\"a\" \"b\"\nmsgstr \"c\"\t\"d\"  \n",
                   {"ab||cd||"}},
        SyntaxCase{"ContextEmptyAndAbsentDiffer",
                   "msgctxt \"\"\nmsgid \"x\"\nmsgstr \"\"\n\nmsgctxt \"menu\"\nmsgid \"x\"\nmsgstr \"y\"\n\nmsgid \"x\"\nmsgstr \"\"\n",
                   {"[]x||||", "[menu]x||y||", "x||||"}},
        SyntaxCase{"PluralEntry",
                   "msgid \"file\"\nmsgid_plural \"files\"\nmsgstr[0] \"fichier\"\nmsgstr[1] \"fichiers\"\n",
                   {"file|files|fichier/fichiers||"}},
        SyntaxCase{"CommentsAndFlags",
                   "# translator\n#. extracted\n#: guitext:1 guitext:2\n#: guitext:3\n#, fuzzy, c-format\n"
                   "#| msgid \"old\"\nmsgid \"a\"\nmsgstr \"b\"\n",
                   {"a||b| guitext:1 guitext:2/ guitext:3|fuzzy,c-format"}},
        SyntaxCase{"MissingBlankLinesSplitAtComments",
                   "#: guitext:0\nmsgid \"a\"\nmsgstr \"A\"\n#: guitext:1\nmsgid \"b\"\nmsgstr \"B\"\nmsgid \"c\"\nmsgstr \"C\"\n",
                   {"a||A| guitext:0|", "b||B| guitext:1|", "c||C||"}},
        SyntaxCase{"ObsoleteEntriesKeptApart",
                   "#: guitext:0\nmsgid \"a\"\nmsgstr \"A\"\n\n#: guitext:5\n#~ msgid \"old\"\n#~ msgstr \"ancien\"\n"
                   "#~| msgid \"older\"\n\n#: guitext:1\nmsgid \"b\"\nmsgstr \"B\"\n",
                   {"a||A| guitext:0|", "b||B| guitext:1|"},
                   {"old||ancien| guitext:5|"}},
        SyntaxCase{"CrLfLineEnds",
                   "#: guitext:0\r\nmsgid \"a\"\r\n\"b\"\r\nmsgstr \"c\"\r\n\r\nmsgid \"d\"\r\nmsgstr \"e\"\r\n",
                   {"ab||c| guitext:0|", "d||e||"}},
        SyntaxCase{"CrLineEnds", "msgid \"a\"\r\"b\"\rmsgstr \"c\"\r\rmsgid \"d\"\rmsgstr \"e\"", {"ab||c||", "d||e||"}},
        SyntaxCase{"Utf8ByteOrderMark", "\xEF\xBB\xBFmsgid \"a\"\nmsgstr \"\xC3\xA9\"\n", {"a||\xC3\xA9||"}},
        SyntaxCase{"Utf16ByteOrderMark",
                   utf16LittleEndianWithMark(u"msgid \"a\"\nmsgstr \"\u00E9\""),
                   {"a||\xC3\xA9||"}},
        SyntaxCase{"CommentsAfterLastEntryBelongToNothing", "msgid \"a\"\nmsgstr \"b\"\n\n#: guitext:9\n", {"a||b||"}},
        SyntaxCase{"EmptyFile", "", {}},
        SyntaxCase{"BlankAndCommentsOnly", "\n\n# nothing here\n   \n", {}}),
    [](const testing::TestParamInfo<SyntaxCase>& info) { return info.param.name; });

TEST(PoCatalogue, HeaderIsKeptApartAndNamesTheCharset)
{
    const PoCatalogue catalogue = parse(
        "# header comment\nmsgid \"\"\nmsgstr \"\"\n\"Project-Id-Version: x\\n\"\n"
        "\"Content-Type: text/plain; charset=utf-8\\n\"\n\nmsgid \"a\"\nmsgstr \"b\"\n");
    ASSERT_TRUE(catalogue.hasHeader);
    // The escapes of the header are resolved like those of any msgstr, so its lines end in CR LF.
    EXPECT_EQ(catalogue.header.translation(), "Project-Id-Version: x\r\nContent-Type: text/plain; charset=utf-8\r\n");
    // The charset is kept in the catalogue's own spelling, not in a normalised one.
    EXPECT_EQ(catalogue.charset, "utf-8");
    EXPECT_EQ(describeAll(catalogue.messages), std::vector<std::string>{"a||b||"});
    EXPECT_EQ(catalogue.messages[0].line, 7);
}

TEST(PoCatalogue, EmptyMsgidWithContextIsAnEntryNotTheHeader)
{
    // An empty msgid alone does not make a header. This entry has a context, though an empty one,
    // and a reference, so it is a message; hasHeader stays false.
    const PoCatalogue catalogue = parse("#: guitext:3\nmsgctxt \"\"\nmsgid \"\"\nmsgstr \"vide\"\n");
    EXPECT_FALSE(catalogue.hasHeader);
    EXPECT_EQ(describeAll(catalogue.messages), std::vector<std::string>{"[]||vide| guitext:3|"});
}

// ---------------------------------------------------------------------------
// Character sets

TEST(PoCatalogue, ShiftJisIsDecodedBeforeEscapes)
{
    // Every Japanese string of the fixture holds a character whose trail byte
    // is 0x5C; read as ASCII first, "表\"" would swallow its closing quote.
    const PoCatalogue catalogue = ReadPoCatalogue(GHS_TEST_DATA "/po/guitext_jpn_sjis.po");
    EXPECT_EQ(catalogue.charset, "Shift_JIS");
    ASSERT_EQ(catalogue.messages.size(), 3u);
    EXPECT_EQ(catalogue.messages[0].translation(), "表");
    // Line breaks in a msgid become CR LF just as in a msgstr, so ids and translations can be
    // compared with the same kind of text.
    EXPECT_EQ(catalogue.messages[1].id, "Software\r\nDisplay");
    EXPECT_EQ(catalogue.messages[1].translation(), "ソフト\r\n表示");
    EXPECT_EQ(catalogue.messages[2].translation(), "能\"ソ\\");
}

struct CharsetCase {
    const char* name;
    std::string charset;
    // The bytes as the file holds them in the charset named; expected is the same text in UTF-8.
    std::string msgstrBytes;
    std::string expected;
};

class PoCharsets : public testing::TestWithParam<CharsetCase> {};

TEST_P(PoCharsets, DecodeTheWholeFile)
{
    // The charset is named inside the very text it describes, so the reader has to find it in the
    // header before it can decode the message that follows.
    const std::string text = "msgid \"\"\nmsgstr \"Content-Type: text/plain; charset=" + GetParam().charset +
                             "\\n\"\n\nmsgid \"a\"\nmsgstr \"" + GetParam().msgstrBytes + "\"\n";
    const PoCatalogue catalogue = parse(text);
    // The spelling survives even where another table does the decoding, as with ASCII and CHARSET,
    // which are read as UTF-8.
    EXPECT_EQ(catalogue.charset, GetParam().charset);
    ASSERT_EQ(catalogue.messages.size(), 1u);
    EXPECT_EQ(catalogue.messages[0].translation(), GetParam().expected);
}

// Decoding has to come before escapes. In the GBK case the file holds 81 5C 5C 6E: 81 5C is one
// character and 5C 6E is the escape \n. Taken byte by byte, 5C 5C would be an escaped backslash
// and the "n" a plain letter.
INSTANTIATE_TEST_SUITE_P(
    Table, PoCharsets,
    testing::Values(CharsetCase{"Gbk", "GBK", "\x81\x5C\\n", "乗\r\n"},  // 0x5C trail byte again
                    CharsetCase{"Latin1", "ISO-8859-1", "caf\xE9", "café"},
                    CharsetCase{"Windows1251", "CP1251", "\xCF\xF0\xE8", "При"},
                    CharsetCase{"Utf8Spelling", "UTF8", "caf\xC3\xA9", "café"},
                    // Tools leave ASCII on UTF-8 files, and templates the CHARSET placeholder.
                    CharsetCase{"AsciiKeepsUtf8", "ASCII", "caf\xC3\xA9", "café"},
                    CharsetCase{"PlaceholderIsUtf8", "CHARSET", "caf\xC3\xA9", "café"},
                    // msgconv -t CP949 and the other names of Windows' Korean
                    // page read with Windows' table: 5C is a backslash, not ₩,
                    // and UHC syllables outside KS X 1001 are read.
                    CharsetCase{"Cp949", "CP949", "\xB0\xA1\\\"\x81\x41", "가\"갂"},
                    CharsetCase{"Uhc", "UHC", "\xB0\xA1\\\\", "가\\"},
                    CharsetCase{"Windows949", "windows-949", "\x81\x41", "갂"},
                    CharsetCase{"KsC5601", "ks_c_5601-1987", "\xB0\xA1", "가"},
                    CharsetCase{"EucKr", "EUC-KR", "\xB0\xA1", "가"},
                    CharsetCase{"Cp936", "CP936", "\x80", "€"},
                    CharsetCase{"Cp932", "CP932", "\x87\x40", "①"},
                    CharsetCase{"Sjis", "SJIS", "\x82\xA0", "あ"},
                    CharsetCase{"Koi8R", "KOI8-R", "\xF0\xD2\xC9", "При"},
                    CharsetCase{"Iso8859_2", "ISO-8859-2", "\xB1", "ą"},
                    CharsetCase{"Cp1252", "CP1252", "\x80", "€"},
                    // A name ICU knows that no Windows code page stands for.
                    CharsetCase{"EucTwThroughIcu", "EUC-TW", "\xC4\xA1", "一"}),
    [](const testing::TestParamInfo<CharsetCase>& info) { return info.param.name; });

TEST(PoCatalogue, UnknownCharsetIsAnErrorNamingItAndItsLine)
{
    // Caught by hand because the whole message is compared, not only the type of the exception.
    try {
        parse("# comment\nmsgid \"\"\nmsgstr \"\"\n\"Project-Id-Version: x\\n\"\n"
              "\"Content-Type: text/plain; charset=no-such-charset\\n\"\n\nmsgid \"a\"\nmsgstr \"b\"\n");
        FAIL() << "no error";
    } catch (const FormatError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Catalogue \"test.po\", line 5: charset \"no-such-charset\" names no character set this program reads");
    }
}

TEST(PoCatalogue, EmptyMsgidWithReferencesIsNotTheHeader)
{
    // Both entries have an empty msgid. The first carries a reference, so it is a message for
    // string 4; the second has neither reference nor context and becomes the header, although it
    // comes later.
    const PoCatalogue catalogue = parse("#: guitext:4\nmsgid \"\"\nmsgstr \"Language: ru\\n\"\n\n"
                                        "msgid \"\"\nmsgstr \"Language: fr\\n\"\n");
    ASSERT_TRUE(catalogue.hasHeader);
    EXPECT_EQ(catalogue.header.translation(), "Language: fr\r\n");
    EXPECT_EQ(describeAll(catalogue.messages), std::vector<std::string>{"||Language: ru\r\n| guitext:4|"});
}

TEST(PoCatalogue, ByteOrderMarkOverridesTheHeader)
{
    // The mark says UTF-8 and the header ISO-8859-1. Had the header won, C3 A9 would have been
    // read as two characters instead of one "é".
    const PoCatalogue catalogue = parse("\xEF\xBB\xBFmsgid \"\"\nmsgstr \"Content-Type: text/plain; charset=ISO-8859-1\\n\"\n\n"
                                        "msgid \"a\"\nmsgstr \"caf\xC3\xA9\"\n");
    ASSERT_EQ(catalogue.messages.size(), 1u);
    EXPECT_EQ(catalogue.messages[0].translation(), "café");
}

// ---------------------------------------------------------------------------
// Errors name the file, the line and the reason.

struct ErrorCase {
    const char* name;
    std::string text;
    std::string expected;  // part of the message after the file name
};

class PoErrors : public testing::TestWithParam<ErrorCase> {};

TEST_P(PoErrors, AreFormatErrors)
{
    try {
        ParsePoCatalogue(GetParam().text, "/tmp/fr.po");
        FAIL() << "no error";
    } catch (const FormatError& error) {
        const std::string message = error.what();
        EXPECT_NE(message.find("\"/tmp/fr.po\""), std::string::npos) << message;
        // A search rather than a comparison, since an expected text may stop before the end of the
        // message, as the one for UTF-16 without a mark does.
        EXPECT_NE(message.find(GetParam().expected), std::string::npos) << message;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PoErrors,
    testing::Values(
        ErrorCase{"UnterminatedString", "msgid \"a\"\nmsgstr \"b\n", "line 2: string without a closing quote"},
        ErrorCase{"BackslashAtLineEnd", "msgid \"a\\", "line 1: string without a closing quote"},
        ErrorCase{"UnknownKeyword", "msgid \"a\"\nmsgstr \"b\"\nmsgfoo \"c\"\n", "line 3: unexpected text \"msgfoo\""},
        ErrorCase{"StrayText", "hello\n", "line 1: unexpected text \"hello\""},
        // UTF-16 without a byte-order mark: the NUL bytes are shown, not cut at.
        ErrorCase{"Utf16WithoutMark", std::string("m\0s\0g\0i\0d\0 \0\"\0\"\0\n\0", 18),
                  "line 1: unexpected text \"m\\x00s\\x00g\\x00i\\x00d\\x00\" (NUL bytes: UTF-16 without a byte-order mark?"},
        ErrorCase{"TextAfterString", "msgid \"a\" b\nmsgstr \"\"\n", "line 1: unexpected text after a string"},
        ErrorCase{"ContinuationWithoutKeyword", "\"a\"\n", "line 1: a string without msgid"},
        ErrorCase{"MsgidWithoutMsgstr", "msgid \"a\"\n\nmsgid \"b\"\nmsgstr \"\"\n", "line 3: msgid without msgstr before it"},
        ErrorCase{"MsgidWithoutMsgstrAtEnd", "#: x\nmsgid \"a\"\n", "line 2: msgid without msgstr"},
        ErrorCase{"MsgstrWithoutMsgid", "msgstr \"a\"\n", "line 1: msgstr without msgid"},
        ErrorCase{"KeywordWithoutString", "msgid\nmsgstr \"a\"\n", "line 1: msgid without a string"},
        ErrorCase{"ContextAfterMsgid", "msgid \"a\"\nmsgctxt \"b\"\n", "line 2: msgctxt after msgid"},
        ErrorCase{"ContextWithoutMsgid", "msgctxt \"b\"\n", "line 1: msgctxt without msgid"},
        ErrorCase{"PluralOutOfOrder", "msgid \"a\"\nmsgid_plural \"b\"\nmsgstr[1] \"c\"\n", "line 3: msgstr[0] expected"},
        ErrorCase{"PlainMsgstrInPluralEntry", "msgid \"a\"\nmsgid_plural \"b\"\nmsgstr \"c\"\n", "line 3: msgstr in an entry with msgid_plural"},
        ErrorCase{"IndexedMsgstrWithoutPlural", "msgid \"a\"\nmsgstr[0] \"c\"\n", "line 2: msgstr[N] in an entry without msgid_plural"},
        ErrorCase{"SecondMsgstr", "msgid \"a\"\nmsgstr \"b\"\nmsgstr \"c\"\n", "line 3: a second msgstr"}),
    [](const testing::TestParamInfo<ErrorCase>& info) { return info.param.name; });

TEST(PoCatalogue, EveryTruncationEitherParsesOrFailsCleanly)
{
    // Holds one of each construct, so that the cuts fall inside escapes, keywords, plural indexes
    // and obsolete lines.
    const std::string full = kUtf8Header +
                             "#: guitext:0 guitext:2\n#, fuzzy\nmsgctxt \"c\"\nmsgid \"a\\\"b\\x41\\101\"\n\"more\"\n"
                             "msgid_plural \"p\"\nmsgstr[0] \"x\\n\"\nmsgstr[1] \"y\"\n\n#~ msgid \"o\"\n#~ msgstr \"p\"\n";
    // Runs up to and including the full size, so both the empty text and the whole one are tried.
    for (size_t length = 0; length <= full.size(); ++length) {
        // A FormatError is a fair answer to a cut text; an exception of another type is not caught
        // here and fails the test.
        try {
            parse(full.substr(0, length));
        } catch (const FormatError&) {
        }
    }
    // Without this check a reader that rejected everything would pass the loop. The obsolete entry
    // is not counted among the messages.
    EXPECT_EQ(parse(full).messages.size(), 1u);
}

// ---------------------------------------------------------------------------
// A catalogue read into the table: what the reader warns of.

std::vector<std::string> warningTexts(const ReadReport& report)
{
    // Comparing the formatted warning covers the file name, the line and the wording in one
    // string.
    std::vector<std::string> out;
    for (const FileWarning& warning : report.warnings)
        out.push_back(FormatWarning(warning));
    return out;
}

StringTable tableOfTexts(const std::vector<std::string>& texts)
{
    StringTable table;
    for (const std::string& text : texts)
        table.appendRow(text);
    return table;
}

std::vector<std::string> textsOf(const StringTable& table)
{
    std::vector<std::string> out;
    // Strings begin at row 1, so element N of the result is the text of row N + 1.
    for (int row = 1; row < table.rowCount(); ++row)
        out.emplace_back(table.text(row));
    return out;
}

struct CatalogueWarningCase {
    const char* name;
    std::string body;  // after the four header lines: its first line is line 5
    std::vector<std::string> texts;
    // Only the beginning is compared, so a long list of numbers can be cut off, as in "2, 3,".
    std::vector<std::string> warnings;  // the start of each
};

void PrintTo(const CatalogueWarningCase& c, std::ostream* os)
{
    *os << c.name;
}

class PoReadWarnings : public testing::TestWithParam<CatalogueWarningCase> {};

TEST_P(PoReadWarnings, NameTheLineAndKeepTheRule)
{
    StringTable table;
    ReadReport report;
    ASSERT_TRUE(ParsePoIntoTable(table, kUtf8Header + GetParam().body, "t.po", report));
    EXPECT_EQ(textsOf(table), GetParam().texts);
    const std::vector<std::string> warnings = warningTexts(report);
    // The loop below uses one index for both lists, so a difference in length has to end the test
    // here.
    ASSERT_EQ(warnings.size(), GetParam().warnings.size()) << testing::PrintToString(warnings);
    for (size_t i = 0; i < warnings.size(); ++i)
        EXPECT_TRUE(warnings[i].starts_with(GetParam().warnings[i])) << warnings[i];
}

// Every number on a reference line places the text. "src/menu.c:5 guitext:1" fills strings 5 and
// 1, so the table gets six strings and 0, 2, 3 and 4 stay empty; "b2.c:3" counts twice, as 2 and
// 3, while "x" has no number and is not mentioned. Two entries for one string clash only if their
// texts differ, and then the later text stays. Warnings about references name the reference line,
// and the one about bytes that are not UTF-8 names the msgstr line; those bytes are kept
// unchanged.
INSTANTIATE_TEST_SUITE_P(
    Table, PoReadWarnings,
    testing::Values(
        // msgcat merging catalogues of several sources.
        CatalogueWarningCase{"ReferenceToAnotherFile", "#: src/menu.c:5 guitext:1\nmsgid \"a\"\nmsgstr \"A\"\n",
                             {"", "A", "", "", "", "A"},
                             {"t.po:5: warning: \"src/menu.c:5\" is not a \"guitext:\" reference, but every number on "
                              "a reference line counts: it filled string 5",
                              "t.po: warning: 4 strings are named by no entry and left empty: 0, 2, 3, 4"}},
        CatalogueWarningCase{"DigitsOfAWord", "# note\n#: guitext:1 old0 x\nmsgid \"a\"\nmsgstr \"\"\n", {"a", "a"},
                             {"t.po:6: warning: \"old0\" is not a \"guitext:\" reference, but every number on a "
                              "reference line counts: it filled string 0"}},
        CatalogueWarningCase{"TwoOtherReferencesOnALine", "#: a.c:1 b2.c:3 guitext:0\nmsgid \"a\"\nmsgstr \"\"\n",
                             {"a", "a", "a", "a"},
                             {"t.po:5: warning: \"a.c:1 b2.c:3\" is not a \"guitext:\" reference, but every number on "
                              "a reference line counts: it filled strings 1, 2, 3"}},
        CatalogueWarningCase{"SameStringTwoTexts",
                             "#: guitext:0\nmsgid \"a\"\nmsgstr \"A\"\n\n#: guitext:1\nmsgid \"b\"\nmsgstr \"\"\n\n"
                             "#: guitext:0\nmsgctxt \"x\"\nmsgid \"c\"\nmsgstr \"C\"\n",
                             {"C", "b"},
                             {"t.po:13: warning: string 0 is named by the entry at line 5 and by this one, with another "
                              "text; this one's text is kept"}},
        CatalogueWarningCase{"SameStringSameText",
                             "#: guitext:0\nmsgid \"a\"\nmsgstr \"A\"\n\n#: guitext:0\nmsgctxt \"x\"\nmsgid \"a\"\n"
                             "msgstr \"A\"\n",
                             {"A"}, {}},
        CatalogueWarningCase{"NotUtf8ThoughItSaysSo", "#: guitext:0\nmsgid \"summer\"\nmsgstr \"\xE9t\xE9\"\n",
                             {"\xE9t\xE9"},
                             {"t.po:7: warning: not UTF-8, though the catalogue is read as UTF-8"}},
        CatalogueWarningCase{"NumberFarBeyondTheStringsGiven",
                             "#: guitext:0\nmsgid \"a\"\nmsgstr \"\"\n\n#: guitext:1 guitext:3003\nmsgid \"b\"\n"
                             "msgstr \"\"\n",
                             [] {
                                 // Numbers 0 to 3003 make 3004 strings. Three of them are filled
                                 // (0, 1 and 3003), which leaves the 3001 empty ones that the
                                 // first warning counts.
                                 std::vector<std::string> texts(3004);
                                 texts[0] = "a";
                                 texts[1] = texts[3003] = "b";
                                 return texts;
                             }(),
                             {"t.po: warning: 3001 strings are named by no entry and left empty: 2, 3,",
                              "t.po:9: warning: string number 3003 is far beyond the 3 strings the file gives: the table "
                              "gets 3004 rows, nearly all empty (a typing error?)"}}),
    [](const testing::TestParamInfo<CatalogueWarningCase>& info) { return info.param.name; });

// The strings a template could not carry stop its export, not msgfmt later.
TEST(PoCatalogue, TextThatIsNotUtf8IsNeverWrittenToATemplate)
{
    StringTable table;
    ReadReport report;
    // The second entry is string 2, and no entry names string 1. The file is still read with
    // success: bad UTF-8 costs a warning here and becomes an error only when a template is
    // written.
    ASSERT_TRUE(ParsePoIntoTable(table, kUtf8Header + "#: guitext:0\nmsgid \"a\"\nmsgstr \"\"\n\n"
                                                       "#: guitext:2\nmsgid \"summer\"\nmsgstr \"\xE9t\xE9\"\n",
                                 "t.po", report));
    const std::string path = testing::TempDir() + "/not_utf8.pot";
    // A file left by an earlier run would make the check below, that nothing was written, fail for
    // the wrong reason.
    std::remove(path.c_str());
    try {
        SavePOTFile(table, path, 65001);
        ADD_FAILURE() << "no error";
    } catch (const FormatError& e) {
        EXPECT_EQ(std::string(e.what()), "Unable to write \"" + path +
                                             "\": string 2 is not UTF-8 (read from a file in another encoding?), "
                                             "and a template must be; nothing was written");
    }
    // The refusal has to come before the file is created; an empty or half-written template would
    // show up here.
    EXPECT_FALSE(std::ifstream(path).good());
    // Row 3 is string 2. With its bytes replaced by the UTF-8 form the same table is saved, which
    // shows that this text was the only obstacle.
    table.setText(3, "\xC3\xA9t\xC3\xA9");
    SavePOTFile(table, path, 65001);
    EXPECT_TRUE(std::ifstream(path).good());
    std::remove(path.c_str());
}

// A catalogue carries its own source: the msgid of every row, beside the
// text the row gets (the msgstr, or the msgid where the entry is fuzzy or
// untranslated).
TEST(PoCatalogue, MsgidsOfEveryRow)
{
    const std::string text = kUtf8Header +
                             "#: guitext:0 guitext:002\nmsgid \"Yes\"\nmsgstr \"Oui\"\n\n"
                             "#, fuzzy\n#: guitext:1\nmsgid \"No\"\nmsgstr \"Non\"\n\n"
                             "#: guitext:4\nmsgid \"Back\"\nmsgstr \"\"\n\n"
                             "#: guitext:5\nmsgid \"file\"\nmsgid_plural \"files\"\nmsgstr[0] \"fichier\"\n"
                             "msgstr[1] \"fichiers\"\n";
    StringTable table;
    // Starts with a row of its own, so the comparison below also shows that a successful read
    // replaces the old contents instead of adding to them.
    StringTable msgids = tableOfTexts({"old"});
    ReadReport report;
    ASSERT_TRUE(ParsePoIntoTable(table, text, "t.po", report, &msgids));
    // String by string: 0 and 2 share the first entry, 1 is fuzzy and falls back to its msgid, 3
    // is named by no entry, 4 has an empty msgstr and takes its msgid, and 5 takes the first
    // plural form.
    EXPECT_EQ(textsOf(table), (std::vector<std::string>{"Oui", "No", "Oui", "", "Back", "fichier"}));
    EXPECT_EQ(textsOf(msgids), (std::vector<std::string>{"Yes", "No", "Yes", "", "Back", "file"}));
    // Both tables must have a row for each string, gaps included, so that one row index serves for
    // text and source alike; the loop below depends on it.
    ASSERT_EQ(msgids.rowCount(), table.rowCount());
    for (int row = 1; row < table.rowCount(); ++row)
        EXPECT_EQ(msgids.number(row), table.number(row));
    // The number is kept as the reference wrote it, leading zeros included.
    EXPECT_EQ(msgids.number(3), "002");

    // Nothing read, nothing replaced.
    const StringTable before = msgids;
    // In the warning cases a foreign number counts because guitext: references stand in the same
    // catalogue. Here "other:0" is the only reference, so nothing is read and the call returns
    // false.
    EXPECT_FALSE(ParsePoIntoTable(table, kUtf8Header + "#: other:0\nmsgid \"a\"\nmsgstr \"\"\n", "t.po", report, &msgids));
    EXPECT_EQ(msgids, before);
}

}  // namespace
}  // namespace ghs
