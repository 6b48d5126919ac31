#include "encoding/cyrillic.h"

#include <array>
#include <bit>
#include <cstring>

namespace ghs {
namespace {

struct CyrillicGlyph {
    uint8_t gameByte;
    char16_t letter;
};

// The game font's Cyrillic letters. The capital hard sign Ъ shares the byte
// of the Latin small b, and the capital soft sign Ь has no byte at all: the
// game never shows it.
constexpr CyrillicGlyph kCyrillicGlyphs[] = {
    {0x41, u'А'}, {0x61, u'а'},  //
    {0xB1, u'Б'}, {0xCD, u'б'},  //
    {0x42, u'В'}, {0xCE, u'в'},  //
    {0xB2, u'Г'}, {0xCF, u'г'},  //
    {0xB3, u'Д'}, {0xD0, u'д'},  //
    {0x45, u'Е'}, {0x65, u'е'},  //
    {0xB4, u'Ж'}, {0xD1, u'ж'},  //
    {0xC2, u'З'}, {0xD5, u'з'},  //
    {0xC3, u'И'}, {0xD9, u'и'},  //
    {0xC4, u'Й'}, {0xDA, u'й'},  //
    {0x4B, u'К'}, {0x9E, u'к'},  //
    {0x7F, u'Л'}, {0x9F, u'л'},  //
    {0x4D, u'М'}, {0xA6, u'м'},  //
    {0x48, u'Н'}, {0xA7, u'н'},  //
    {0x4F, u'О'}, {0x6F, u'о'},  //
    {0x92, u'П'}, {0xA9, u'п'},  //
    {0x50, u'Р'}, {0x70, u'р'},  //
    {0x43, u'С'}, {0x63, u'с'},  //
    {0x54, u'Т'}, {0xDB, u'т'},  //
    {0xC5, u'У'}, {0x79, u'у'},  //
    {0xC8, u'Ф'}, {0xDC, u'ф'},  //
    {0x58, u'Х'}, {0x78, u'х'},  //
    {0xC9, u'Ц'}, {0xDD, u'ц'},  //
    {0xCA, u'Ч'}, {0xDF, u'ч'},  //
    {0xCB, u'Ш'}, {0xE6, u'ш'},  //
    {0xCC, u'Щ'}, {0xE7, u'щ'},  //
    {0x62, u'Ъ'}, {0xAA, u'ъ'},  //
    {0xE8, u'Ы'}, {0xAB, u'ы'},  //
    /* Ь: none */ {0xAC, u'ь'},  //
    {0x9B, u'Э'}, {0xAE, u'э'},  //
    {0x9C, u'Ю'}, {0xAF, u'ю'},  //
    {0x9D, u'Я'}, {0xB0, u'я'},  //
};

constexpr uint16_t Utf8PairOf(char16_t letter)
{
    return static_cast<uint16_t>(((0xC0 | (letter >> 6)) << 8) | (0x80 | (letter & 0x3F)));
}

// What a game byte reads as: its letter's two UTF-8 bytes, or itself.
struct Utf8OfGameByte {
    char bytes[2];
    uint8_t length;
};

constexpr std::array<Utf8OfGameByte, 256> kUtf8OfGameByte = [] {
    std::array<Utf8OfGameByte, 256> table{};
    for (int byte = 0; byte < 256; ++byte)
        table[byte] = {{static_cast<char>(byte), 0}, 1};
    for (const CyrillicGlyph& glyph : kCyrillicGlyphs) {
        const uint16_t pair = Utf8PairOf(glyph.letter);
        table[glyph.gameByte] = {{static_cast<char>(pair >> 8), static_cast<char>(pair & 0xFF)}, 2};
    }
    return table;
}();

// The writer looks at every byte of the text together with the next one,
// so it reads the two as one 16-bit number straight from memory and finds
// everything it needs in one table entry per pair: the byte to write (the
// game byte of the letter the pair is, or else the first byte itself) and,
// in bit 8, whether the pair is a letter. 128 KB of table buys a third of
// the writing time; the few hundred entries a text uses stay in the cache.
constexpr uint16_t kLetterFlag = 0x100;

// The pair's number as a 16-bit load from memory gives it on this machine.
constexpr size_t PairIndex(unsigned first, unsigned second)
{
    if constexpr (std::endian::native == std::endian::little)
        return first | second << 8;
    else
        return first << 8 | second;
}

unsigned PairAt(const unsigned char* bytes)
{
    uint16_t pair;
    std::memcpy(&pair, bytes, sizeof pair);
    return pair;
}

constexpr std::array<uint16_t, 0x10000> kWrittenByteOfPair = [] {
    std::array<uint16_t, 0x10000> table{};
    for (unsigned first = 0; first < 256; ++first) {
        for (unsigned second = 0; second < 256; ++second)
            table[PairIndex(first, second)] = static_cast<uint16_t>(first);
    }
    for (const CyrillicGlyph& glyph : kCyrillicGlyphs) {
        const uint16_t pair = Utf8PairOf(glyph.letter);
        table[PairIndex(pair >> 8, pair & 0xFF)] = kLetterFlag | glyph.gameByte;
    }
    return table;
}();

static_assert(std::size(kCyrillicGlyphs) == 63);

uint8_t GameByteOfPair(unsigned first, unsigned second)
{
    const uint16_t entry = kWrittenByteOfPair[PairIndex(first, second)];
    return (entry & kLetterFlag) ? static_cast<uint8_t>(entry) : 0;
}

}  // namespace

uint8_t UTF8ToGHRuss(uint16_t pair)
{
    return GameByteOfPair(pair >> 8, pair & 0xFF);
}

// Both conversions avoid branching on the bytes: Russian text mixes one-byte
// and two-byte characters at random, which no branch predictor guesses well.

// Every byte stores two bytes and keeps one or two: one byte of slack.
char* RussianToUTF8(std::string_view gameBytes, char* out)
{
    for (unsigned char byte : gameBytes) {
        const Utf8OfGameByte& utf8 = kUtf8OfGameByte[byte];
        out[0] = utf8.bytes[0];
        out[1] = utf8.bytes[1];
        out += utf8.length;
    }
    return out;
}

std::string RussianToUTF8(std::string_view gameBytes)
{
    size_t length = 0;
    for (unsigned char byte : gameBytes)
        length += kUtf8OfGameByte[byte].length;
    std::string text(length + 1, '\0');
    RussianToUTF8(gameBytes, text.data());
    text.resize(length);
    return text;
}

// The walk takes a letter's two bytes at a time and every other byte alone.
// Where it finds letters does not depend on where it stands, though: a
// letter starts with D0 or D1 and the byte that ends one lies in 80..BF, so
// the second byte of a letter can never start another. A byte therefore
// belongs to a letter found at its own position, or is the second byte of
// the letter just before it, or is copied; each position is decided on its
// own, and the loop below carries nothing but the output position.
char* UTF8ToRussian(std::string_view utf8, char* out)
{
    const auto* in = reinterpret_cast<const unsigned char*>(utf8.data());
    const size_t size = utf8.size();
    if (size == 0)
        return out;
    size_t secondOfLetter = 0;
    for (size_t i = 0; i + 1 < size; ++i) {
        const unsigned entry = kWrittenByteOfPair[PairAt(in + i)];
        // The second byte of a letter is written and then overwritten.
        *out = static_cast<char>(entry);
        out += 1 - secondOfLetter;
        secondOfLetter = entry >> 8;
    }
    // The last byte starts no letter.
    *out = static_cast<char>(in[size - 1]);
    return out + (1 - secondOfLetter);
}

std::string UTF8ToRussian(std::string_view utf8)
{
    std::string bytes(utf8.size(), '\0');
    bytes.resize(static_cast<size_t>(UTF8ToRussian(utf8, bytes.data()) - bytes.data()));
    return bytes;
}

namespace {

// Latin letters whose byte carries the Cyrillic letter drawn the same way:
// a Russian text that keeps "OK" or "XP" is shown as it was typed.
constexpr std::string_view kLookAlikeLatinLetters = "ABCEHKMOPTXaceopxy";

constexpr std::array<bool, 256> kIsLookAlike = [] {
    std::array<bool, 256> table{};
    for (char latin : kLookAlikeLatinLetters)
        table[static_cast<unsigned char>(latin)] = true;
    return table;
}();

}  // namespace

bool IsCyrillicLookAlike(unsigned char byte)
{
    return kIsLookAlike[byte];
}

std::string FoldCyrillicLookAlikes(std::string_view utf8)
{
    std::string folded;
    folded.reserve(utf8.size() + utf8.size() / 4);
    for (const char c : utf8) {
        const auto byte = static_cast<unsigned char>(c);
        if (kIsLookAlike[byte])
            folded.append(kUtf8OfGameByte[byte].bytes, 2);
        else
            folded.push_back(c);
    }
    return folded;
}

}  // namespace ghs
