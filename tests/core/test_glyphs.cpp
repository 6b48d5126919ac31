/*
 * Checks the conversions between the game's bytes and UTF-8 for Cyrillic, Korean and Central
 * European text, and the splitting of ligatures. Each alphabet has a table written out by hand,
 * which drives a test of both directions, followed by edge cases. Simple walks over the text then
 * serve as a second implementation, and random input is run through both to compare the results
 * byte for byte. The random generators have fixed seeds, so a failing input comes up again on the
 * next run.
 */
#include "encoding/codepage.h"
#include "encoding/central_european.h"
#include "encoding/cyrillic.h"
#include "encoding/korean.h"
#include "encoding/ligatures.h"

#include "tests/core/test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace ghs {
namespace {

// Encodes one code point in one to three bytes, which is enough up to U+FFFF; the tables here hold
// nothing higher. U+0410 gives D0 90: 0x410 >> 6 is 0x10, added to 0xC0, and the low six bits are
// 0x10, added to 0x80.
std::string Utf8(char32_t cp)
{
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        // Three bytes carry 4, 6 and 6 bits: U+AD0C gives EA B4 8C.
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

// Gives 1 to maxLength bytes, each from lowest to 255. Callers pass 1 as lowest to keep NUL out.
// The generator is taken by reference, so that each call goes on in its sequence instead of
// repeating the same string.
std::string RandomBytes(std::mt19937& random, size_t maxLength, int lowest)
{
    std::uniform_int_distribution<size_t> length(1, maxLength);
    // Draws int values because the standard does not allow char types for this distribution.
    std::uniform_int_distribution<int> byte(lowest, 255);
    std::string s(length(random), '\0');
    for (char& c : s)
        c = static_cast<char>(byte(random));
    return s;
}

// ---------------------------------------------------------------- Cyrillic

struct CyrillicPair {
    int gameByte;
    char32_t letter;
};

// The glyph table as the game's font has it, written out independently of
// the code under test.
const CyrillicPair kCyrillicTable[] = {
    {0x41, U'А'}, {0x42, U'В'}, {0x43, U'С'}, {0x45, U'Е'}, {0x48, U'Н'}, {0x4B, U'К'}, {0x4D, U'М'},
    {0x4F, U'О'}, {0x50, U'Р'}, {0x54, U'Т'}, {0x58, U'Х'}, {0x61, U'а'}, {0x62, U'Ъ'}, {0x63, U'с'},
    {0x65, U'е'}, {0x6F, U'о'}, {0x70, U'р'}, {0x78, U'х'}, {0x79, U'у'}, {0x7F, U'Л'}, {0x92, U'П'},
    {0x9B, U'Э'}, {0x9C, U'Ю'}, {0x9D, U'Я'}, {0x9E, U'к'}, {0x9F, U'л'}, {0xA6, U'м'}, {0xA7, U'н'},
    {0xA9, U'п'}, {0xAA, U'ъ'}, {0xAB, U'ы'}, {0xAC, U'ь'}, {0xAE, U'э'}, {0xAF, U'ю'}, {0xB0, U'я'},
    {0xB1, U'Б'}, {0xB2, U'Г'}, {0xB3, U'Д'}, {0xB4, U'Ж'}, {0xC2, U'З'}, {0xC3, U'И'}, {0xC4, U'Й'},
    {0xC5, U'У'}, {0xC8, U'Ф'}, {0xC9, U'Ц'}, {0xCA, U'Ч'}, {0xCB, U'Ш'}, {0xCC, U'Щ'}, {0xCD, U'б'},
    {0xCE, U'в'}, {0xCF, U'г'}, {0xD0, U'д'}, {0xD1, U'ж'}, {0xD5, U'з'}, {0xD9, U'и'}, {0xDA, U'й'},
    {0xDB, U'т'}, {0xDC, U'ф'}, {0xDD, U'ц'}, {0xDF, U'ч'}, {0xE6, U'ш'}, {0xE7, U'щ'}, {0xE8, U'Ы'},
};

// GoogleTest finds this by its name and argument type and uses it to show the parameter, as the
// byte in hex and the letter, instead of a raw memory dump.
void PrintTo(const CyrillicPair& p, std::ostream* os)
{
    *os << Hex(std::string(1, static_cast<char>(p.gameByte))) << " " << Utf8(p.letter);
}

class CyrillicGlyphTest : public testing::TestWithParam<CyrillicPair> {};

TEST_P(CyrillicGlyphTest, MapsBothWays)
{
    const std::string gameByte(1, static_cast<char>(GetParam().gameByte));
    const std::string letter = Utf8(GetParam().letter);
    // An assertion that ends the test, since the lines below read letter[1] and pack exactly two
    // bytes into the lookup key.
    ASSERT_EQ(letter.size(), 2u);
    EXPECT_EQ(RussianToUTF8(gameByte), letter);
    EXPECT_EQ(UTF8ToRussian(letter), gameByte);
    // Lead byte high, trail byte low: D0 90 becomes 0xD090. The casts to uint8_t matter where char
    // is signed, as a negative value would set the upper bits of the key.
    const auto pair = static_cast<uint16_t>((static_cast<uint8_t>(letter[0]) << 8) | static_cast<uint8_t>(letter[1]));
    EXPECT_EQ(UTF8ToGHRuss(pair), GetParam().gameByte);
}

INSTANTIATE_TEST_SUITE_P(AllSixtyThree, CyrillicGlyphTest, testing::ValuesIn(kCyrillicTable));

TEST(CyrillicGlyphs, OnlyTableLettersHaveAGameByte)
{
    // Guards the table itself: a row lost or added by mistake would otherwise just change what the
    // loops below expect.
    ASSERT_EQ(std::size(kCyrillicTable), 63u);
    std::set<int> tableBytes;
    std::set<int> tablePairs;
    for (const CyrillicPair& p : kCyrillicTable) {
        tableBytes.insert(p.gameByte);
        const std::string letter = Utf8(p.letter);
        tablePairs.insert((static_cast<uint8_t>(letter[0]) << 8) | static_cast<uint8_t>(letter[1]));
    }
    // The counter is an int because a uint16_t could not pass 0xFFFF and the loop would not end.
    // The result 0 stands for "no game byte", so it can be checked for each pair outside the
    // table.
    for (int pair = 0; pair <= 0xFFFF; ++pair) {
        if (!tablePairs.count(pair)) {
            ASSERT_EQ(UTF8ToGHRuss(static_cast<uint16_t>(pair)), 0) << std::hex << pair;
        }
    }
    // Bytes outside the table are read as themselves, even those from 0x80 up, which are not valid
    // UTF-8 alone.
    for (int byte = 1; byte < 256; ++byte) {
        const std::string single(1, static_cast<char>(byte));
        if (!tableBytes.count(byte)) {
            EXPECT_EQ(RussianToUTF8(single), single) << std::hex << byte;
        }
    }
}

// Shared by the reading and the writing test: input is game bytes in the first and UTF-8 in the
// second, and expected is the other way round.
struct GlyphCase {
    const char* name;
    std::string input;
    std::string expected;
};

void PrintTo(const GlyphCase& c, std::ostream* os)
{
    *os << c.name;
}

class RussianToUtf8Test : public testing::TestWithParam<GlyphCase> {};

TEST_P(RussianToUtf8Test, Reads)
{
    EXPECT_EQ(RussianToUTF8(GetParam().input), GetParam().expected) << Hex(RussianToUTF8(GetParam().input));
}

// Reading goes byte by byte and does not look for UTF-8 already there. D0 AC is the UTF-8 form of
// Ь, which has no game byte, yet it reads as д (D0) and ь (AC).
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, RussianToUtf8Test,
    testing::Values(GlyphCase{"AsciiBytesThatAreLetters", Bytes({0x50, 0x70, 0x79, 0x62}), "РруЪ"},
                    GlyphCase{"AsciiBytesThatAreNot", Bytes({0x44, 0x2C, 0x20, 0x31}), "D, 1"},
                    GlyphCase{"RawBytesOutsideTable", Bytes({0x80, 0xFF, 0x41}), Bytes({0x80, 0xFF, 0xD0, 0x90})},
                    GlyphCase{"SoftSignWrittenRaw", Bytes({0xD0, 0xAC}), "дь"},
                    GlyphCase{"AccentWrittenRaw", Bytes({0xC3, 0xA9}), "Ип"},
                    GlyphCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

class Utf8ToRussianTest : public testing::TestWithParam<GlyphCase> {};

// Compares in hex, as game bytes would be unreadable in a failure message.
TEST_P(Utf8ToRussianTest, Writes)
{
    EXPECT_EQ(Hex(UTF8ToRussian(GetParam().input)), Hex(GetParam().expected));
}

// Characters without a game byte are written as their UTF-8 bytes, and a lead byte without a
// fitting trail is kept. Latin "b" stays 0x62, the byte that is read back as Ъ.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, Utf8ToRussianTest,
    testing::Values(GlyphCase{"LatinCapitalA", "A", Bytes({0x41})},
                    GlyphCase{"LatinSmallBIsHardSign", "b", Bytes({0x62})},
                    GlyphCase{"CapitalSoftSignPassesThrough", "Ь", Bytes({0xD0, 0xAC})},
                    GlyphCase{"YoPassesThrough", "Ёё", Bytes({0xD0, 0x81, 0xD1, 0x91})},
                    GlyphCase{"AccentPassesThrough", "é", Bytes({0xC3, 0xA9})},
                    GlyphCase{"Privet", "Привет", Bytes({0x92, 0x70, 0xD9, 0xCE, 0x65, 0xDB})},
                    GlyphCase{"LoneLeadAtEnd", Bytes({0x61, 0xD0}), Bytes({0x61, 0xD0})},
                    GlyphCase{"RawBytesKept", Bytes({0x80, 0xD1, 0xFF}), Bytes({0x80, 0xD1, 0xFF})},
                    GlyphCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The key is the two UTF-8 bytes of a letter. D0 90 and D1 8F are the first and last letters in
// the table by code point, and D1 90 is just past the end. D0 AC lies between them but has no byte
// in the game's font.
TEST(CyrillicGlyphs, UTF8ToGHRussLooksUpOnePair)
{
    EXPECT_EQ(UTF8ToGHRuss(0xD090), 0x41);
    EXPECT_EQ(UTF8ToGHRuss(0xD0AC), 0);
    EXPECT_EQ(UTF8ToGHRuss(0x4142), 0);
    EXPECT_EQ(UTF8ToGHRuss(0xD18F), 0xB0);
    EXPECT_EQ(UTF8ToGHRuss(0xD190), 0);
}

// This direction loses nothing because D0 and D1, the lead bytes of the table's letters, are
// themselves game bytes and are read as letters. A byte passed through raw can therefore not join
// the next one into a false letter when the text is written.
TEST(CyrillicGlyphs, EveryByteStringWithoutNulRoundTrips)
{
    for (int a = 1; a < 256; ++a) {
        for (int b = 1; b < 256; ++b) {
            const std::string bytes = Bytes({a, b});
            ASSERT_EQ(UTF8ToRussian(RussianToUTF8(bytes)), bytes) << Hex(bytes);
        }
    }
    // The loops above cover each pair of neighbouring bytes; longer strings add runs of letters
    // and raw bytes.
    std::mt19937 random(4321);
    for (int i = 0; i < 20000; ++i) {
        const std::string bytes = RandomBytes(random, 40, 1);
        ASSERT_EQ(UTF8ToRussian(RussianToUTF8(bytes)), bytes) << Hex(bytes);
    }
}

// The writing walk as the game's tools run it, one pair lookup per step.
std::string WriteRussianByWalking(const std::string& text)
{
    std::string bytes;
    for (size_t i = 0; i < text.size();) {
        // Past the end the trail counts as 0. A lone D0 at the end looks up 0xD000, finds nothing
        // and is kept.
        const unsigned next = i + 1 < text.size() ? static_cast<uint8_t>(text[i + 1]) : 0;
        const uint8_t gameByte = UTF8ToGHRuss(static_cast<uint16_t>((static_cast<uint8_t>(text[i]) << 8) | next));
        bytes += gameByte ? static_cast<char>(gameByte) : text[i];
        // After a miss it moves one byte, not two, so the next byte can still start a letter: D0
        // D0 B4 keeps the first D0 and then writes д.
        i += gameByte ? 2 : 1;
    }
    return bytes;
}

// Loose pieces can join into a letter: "\xD0" followed by "\x90" must come out as 0x41, just as if
// А had been typed.
TEST(CyrillicGlyphs, WritingMatchesThePairWalk)
{
    const std::vector<std::string> pieces = {"д", "ж", "Ь", "Ё", "A", "b", " ", "é", "\xD0", "\xD1", "\x90",
                                             "\xBF", "\xD0\xD0", "Привет", "\xFF"};
    std::mt19937 random(7);
    std::uniform_int_distribution<size_t> pick(0, pieces.size() - 1);
    for (int i = 0; i < 20000; ++i) {
        std::string text;
        for (int n = 0; n < 6; ++n)
            text += pieces[pick(random)];
        ASSERT_EQ(Hex(UTF8ToRussian(text)), Hex(WriteRussianByWalking(text))) << Hex(text);
    }
}

// ---------------------------------------------------------------- Korean

struct KoreanPair {
    // Second byte of the game's pair, after the lead CA.
    int gameTrail;
    // First byte of the same syllable in code page 949, where the second is A1. The game's trail
    // and this lead rise together, from 44 and B1 to 5B and C8.
    int codePageLead;
    char32_t syllable;
};

const KoreanPair kKoreanTable[] = {
    {0x44, 0xB1, U'괌'}, {0x45, 0xB2, U'깹'}, {0x46, 0xB3, U'끝'}, {0x47, 0xB4, U'뇟'}, {0x48, 0xB5, U'덧'},
    {0x49, 0xB6, U'땀'}, {0x4A, 0xB7, U'래'}, {0x4B, 0xB8, U'륫'}, {0x4C, 0xB9, U'묀'}, {0x4D, 0xBA, U'벙'},
    {0x4E, 0xBB, U'빨'}, {0x4F, 0xBC, U'샥'}, {0x50, 0xBD, U'숯'}, {0x51, 0xBE, U'쐴'}, {0x52, 0xBF, U'에'},
    {0x53, 0xC0, U'웩'}, {0x54, 0xC1, U'점'}, {0x55, 0xC2, U'징'}, {0x56, 0xC3, U'찼'}, {0x57, 0xC4, U'치'},
    {0x58, 0xC5, U'큄'}, {0x59, 0xC6, U'퉤'}, {0x5A, 0xC7, U'퐈'}, {0x5B, 0xC8, U'혤'},
};

void PrintTo(const KoreanPair& p, std::ostream* os)
{
    *os << "CA " << Hex(std::string(1, static_cast<char>(p.gameTrail))) << " " << Utf8(p.syllable);
}

class KoreanGlyphTest : public testing::TestWithParam<KoreanPair> {};

TEST_P(KoreanGlyphTest, MapsBothWays)
{
    const std::string game = Bytes({0xCA, GetParam().gameTrail});
    const std::string syllable = Utf8(GetParam().syllable);
    // Checks the table against the code page first, so that a wrong row shows up here and not as a
    // fault of the conversions below.
    EXPECT_EQ(CodePageToUtf8(949, Bytes({GetParam().codePageLead, 0xA1})), syllable);
    EXPECT_EQ(GHToKor(game), syllable);
    EXPECT_EQ(Hex(KorToGH(syllable)), Hex(game));
    // Neighbouring letters must stay as they are and must not shift the pair.
    EXPECT_EQ(Hex(KorToGH("a" + syllable + "b")), Hex("a" + game + "b"));
}

INSTANTIATE_TEST_SUITE_P(AllTwentyFour, KoreanGlyphTest, testing::ValuesIn(kKoreanTable));

struct KoreanCase {
    const char* name;
    std::string gameBytes;
    std::string codePageBytes;  // what the code page 949 conversion is given
};

void PrintTo(const KoreanCase& c, std::ostream* os)
{
    *os << c.name;
}

class GHToKorTest : public testing::TestWithParam<KoreanCase> {};

// Both sides go through the same code page conversion, so the test is about which bytes are moved
// and not about how the conversion shows invalid ones.
TEST_P(GHToKorTest, HandsTheRightBytesToCodePage949)
{
    EXPECT_EQ(GHToKor(GetParam().gameBytes), CodePageToUtf8(949, GetParam().codePageBytes));
}

// The game's pairs are looked for at each byte position, without regard to character borders. In
// CA CA 44 the first CA has no fitting trail and stays, and the second forms the pair and gives B1
// A1.
INSTANTIATE_TEST_SUITE_P(
    EdgeCases, GHToKorTest,
    testing::Values(KoreanCase{"LastPair", Bytes({0xCA, 0x5B}), Bytes({0xC8, 0xA1})},
                    KoreanCase{"TrailPastTable", Bytes({0xCA, 0x5C}), Bytes({0xCA, 0x5C})},
                    KoreanCase{"TrailBeforeTable", Bytes({0xCA, 0x43}), Bytes({0xCA, 0x43})},
                    KoreanCase{"LeadAsLastByte", Bytes({0x41, 0xCA}), Bytes({0x41, 0xCA})},
                    KoreanCase{"PairInsideACharacter", Bytes({0xB0, 0xCA, 0x44}), Bytes({0xB0, 0xB1, 0xA1})},
                    KoreanCase{"DoubledLead", Bytes({0xCA, 0xCA, 0x44}), Bytes({0xCA, 0xB1, 0xA1})},
                    KoreanCase{"Ascii", "Hello", "Hello"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(KoreanGlyphs, KnownTexts)
{
    EXPECT_EQ(GHToKor(Bytes({0xCA, 0x44})), "괌");
    EXPECT_EQ(GHToKor(Bytes({0xCA, 0x5B})), "혤");
    EXPECT_EQ(Hex(KorToGH("가")), "B0 A1");
    // 갚 、 is B0 B1 A1 A2: the moved pair B1 A1 straddles two characters.
    EXPECT_EQ(Hex(KorToGH("갚、")), "B0 CA 44 A2");
    // The bytes become B0 B1 A1: a whole 갚, three bytes in UTF-8, and a lone A1. The comparison
    // stops after the syllable, so the form of the leftover byte is left open.
    EXPECT_EQ(GHToKor(Bytes({0xB0, 0xCA, 0x44})).substr(0, 3), "갚");
    EXPECT_EQ(GHToKor(""), "");
    EXPECT_EQ(KorToGH(""), "");
    // A character outside the code page becomes one question mark, not one for each of its four
    // bytes.
    EXPECT_EQ(Hex(KorToGH("x\xF0\x9F\x98\x80y")), Hex("x?y"));
}

// Both walks as the game's tools run them, on every byte position.
std::string ReadKoreanByWalking(std::string bytes)
{
    // Written as i + 1 < size because size() - 1 would wrap round to a huge number for an empty
    // string.
    for (size_t i = 0; i + 1 < bytes.size(); ++i) {
        // Row in the table: 0x44 gives 0 and 0x5B gives 23, which leads to B1 and C8 below. Other
        // trails fall outside 0 to 23 and leave the pair as it is.
        const int k = static_cast<uint8_t>(bytes[i + 1]) - 0x44;
        if (static_cast<uint8_t>(bytes[i]) == 0xCA && k >= 0 && k < 24) {
            bytes[i] = static_cast<char>(0xB1 + k);
            bytes[i + 1] = static_cast<char>(0xA1);
        }
    }
    return CodePageToUtf8(949, bytes);
}

std::string WriteKoreanByWalking(const std::string& text)
{
    std::string bytes = Utf8ToCodePage(949, text);
    // Looks back from the trail, again at each byte position. B0 B1 A1 A2 has its match at j = 2
    // and becomes B0 CA 44 A2, although B1 and A1 belong to different characters. The trail
    // written is at most 0x5B, so it cannot act as a lead in the next step.
    for (size_t j = 1; j < bytes.size(); ++j) {
        const int k = static_cast<uint8_t>(bytes[j - 1]) - 0xB1;
        if (static_cast<uint8_t>(bytes[j]) == 0xA1 && k >= 0 && k < 24) {
            bytes[j - 1] = static_cast<char>(0xCA);
            bytes[j] = static_cast<char>(0x44 + k);
        }
    }
    return bytes;
}

// The pieces are cut so that pairs also form across their borders: "\xCA" and "D" make the first
// pair, "[" is the last valid trail, and "\\" is one past it. The text pieces include a stray
// UTF-8 byte and a character the code page lacks.
TEST(KoreanGlyphs, MatchTheByteWalks)
{
    const std::vector<std::string> gamePieces = {"\xCA", "D", "[", "\\", "\xB0", "\xB1", "\xA1", "\xCA\x44",
                                                 "\xB0\xA1", "a", "\xC8"};
    const std::vector<std::string> textPieces = {"괌", "혤", "가", "갚", "、", "a", " ", "\xE2", "\xF0\x9F\x98\x80"};
    std::mt19937 random(11);
    for (int i = 0; i < 5000; ++i) {
        std::string game;
        std::string text;
        for (int n = 0; n < 6; ++n) {
            game += gamePieces[random() % gamePieces.size()];
            text += textPieces[random() % textPieces.size()];
        }
        ASSERT_EQ(GHToKor(game), ReadKoreanByWalking(game)) << Hex(game);
        ASSERT_EQ(Hex(KorToGH(text)), Hex(WriteKoreanByWalking(text))) << Hex(text);
    }
}

TEST(KoreanGlyphs, GameBytesOfHangulRoundTrip)
{
    // Every two-byte code page 949 character outside the moved rows, and
    // every moved one in its game form, reads and writes back unchanged.
    for (int lead = 0xB0; lead <= 0xC8; ++lead) {
        for (int trail = 0xA1; trail <= 0xFE; ++trail) {
            // B0 A1 is not moved; the moved rows start at lead B1.
            const bool moved = lead >= 0xB1 && trail == 0xA1;
            // Lead B1 gives CA 44 and lead C8 gives CA 5B. The moved characters are tested in this
            // form because B1 A1 itself would be written back as CA 44.
            const std::string game = moved ? Bytes({0xCA, 0x44 + lead - 0xB1}) : Bytes({lead, trail});
            ASSERT_EQ(Hex(KorToGH(GHToKor(game))), Hex(game));
        }
    }
}

// ---------------------------------------------------------------- Central European

struct MovedPolishLetter {
    // The game's font shows polishLetter at this byte, while code page 852 has codePageCharacter
    // there. ownByte is where the code page keeps the Polish letter.
    int gameByte;
    const char* codePageCharacter;
    const char* polishLetter;
    int ownByte;
};

const MovedPolishLetter kPolishTable[] = {
    {0xEE, "ţ", "ą", 0xA5}, {0xEF, "´", "Ą", 0xA4}, {0xF0, "\u00AD", "ć", 0x86}, {0xF1, "˝", "Ć", 0x8F},
    {0xF2, "˛", "ę", 0xA9}, {0xF3, "ˇ", "Ę", 0xA8}, {0xF4, "˘", "ł", 0x88},      {0xF5, "§", "Ł", 0x9D},
    {0xF6, "÷", "ń", 0xE4}, {0xF7, "¸", "Ń", 0xE3}, {0xF8, "°", "ś", 0x98},      {0xF9, "¨", "Ś", 0x97},
    {0xFA, "˙", "ź", 0xAB}, {0xFB, "ű", "Ź", 0x8D}, {0xFC, "Ř", "ż", 0xBE},      {0xFD, "ř", "Ż", 0xBD},
};

void PrintTo(const MovedPolishLetter& m, std::ostream* os)
{
    *os << Hex(std::string(1, static_cast<char>(m.gameByte))) << " " << m.polishLetter;
}

class CentralEuropeanGlyphTest : public testing::TestWithParam<MovedPolishLetter> {};

// Two bytes read as the same letter, the game's and the code page's own, but writing picks the
// game's. So A5 reads as ą and is written as EE.
TEST_P(CentralEuropeanGlyphTest, MapsBothWays)
{
    const MovedPolishLetter& m = GetParam();
    const std::string game(1, static_cast<char>(m.gameByte));
    const std::string own(1, static_cast<char>(m.ownByte));
    EXPECT_EQ(CodePageToUtf8(852, game), m.codePageCharacter);
    EXPECT_EQ(CodePageToUtf8(852, own), m.polishLetter);
    EXPECT_EQ(GHToLat2(game), m.polishLetter);
    EXPECT_EQ(GHToLat2(own), m.polishLetter);
    EXPECT_EQ(Hex(Lat2ToGH(m.polishLetter)), Hex(game));
    // The code page character lands on the same byte and cannot come back.
    EXPECT_EQ(Hex(Lat2ToGH(m.codePageCharacter)), Hex(game));
}

INSTANTIATE_TEST_SUITE_P(AllSixteen, CentralEuropeanGlyphTest, testing::ValuesIn(kPolishTable));

// Shows what is lost and what is kept: ţűŘř are written to bytes that read back as ąŹżŻ, while čěů
// and ó are not in the table and keep their code page bytes.
TEST(CentralEuropeanGlyphs, KnownTexts)
{
    EXPECT_EQ(GHToLat2(Bytes({0xF5})), "Ł");
    EXPECT_EQ(Hex(Lat2ToGH("§")), "F5");
    EXPECT_EQ(GHToLat2(Bytes({0xA5})), "ą");
    EXPECT_EQ(Hex(Lat2ToGH(GHToLat2(Bytes({0xA5})))), "EE");
    EXPECT_EQ(Hex(Lat2ToGH("čěů")), "9F D8 85");
    EXPECT_EQ(GHToLat2(Bytes({0x9F, 0xD8, 0x85})), "čěů");
    EXPECT_EQ(Hex(Lat2ToGH("ţűŘř")), "EE FB FC FD");
    EXPECT_EQ(GHToLat2(Bytes({0xEE, 0xFB, 0xFC, 0xFD})), "ąŹżŻ");
    EXPECT_EQ(GHToLat2(Bytes({0x5A, 0xA2, 0xFE, 0xF2, 0x6B})), "Zó■ęk");
    EXPECT_EQ(Hex(Lat2ToGH("Zażółć gęślą jaźń")),
              "5A 61 FC A2 F4 F0 20 67 F2 F8 6C EE 20 6A 61 FA F6");
    EXPECT_EQ(Hex(Lat2ToGH("x\xE2\x82\xACy")), "78 3F 79");  // € is not in 852
    EXPECT_EQ(GHToLat2(""), "");
    EXPECT_EQ(Lat2ToGH(""), "");
}

// The conversions as the game's tools run them: the whole code page
// conversion, then 16 passes of replace-all.
void ReplaceEvery(std::string& text, const std::string& from, const std::string& to)
{
    // Goes on after the inserted text, so a replacement is not searched again. from must not be
    // empty, as find would then succeed at each position.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

// The order of the passes does not matter, since no Polish letter put in by one is a code page
// character that another looks for.
std::string ReadByReplacing(const std::string& bytes)
{
    std::string text = CodePageToUtf8(852, bytes);
    for (const MovedPolishLetter& m : kPolishTable)
        ReplaceEvery(text, m.codePageCharacter, m.polishLetter);
    return text;
}

// Swaps each Polish letter for the character that code page 852 has at the game's byte and lets
// the conversion do the rest: ą becomes ţ, then EE. A ţ already in the text ends up on the same
// byte.
std::string WriteByReplacing(std::string text)
{
    for (const MovedPolishLetter& m : kPolishTable)
        ReplaceEvery(text, m.polishLetter, m.codePageCharacter);
    return Utf8ToCodePage(852, text);
}

TEST(CentralEuropeanGlyphs, MatchReplacementWalkByteForByte)
{
    std::string everyByte;
    for (int byte = 1; byte < 256; ++byte) {
        const std::string single(1, static_cast<char>(byte));
        // Each byte is tried alone first, so a wrong one is named in the message; the joined
        // string then checks them side by side.
        ASSERT_EQ(GHToLat2(single), ReadByReplacing(single)) << Hex(single);
        everyByte += single;
    }
    EXPECT_EQ(GHToLat2(everyByte), ReadByReplacing(everyByte));
    // Compares with the other walk and not with everyByte, because the Polish letters' own bytes
    // do not come back.
    EXPECT_EQ(Lat2ToGH(GHToLat2(everyByte)), WriteByReplacing(GHToLat2(everyByte)));

    // Text mixing Polish letters, their code page neighbours and stray
    // bytes that are not valid UTF-8.
    const std::vector<std::string> pieces = {"ą", "Ż", "ó", "ţ", "Ř", "a", " ", "\xC4", "\xC5", "\x85",
                                             "\xBB", "\xE2\x82", "€", "č", "Œ"};
    std::mt19937 random(99);
    std::uniform_int_distribution<size_t> pick(0, pieces.size() - 1);
    // Stray pieces can meet and form a letter: "\xC4" and "\x85" make ą, and "\xC5" and "\xBB"
    // make Ż. Both ways of writing must treat these like typed letters.
    for (int i = 0; i < 5000; ++i) {
        std::string text;
        for (int n = 0; n < 8; ++n)
            text += pieces[pick(random)];
        ASSERT_EQ(Hex(Lat2ToGH(text)), Hex(WriteByReplacing(text))) << Hex(text);
        const std::string bytes = RandomBytes(random, 12, 1);
        ASSERT_EQ(GHToLat2(bytes), ReadByReplacing(bytes)) << Hex(bytes);
    }
}

// ---------------------------------------------------------------- Ligatures

struct LigatureCase {
    const char* name;
    std::string text;
    std::string expected;
};

void PrintTo(const LigatureCase& c, std::ostream* os)
{
    *os << c.name;
}

class SplitLigaturesTest : public testing::TestWithParam<LigatureCase> {};

TEST_P(SplitLigaturesTest, Splits)
{
    // SplitLigatures edits its argument in place and the parameter is constant, so it works on a
    // copy.
    std::string text = GetParam().text;
    SplitLigatures(text);
    EXPECT_EQ(text, GetParam().expected);
}

// Œ gives "Oe" even among capitals. Œ is C5 92, and ű and Ř share its lead byte C5, so that byte
// alone must not count as a match. In C5 C5 92 the first C5 is kept and the ligature after it is
// still found.
INSTANTIATE_TEST_SUITE_P(
    Cases, SplitLigaturesTest,
    testing::Values(LigatureCase{"CapitalAtStart", "Œuvre", "Oeuvre"},
                    LigatureCase{"SmallInside", "cœur", "coeur"},
                    LigatureCase{"CapitalInCapitals", "ŒUVRE", "OeUVRE"},
                    LigatureCase{"Several", "Œœ bœuf œ", "Oeoe boeuf oe"},
                    LigatureCase{"NoLigature", "Grimhollow ű Ř", "Grimhollow ű Ř"},
                    LigatureCase{"LoneLeadBeforeLigature", "\xC5Œ", "\xC5Oe"},
                    LigatureCase{"CutLigatureAtEnd", "ab\xC5", "ab\xC5"},
                    LigatureCase{"Empty", "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ghs
