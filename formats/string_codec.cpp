// One string between file bytes and the editor's UTF-8 under the current
// code page: the game's glyph sets where the game moved glyphs, the plain
// code page conversion everywhere else.

#include "formats/codepage.h"

#include "glyphs/central_european.h"
#include "glyphs/cyrillic.h"
#include "glyphs/korean.h"

namespace ghs {
namespace {

constexpr int kCentralEuropeanGlyphCodePage = 852;
constexpr int kKoreanGlyphCodePage = 949;

}  // namespace

std::string DecodeString(int codePage, std::string_view bytes)
{
    switch (codePage) {
    case kRussianGlyphCodePage:
        return RussianToUTF8(bytes);
    case kCentralEuropeanGlyphCodePage:
        return GHToLat2(bytes);
    case kKoreanGlyphCodePage:
        return GHToKor(bytes);
    default:
        return CodePageToUtf8(codePage, bytes);
    }
}

std::string EncodeString(int codePage, std::string_view utf8)
{
    switch (codePage) {
    case kRussianGlyphCodePage:
        return UTF8ToRussian(utf8);
    case kCentralEuropeanGlyphCodePage:
        return Lat2ToGH(utf8);
    case kKoreanGlyphCodePage:
        return KorToGH(utf8);
    default:
        return Utf8ToCodePage(codePage, utf8);
    }
}

}  // namespace ghs
