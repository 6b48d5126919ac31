// Converting strings straight into a caller's buffer: the same bytes as the
// string-returning conversions, never more than the promised room.

#include "formats/codepage.h"
#include "formats/errors.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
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
        EXPECT_EQ(WrittenWithin(MaxEncodedSize(text.size()), [&](char* out) { return converter.encodeTo(text, out); }),
                  expected)
            << codePage;
    }
}

INSTANTIATE_TEST_SUITE_P(Supported, StringConverterTest, testing::ValuesIn(SupportedCodePages()));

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
