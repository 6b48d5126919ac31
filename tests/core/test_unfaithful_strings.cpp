#include "encoding/codepage.h"
#include "encoding/cyrillic.h"
#include "encoding/faithful_text.h"
#include "encoding/shown_text.h"
#include "encoding/string_converter.h"
#include "formats/dat_file.h"
#include "formats/file_io.h"
#include "checks/unwritable_strings.h"

#include "tests/core/test_support.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace ghs {
namespace {

using namespace std::string_literals;

struct FaithCase {
    const char* name;
    int codePage;
    std::string text;
    Strings lost;  // empty: written faithfully
};

void PrintTo(const FaithCase& c, std::ostream* os)
{
    *os << c.name;
}

class FaithfulText : public testing::TestWithParam<FaithCase> {};

// The rule the tables must agree with: written and read back under the
// code page, the text shows the same letters (under -1 the Latin
// look-alikes come back as their Cyrillic twins), and no NUL cuts it.
bool showsAsWritten(int codePage, const std::string& text)
{
    const std::string written = EncodeString(codePage, text);
    const std::string readBack = DecodeString(codePage, written);
    const bool same = readBack == text || (codePage == kRussianGlyphCodePage && readBack == FoldCyrillicLookAlikes(text));
    return same && written.find('\0') == std::string::npos;
}

TEST_P(FaithfulText, ListsWhatDoesNotComeBack)
{
    const FaithCase& c = GetParam();
    const FaithfulTextCheck check(c.codePage);
    EXPECT_EQ(check.isFaithful(c.text), c.lost.empty());
    EXPECT_EQ(check.isFaithful(c.text), showsAsWritten(c.codePage, c.text));
    if (!c.lost.empty()) {
        EXPECT_EQ(check.lostCharacters(c.text), c.lost);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, FaithfulText,
    testing::Values(
        FaithCase{"AsciiUnder850", 850, "Hello, world! ~", {}},
        FaithCase{"AccentsUnder850", 850, "Caf\u00E9 \u00C7a", {}},
        FaithCase{"HungarianUnder850", 850, "\u0151r \u0171r \u0151", {"\u0151", "\u0171"}},
        FaithCase{"InvalidUtf8Under850", 850, "a\xC3", {"\xC3"}},
        FaithCase{"NulIsCut", 850, "a\0b"s, {"\0"s}},
        FaithCase{"CyrillicUnderGameGlyphs", -1, "\u041F\u0440\u0438\u0432\u0435\u0442, 123!", {}},
        FaithCase{"SoftSignAndYo", -1, "\u042C\u0401\u0451\u044C", {"\u042C", "\u0401", "\u0451"}},
        FaithCase{"LatinUnderGameGlyphs", -1, "\u00E9 \u00AB", {"\u00E9", "\u00AB"}},
        // The game draws byte 62 as the capital hard sign.
        FaithCase{"LatinSmallBReadsAsHardSign", -1, "bz", {"b"}},
        // The game draws the Cyrillic twins of these on their bytes: shown as typed.
        FaithCase{"LatinLookAlikesUnderGameGlyphs", -1, "OK, HP, XP, Esc \u0410\u041A", {}},
        FaithCase{"LookAlikesBesideHardSign", -1, "Bob", {"b"}},
        FaithCase{"PolishUnderGameGlyphs", 852, "\u0105\u0119\u0142\u00F3\u017C", {}},
        FaithCase{"LettersOnMovedBytes", 852, "\u0171\u0163\u00A7", {"\u0171", "\u0163", "\u00A7"}},
        FaithCase{"HangulUnderGameGlyphs", 949, "\uAC00\uAD0C \uD624", {}},
        FaithCase{"LatinUnderKorean", 949, "\u00E9", {"\u00E9"}},
        // B0 CA 44: the game reads CA 44 as a moved syllable, across two characters.
        FaithCase{"KoreanPairAcrossCharacters", 949, "\uAC7AD", {"\uAC7A", "D"}},
        FaithCase{"MovedSyllablesComeBack", 949, "\uAC1A\u3001\uAD0C", {}},
        FaithCase{"Utf8KeepsAnything", 65001, "\u042C \xFF", {}},
        FaithCase{"Utf8StillCutsAtNul", 65001, "\0"s, {"\0"s}},
        FaithCase{"EmptyText", 850, "", {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The tables behind the check must agree with writing and reading back, on
// every page: EBCDIC pages write ASCII on other bytes, the game's Cyrillic
// glyphs take some Latin letters' bytes, the game's Korean glyphs read CA
// followed by D..[ as a moved syllable, wherever the two bytes meet. A page
// that says every text read from bytes comes back reads any bytes as a
// faithful text of them; the comparison of texts agrees with their written
// bytes.
TEST(FaithfulText, TablesAgreeWithTheRoundTripOnEveryPage)
{
    const Strings pieces = {"a", "D", "[", "z", " ", "~", "\\", "b", "\u00E9", "\u00DF", "\u0151", "\u0105",
                            "\u0416", "\u0401", "\u044C", "\u20AC", "\u65E5", "\u3042", "\uAC00", "\uAC7A",
                            "\uAD0C", "\u3001", "\U0001F600", "\xC3", "\xFF", "\x80", "\xE2\x82", std::string(1, '\0')};
    std::mt19937 random(7);
    for (int codePage : SupportedCodePages()) {
        const FaithfulTextCheck check(codePage);
        const StringConverter converter(codePage);
        const ShownText shown(codePage);
        std::string previous;
        for (int round = 0; round < 60; ++round) {
            std::string text;
            for (int i = random() % 6; i > 0; --i)
                text += pieces[random() % pieces.size()];
            EXPECT_EQ(check.isFaithful(text), showsAsWritten(codePage, text)) << codePage << ": " << Hex(text);
            // What the encoder proves while writing never contradicts the rule.
            std::string written(converter.maxEncodedSize(text.size()), '\0');
            bool proven = false;
            written.resize(static_cast<size_t>(converter.encodeProvingTo(text, written.data(), proven) - written.data()));
            EXPECT_EQ(written, EncodeString(codePage, text));
            EXPECT_TRUE(!proven || check.isFaithful(text)) << codePage << ": " << Hex(text);
            EXPECT_EQ(shown.writtenHash(text), shown.writtenHash(text, false)) << codePage << ": " << Hex(text);
            // Where the page says every text read from bytes comes back,
            // bytes of any kind are read as a faithful text of those bytes.
            std::string bytes;
            for (int i = random() % 8; i > 0; --i)
                bytes += static_cast<char>(1 + random() % 255);
            if (DecodedTextsSurvive(codePage)) {
                const std::string decoded = DecodeString(codePage, bytes);
                EXPECT_TRUE(check.isFaithful(decoded)) << codePage << ": " << Hex(bytes);
                EXPECT_EQ(EncodeString(codePage, decoded), bytes) << codePage << ": " << Hex(bytes);
            }
            // Two texts are the same when written alike: the text and what
            // it reads back as, either with a piece more, or the text before.
            const std::string readBack = DecodeString(codePage, written), more = pieces[random() % pieces.size()];
            const std::pair<std::string, std::string> pairs[] = {
                {text, readBack}, {text, previous}, {text + more, readBack}, {text + "a", readBack + more}};
            for (const auto& [a, b] : pairs)
                EXPECT_EQ(shown.same(a, b), EncodeString(codePage, a) == EncodeString(codePage, b))
                    << codePage << ": " << Hex(a) << " / " << Hex(b);
            previous = text;
        }
    }
}

// Every ASCII byte under -1: a Latin letter is faithful unless the game
// draws another letter on its byte (only b, drawn as the capital hard
// sign); each of the 18 look-alikes is the same as its Cyrillic twin, so an
// English word kept in a Russian file is the same as what it reads back as.
TEST(ShownText, LookAlikesPerGlyphByte)
{
    const ShownText shown(kRussianGlyphCodePage);
    const std::string lookAlikes = "ABCEHKMOPTXaceopxy";
    int sameAsTwin = 0;
    for (int byte = 1; byte < 0x80; ++byte) {
        const std::string latin(1, static_cast<char>(byte));
        const std::string twin = RussianToUTF8(latin);
        const bool isLookAlike = lookAlikes.find(latin) != std::string::npos;
        EXPECT_EQ(IsCyrillicLookAlike(static_cast<unsigned char>(byte)), isLookAlike) << byte;
        // 7F, DEL, carries Л.
        EXPECT_EQ(shown.isFaithful(latin), byte != 'b' && byte != 0x7F) << byte;
        EXPECT_TRUE(shown.same(latin, twin)) << latin;
        sameAsTwin += isLookAlike && twin != latin;
    }
    EXPECT_EQ(sameAsTwin, 18);
    EXPECT_TRUE(shown.same("Options", DecodeString(-1, EncodeString(-1, "Options"))));
    EXPECT_FALSE(shown.same("Options", "\u041E\u043F\u0446\u0438\u0438"));
    // Elsewhere texts of different letters differ, and texts the page
    // writes alike (both "?") are the same to the game.
    const ShownText western(850);
    EXPECT_FALSE(western.same("OK", "\u041E\u041A"));
    EXPECT_TRUE(western.same("\u0151", "\u0171"));
    // Texts that share their first characters and part from each other
    // later, also inside a two-byte character.
    const struct {
        int codePage;
        const char* a;
        const char* b;
        bool same;
    } kSharedStarts[] = {
        {850, "caf\u00e9 \u0151", "caf\u00e9 \u0171", true},
        {850, "caf\u00e9a", "caf\u00e9e", false},
        {850, "\u00e9", "\u00ea", false},
        {kRussianGlyphCodePage, "\u041c\u0435\u0447 OK", "\u041c\u0435\u0447 \u041e\u041a", true},
        {kRussianGlyphCodePage, "\u041c\u0435\u0447", "\u041c\u044f\u0447", false},
        {kRussianGlyphCodePage, "\u0412\u0445\u043e\u0434", "\u0413\u0445\u043e\u0434", false},
        // English kept in a Russian file against what it reads back as,
        // compared a byte at a time: to the end, one text longer, a
        // character of three bytes or an ill-formed one after them.
        {kRussianGlyphCodePage, "Cancel", "\u0421\u0430n\u0441\u0435l", true},
        {kRussianGlyphCodePage, "OK", "\u041e\u041a\u0430", false},
        {kRussianGlyphCodePage, "OK a", "\u041e\u041a", false},
        {kRussianGlyphCodePage, "Cancel \u20ac", "\u0421\u0430n\u0441\u0435l \u20ac", true},
        {kRussianGlyphCodePage, "OK\u65e5", "\u041e\u041a\u3042", false},
        {kRussianGlyphCodePage, "OK\xC3", "\u041e\u041a\xC3", true},
        {kRussianGlyphCodePage, "OK\xC3", "\u041e\u041a", false},
    };
    for (const auto& c : kSharedStarts)
        EXPECT_EQ(ShownText(c.codePage).same(c.a, c.b), c.same) << c.codePage << " " << c.a << " / " << c.b;
    EXPECT_EQ(western.folded("OK"), "OK");
    EXPECT_EQ(shown.folded("OKb"), "\u041E\u041Ab");
}

// A text read from bytes is compared with a plain source by reading the
// source's bytes back: on every page whose read texts come back, it is the
// same exactly when its bytes are the ones the source is written to,
// whether the page reads ASCII as itself (850), reads look-alikes as
// Cyrillic and b as a hard sign (-1) or writes ASCII elsewhere (EBCDIC),
// and whether the text is one byte short, one longer, one byte off or not
// plain at all.
TEST(ShownText, TextsReadBackAreComparedWithPlainSourcesByTheirBytes)
{
    const std::string ascii = "ABCEHKMOPTXaceopxybkz0 ~\\\x7F{%";
    std::mt19937 random(11);
    for (const int codePage : SupportedCodePages()) {
        if (!DecodedTextsSurvive(codePage))
            continue;
        const ShownText shown(codePage);
        for (int round = 0; round < 40; ++round) {
            std::string plain;
            for (int i = random() % 9; i > 0; --i)
                plain += ascii[random() % ascii.size()];
            std::string off = plain.empty() ? "a" : plain;
            off[random() % off.size()] = ascii[random() % ascii.size()];
            const std::string variants[] = {plain, plain + "e", plain.substr(0, plain.size() / 2), off,
                                            plain + "\xE9", "\xD0" + plain};
            for (const std::string& bytes : variants) {
                const std::string readBack = DecodeString(codePage, bytes);
                EXPECT_EQ(shown.sameAsPlain(readBack, plain), bytes == EncodeString(codePage, plain))
                    << codePage << ": " << Hex(bytes) << " / " << plain;
                EXPECT_EQ(shown.sameAsPlain(readBack, plain), shown.same(readBack, plain))
                    << codePage << ": " << Hex(bytes) << " / " << plain;
            }
        }
    }
}

// A text of plain ASCII takes quick paths (ASCII written as itself, each
// byte judged alone); they must agree with the general ones on every kind
// of page: Latin look-alikes and the b under -1, DEL, "?" that an
// unwritable character is also written as, and the Korean glyphs' pairs.
TEST(ShownText, PlainAsciiPathsAgreeWithTheGeneralOnes)
{
    const std::vector<std::string> texts = {"", "OK", "Options", "bonus", "b", "\x7F", "a?b", "Load game",
                                            "{0} %d\r\n", "\t A~", "ab", "Ab"};
    // Ill-formed bytes among look-alikes too: a stray continuation byte, a
    // lead byte at the end.
    const std::vector<std::string> others = {"\u041E\u041A", "a\u0151b", "\u00e9", "ab\0"s, "\uD55C",
                                             "\u041E\x80\u041A", "\u041E\u041A\xC3", "O\x80K"};
    for (const int codePage : {850, kRussianGlyphCodePage, 852, 949, 1252, 932, 65001}) {
        const ShownText shown(codePage);
        for (const std::string& a : texts) {
            ASSERT_TRUE(IsPlainAscii(a)) << Hex(a);
            EXPECT_EQ(shown.isFaithful(a, true), shown.isFaithful(a, false)) << codePage << ": " << Hex(a);
            EXPECT_EQ(shown.writtenHash(a, true), shown.writtenHash(a, false)) << codePage << ": " << Hex(a);
            for (const std::string& b : texts)
                EXPECT_EQ(shown.same(a, b, true), shown.same(a, b, false)) << codePage << ": " << a << " / " << b;
            // Texts that are not plain ASCII take the general paths.
            for (const std::string& b : others) {
                EXPECT_FALSE(IsPlainAscii(b)) << Hex(b);
                EXPECT_EQ(shown.same(a, b), shown.same(a, b, false)) << codePage << ": " << a << " / " << Hex(b);
                EXPECT_EQ(shown.same(a, b), EncodeString(codePage, a) == EncodeString(codePage, b))
                    << codePage << ": " << a << " / " << Hex(b);
            }
        }
    }
}

TEST(FaithfulText, CharactersAreShownReadably)
{
    EXPECT_EQ(ShownCharacter("\u0151"), "\"\u0151\"");
    EXPECT_EQ(ShownCharacter("\0"s), "U+0000");
    EXPECT_EQ(ShownCharacter("\u00A0"), "U+00A0");
    EXPECT_EQ(ShownCharacter("\xC3"), "byte C3");
}

TEST(UnfaithfulStrings, CountsEveryStringAndListsTheFirst)
{
    const StringTable table = tableOf({"fine", "\u0151", "", "ok \u0171\u0151", "\u20AC"});
    const UnfaithfulStrings found = FindUnfaithfulStrings(table, 850, 2);
    EXPECT_EQ(found.codePage, 850);
    EXPECT_EQ(found.count, 3u);
    ASSERT_EQ(found.first.size(), 2u);
    EXPECT_EQ(found.first[0].stringNumber, 1);
    EXPECT_EQ(found.first[0].characters, Strings{"\u0151"});
    EXPECT_EQ(found.first[1].stringNumber, 3);
    EXPECT_EQ(found.first[1].characters, (Strings{"\u0171", "\u0151"}));
    EXPECT_EQ(UnfaithfulStringsMessage("out/text_hun.dat", found).text(),
              "out/text_hun.dat: code page 850 cannot write 3 strings faithfully; the first is string 1: \"\u0151\"");

    const UnfaithfulStrings one = FindUnfaithfulStrings(tableOf({"\u042C"}), -1);
    EXPECT_EQ(UnfaithfulStringsMessage("text_rus.dat", one).text(),
              "text_rus.dat: code page -1 (the game's Cyrillic glyphs) cannot write 1 string faithfully: "
              "string 0: \"\u042C\"");
    EXPECT_TRUE(FindUnfaithfulStrings(tableOf({"a", "\u00E9"}), 1252).empty());
    EXPECT_EQ(UnfaithfulStringsMessage("x.dat", FindUnfaithfulStrings(tableOf({"a"}), 850)).text(), "");
}

// Texts read from a file are known to come back under the code page they
// were read with: under any code page, a table read from bytes is judged as
// the same texts typed, by the search and by the checked save.
TEST(UnfaithfulStrings, TextsReadFromAFileAreJudgedAsTheSameTextsTyped)
{
    TempDir dir;
    const std::string path = dir.file("out.dat");
    const StringTable fixture = tableOf({"fine", "caf\u00E9", "\u20AC 5", "\u0416", "bOK"});
    for (int readUnder : {1252, -1, 850}) {
        StringTable read;
        ASSERT_TRUE(ParseDatImage(read, BuildDatImage(fixture, readUnder), readUnder));
        const StringTable typed = tableOf(textsOf(read));
        for (int codePage : {850, 1252, -1, 852, 949, 65001}) {
            const size_t expected = FindUnfaithfulStrings(typed, codePage).count;
            EXPECT_EQ(FindUnfaithfulStrings(read, codePage).count, expected) << readUnder << " " << codePage;
            EXPECT_EQ(SaveDatFileChecked(read, path, codePage, true, 0).count, expected) << readUnder << " " << codePage;
        }
    }
}

// A save that checks in its encoding pass finds what FindUnfaithfulStrings
// finds, and writes only when allowed.
TEST(UnfaithfulStrings, CheckedSaveFindsTheSameAndWritesOnlyWhenAllowed)
{
    TempDir dir;
    const std::string path = dir.file("out.dat");
    for (int codePage : {850, 1252, -1, 852, 949, 65001}) {
        const StringTable table = tableOf({"fine", "\u0151", "", "ok \u0171\u0151", "bOK", "\u042C", "\uAC7AD"});
        const UnfaithfulStrings expected = FindUnfaithfulStrings(table, codePage, 3);
        WriteFileAtomically(path, "old");
        const UnfaithfulStrings refused = SaveDatFileChecked(table, path, codePage, false, 3);
        EXPECT_EQ(refused.count, expected.count) << codePage;
        ASSERT_EQ(refused.first.size(), expected.first.size()) << codePage;
        for (size_t i = 0; i < expected.first.size(); ++i) {
            EXPECT_EQ(refused.first[i].stringNumber, expected.first[i].stringNumber);
            EXPECT_EQ(refused.first[i].characters, expected.first[i].characters);
        }
        EXPECT_EQ(ReadWholeFile(path), expected.empty() ? BuildDatImage(table, codePage) : "old") << codePage;
        SaveDatFileChecked(table, path, codePage, true, 3);
        EXPECT_EQ(ReadWholeFile(path), BuildDatImage(table, codePage)) << codePage;
    }
}

// What a lost character turns into when written and read back alone: what
// the grid's tooltip says of it.
TEST(UnfaithfulStrings, LostCharactersTellWhatComesBack)
{
    struct Case {
        int codePage;
        std::string text;
        std::vector<std::pair<std::string, std::string>> explained;
    };
    const Case cases[] = {
        {850, "ok \u0151", {{"\u0151", "?"}}},
        // The game draws byte 62 as the capital hard sign.
        {-1, "bz", {{"b", "\u042A"}}},
        // Each comes back alone; together the game reads a moved syllable.
        {949, "\uAC7AD", {{"\uAC7A", "\uAC7A"}, {"D", "D"}}},
        {850, "a\0b"s, {{"\0"s, ""}}},
        {850, "fine", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::pair<std::string, std::string>> explained;
        for (const LostCharacter& lost : ExplainLostCharacters(FaithfulTextCheck(c.codePage), c.text))
            explained.emplace_back(lost.character, lost.comesBack);
        EXPECT_EQ(explained, c.explained) << c.codePage << ": " << Hex(c.text);
    }
}

}  // namespace
}  // namespace ghs
