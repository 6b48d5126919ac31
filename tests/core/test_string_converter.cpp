// Converting strings straight into a caller's buffer: the same bytes as the
// string-returning conversions, never more than the promised room.

#include "encoding/codepage.h"
#include "base/errors.h"
#include "encoding/codepage_codec.h"
#include "encoding/string_converter.h"

#include <gtest/gtest.h>
#include <unicode/utf8.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace ghs {
namespace {

constexpr char kGuard = '\xAA';
constexpr size_t kGuardBytes = 16;

// Runs `write` on a buffer of exactly `room` bytes followed by guard bytes;
// fails the test when it writes past the room or claims to.
std::string WrittenWithin(size_t room, const std::function<char*(char*)>& write)
{
    std::vector<char> buffer(room + kGuardBytes, kGuard);
    const char* end = write(buffer.data());
    EXPECT_GE(end, buffer.data());
    EXPECT_LE(end, buffer.data() + room);
    for (size_t i = room; i < buffer.size(); ++i)
        EXPECT_EQ(buffer[i], kGuard) << "written past the room at " << i - room;
    return std::string(buffer.data(), static_cast<size_t>(end - buffer.data()));
}

std::string AllBytesFrom(int first)
{
    std::string bytes;
    for (int b = first; b < 256; ++b)
        bytes.push_back(static_cast<char>(b));
    return bytes;
}

// A fixed pseudo-random mix of bytes, longer than any stack buffer the
// conversions use.
std::string MixedBytes(size_t count)
{
    uint32_t state = 12345;
    std::string bytes;
    for (size_t i = 0; i < count; ++i) {
        state = state * 1103515245u + 12345u;
        bytes.push_back(static_cast<char>(state >> 24));
    }
    return bytes;
}

// File bytes: plain, every byte (the most a decode grows), game pairs of the
// Korean glyph set, a lead byte cut off at the end, and a long mix.
std::vector<std::string> FileByteSamples()
{
    return {"",
            "plain ASCII",
            AllBytesFrom(0),
            AllBytesFrom(0x80),
            std::string(300, '\xFF'),
            "\xCA\x44\xCA\x5B\xB0\xA1 \xCA\x43",
            "abc\x81",
            MixedBytes(5000)};
}

// Texts: Latin, Polish, Cyrillic, Hangul, kana, CJK, a character outside
// the Basic Multilingual Plane, ill-formed UTF-8 and a NUL.
std::vector<std::string> TextSamples()
{
    return {"",
            "plain ASCII",
            "Caf\u00E9 \u0105\u0141\u017C \u0436\u0416\u042C \uAD0C\uD600 \uFF71\u65E5 \u20AC",
            "\U0001F600 x",
            std::string("bad \xC4 \xE2\x80 \xFF\xC5\x85 end"),
            std::string("nul\0inside", 10),
            std::string(400, 'a') + "\u0436\u00E9"};
}

// GB18030, EUC-JP, ISO 2022 and HZ: ICU converts them a string at a time.
bool IsStringByString(int codePage)
{
    return dynamic_cast<const IcuStringCodec*>(FindCodePageCodec(codePage)) != nullptr;
}

class StringConverterTest : public testing::TestWithParam<int> {};

TEST_P(StringConverterTest, DecodesAsDecodeStringWithinTheRoom)
{
    const int codePage = GetParam();
    const StringConverter converter(codePage);
    std::vector<std::string> samples = FileByteSamples();
    for (const std::string& text : TextSamples())
        samples.push_back(converter.encode(text));
    for (const std::string& bytes : samples) {
        const std::string expected = DecodeString(codePage, bytes);
        EXPECT_EQ(converter.decode(bytes), expected) << codePage;
        EXPECT_EQ(WrittenWithin(MaxDecodedSize(bytes.size()), [&](char* out) { return converter.decodeTo(bytes, out); }),
                  expected)
            << codePage;
    }
}

TEST_P(StringConverterTest, EncodesAsEncodeStringWithinTheRoom)
{
    const int codePage = GetParam();
    const StringConverter converter(codePage);
    std::vector<std::string> samples = TextSamples();
    for (const std::string& bytes : FileByteSamples())
        samples.push_back(converter.decode(bytes));
    for (const std::string& text : samples) {
        const std::string expected = EncodeString(codePage, text);
        EXPECT_EQ(converter.encode(text), expected) << codePage;
        EXPECT_EQ(WrittenWithin(converter.maxEncodedSize(text.size()), [&](char* out) { return converter.encodeTo(text, out); }),
                  expected)
            << codePage;
        // Only the pages ICU converts string by string need more room.
        if (!IsStringByString(codePage)) {
            EXPECT_EQ(converter.maxEncodedSize(text.size()), MaxEncodedSize(text.size())) << codePage;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Supported, StringConverterTest, testing::ValuesIn(SupportedCodePages()));

// Long texts of random pieces: ASCII runs of every length (so characters
// fall on every position of an eight-byte word), characters of two, three
// and four bytes, ill-formed sequences and NUL.
std::vector<std::string> RandomTexts()
{
    const std::vector<std::string> pieces = {"\u00E9", "\u00DF", "\u0416", "\u0105", "\u20AC", "\u65E5", "\u2500",
                                             "\U0001F600", "\xC3", "\xE2\x82", "\xFF", "\xC0\x80", "\xED\xA0\x80",
                                             std::string(1, '\0'), "\x80"};
    std::mt19937 random(2024);
    std::vector<std::string> texts;
    for (int t = 0; t < 300; ++t) {
        std::string text;
        for (int n = 0; n < 12; ++n) {
            text.append(random() % 20, static_cast<char>('a' + random() % 26));
            text += pieces[random() % pieces.size()];
        }
        texts.push_back(text);
    }
    return texts;
}

// The parts of `utf8` that a conversion takes one at a time: characters,
// and ill-formed parts as ICU's U8_NEXT delimits them.
std::vector<std::string> CharactersOf(const std::string& utf8)
{
    std::vector<std::string> parts;
    const auto* s = reinterpret_cast<const uint8_t*>(utf8.data());
    const auto length = static_cast<int32_t>(utf8.size());
    for (int32_t i = 0; i < length;) {
        const int32_t start = i;
        UChar32 c;
        U8_NEXT(s, i, length, c);
        parts.push_back(utf8.substr(static_cast<size_t>(start), static_cast<size_t>(i - start)));
    }
    return parts;
}

// The plain code pages (shift states aside) convert character by character, so a long string
// converts to what its characters (or, reading a single-byte page, its
// bytes) convert to one by one: a check that taking text a word at a time
// changes nothing.
TEST(StringConverter, LongStringsConvertAsTheirCharactersDo)
{
    const std::vector<std::string> texts = RandomTexts();
    for (int codePage : SupportedCodePages()) {
        if (codePage == kRussianGlyphCodePage || IsStringByString(codePage))
            continue;
        for (const std::string& text : texts) {
            std::string oneByOne;
            for (const std::string& character : CharactersOf(text))
                oneByOne += Utf8ToCodePage(codePage, character);
            const std::string written = Utf8ToCodePage(codePage, text);
            ASSERT_EQ(written, oneByOne) << codePage;
            // Every written byte stands for one character on a single-byte
            // page; a double-byte page can pair them, so there the text is
            // only read back whole.
            if (written.size() == CharactersOf(text).size()) {
                std::string byteByByte;
                for (char byte : written)
                    byteByByte += CodePageToUtf8(codePage, std::string(1, byte));
                ASSERT_EQ(CodePageToUtf8(codePage, written), byteByByte) << codePage;
            }
        }
    }
}

TEST(StringConverter, UnsupportedCodePageThrowsWhenBuilt)
{
    for (int codePage : {-2, 2, 12345, 65000, 70000})
        EXPECT_THROW(StringConverter{codePage}, UnsupportedCodePage) << codePage;
}

// The plain code page conversions written at a position agree with their
// string forms, the game's glyph sets left aside.
TEST(CodePageConversionAt, AgreesWithTheStringForms)
{
    for (int codePage : {0, 1, 850, 852, 932, 949, 1251, 65001}) {
        for (const std::string& bytes : FileByteSamples()) {
            EXPECT_EQ(WrittenWithin(MaxDecodedSize(bytes.size()),
                                    [&](char* out) { return CodePageToUtf8(codePage, bytes, out); }),
                      CodePageToUtf8(codePage, bytes))
                << codePage;
        }
        for (const std::string& text : TextSamples()) {
            EXPECT_EQ(WrittenWithin(MaxEncodedSize(text.size()),
                                    [&](char* out) { return Utf8ToCodePage(codePage, text, out); }),
                      Utf8ToCodePage(codePage, text))
                << codePage;
        }
    }
    char out[8];
    EXPECT_THROW(CodePageToUtf8(12345, "a", out), UnsupportedCodePage);
    EXPECT_THROW(Utf8ToCodePage(12345, "a", out), UnsupportedCodePage);
}

}  // namespace
}  // namespace ghs
