#include "glyphs/cyrillic.h"

#include <array>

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

// Every letter lies in U+0410..U+044F, whose UTF-8 forms are the pairs
// D0 90..D0 BF and D1 80..D1 8F; the encoder indexes the 128 pairs
// D0 80..D1 BF.
constexpr uint16_t kFirstEncodedPair = 0xD080;
constexpr size_t kEncodedPairCount = 128;

constexpr uint16_t Utf8PairOf(char16_t letter)
{
    return static_cast<uint16_t>(((0xC0 | (letter >> 6)) << 8) | (0x80 | (letter & 0x3F)));
}

constexpr bool IsEncodedPair(uint16_t pair)
{
    const unsigned lead = pair >> 8;
    const unsigned trail = pair & 0xFF;
    return (lead == 0xD0 || lead == 0xD1) && trail >= 0x80 && trail <= 0xBF;
}

constexpr size_t EncodedPairIndex(uint16_t pair)
{
    return (((pair >> 8) - 0xD0u) << 6) | ((pair & 0xFFu) - 0x80u);
}

// Game byte -> UTF-8 pair of its letter, 0 for a byte that is copied.
constexpr std::array<uint16_t, 256> kLetterOfByte = [] {
    std::array<uint16_t, 256> table{};
    for (const CyrillicGlyph& glyph : kCyrillicGlyphs)
        table[glyph.gameByte] = Utf8PairOf(glyph.letter);
    return table;
}();

// UTF-8 pair (D0 80..D1 BF) -> game byte, 0 for no letter.
constexpr std::array<uint8_t, kEncodedPairCount> kByteOfLetter = [] {
    std::array<uint8_t, kEncodedPairCount> table{};
    for (const CyrillicGlyph& glyph : kCyrillicGlyphs)
        table[EncodedPairIndex(Utf8PairOf(glyph.letter))] = glyph.gameByte;
    return table;
}();

static_assert(std::size(kCyrillicGlyphs) == 63);
static_assert(EncodedPairIndex(kFirstEncodedPair) == 0);

}  // namespace

uint8_t UTF8ToGHRuss(uint16_t pair)
{
    return IsEncodedPair(pair) ? kByteOfLetter[EncodedPairIndex(pair)] : 0;
}

std::string RussianToUTF8(std::string_view gameBytes)
{
    size_t length = 0;
    for (unsigned char byte : gameBytes)
        length += kLetterOfByte[byte] ? 2 : 1;
    std::string text(length, '\0');
    char* out = text.data();
    for (unsigned char byte : gameBytes) {
        const uint16_t pair = kLetterOfByte[byte];
        if (pair) {
            *out++ = static_cast<char>(pair >> 8);
            *out++ = static_cast<char>(pair & 0xFF);
        } else {
            *out++ = static_cast<char>(byte);
        }
    }
    return text;
}

std::string UTF8ToRussian(std::string_view utf8)
{
    std::string bytes;
    bytes.reserve(utf8.size());
    size_t i = 0;
    while (i < utf8.size()) {
        const auto first = static_cast<unsigned char>(utf8[i]);
        const auto second = i + 1 < utf8.size() ? static_cast<unsigned char>(utf8[i + 1]) : 0u;
        const uint8_t gameByte = UTF8ToGHRuss(static_cast<uint16_t>((first << 8) | second));
        if (gameByte) {
            bytes.push_back(static_cast<char>(gameByte));
            i += 2;
        } else {
            bytes.push_back(static_cast<char>(first));
            i += 1;
        }
    }
    return bytes;
}

}  // namespace ghs
