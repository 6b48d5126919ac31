// One string between file bytes and the editor's UTF-8 under the current
// code page: the game's glyph sets where the game moved glyphs, the plain
// code page conversion everywhere else.

#include "encoding/string_converter.h"

#include "base/errors.h"
#include "base/text.h"
#include "encoding/codepage.h"
#include "encoding/codepage_codec.h"
#include "encoding/conversion_sizes.h"
#include "encoding/central_european.h"
#include "encoding/cyrillic.h"
#include "encoding/korean.h"


namespace ghs {
namespace {

constexpr int kCentralEuropeanGlyphCodePage = 852;
constexpr int kKoreanGlyphCodePage = 949;

}  // namespace

// Settles the route and codec together, so the other methods can switch on route_ without checking
// the code page again. A failed lookup throws here, so no converter exists for a page that cannot
// be converted.
StringConverter::StringConverter(int codePage)
{
    switch (codePage) {
    case kRussianGlyphCodePage:
        // Returns before the codec lookup, so codec_ stays null on this route and must not be
        // dereferenced there.
        route_ = Route::Russian;
        return;
    case kCentralEuropeanGlyphCodePage:
        route_ = Route::CentralEuropean;
        break;
    case kKoreanGlyphCodePage:
        route_ = Route::Korean;
        break;
    default:
        route_ = Route::CodePage;
        break;
    }
    // The glyph sets of 852 and 949 sit on the code pages of those numbers.
    codec_ = FindCodePageCodec(codePage);
    // 852 and 949 need a codec as well: without one they reach the throw below, since their route
    // is not CodePage.
    if (codec_)
        return;
    // Only 0 and 65001 (bytes unchanged) are supported without a codec.
    if (route_ != Route::CodePage || !IsSupportedCodePage(codePage))
        throw UnsupportedCodePage(codePage);
    // With 65001, the default case picks CodePage, the lookup finds no codec, and the route
    // changes here. CodePage therefore always implies a non-null codec_, which the methods below
    // rely on.
    route_ = Route::Unchanged;
}

char* StringConverter::decodeTo(std::string_view bytes, char* out) const
{
    switch (route_) {
    case Route::Unchanged:
        return CopyBytes(bytes, out);
    case Route::Russian:
        return RussianToUTF8(bytes, out);
    case Route::CentralEuropean:
        return GHToLat2(bytes, out);
    case Route::Korean:
        return GHToKor(bytes, out);
    case Route::CodePage:
        break;
    }
    // Only Route::CodePage breaks out of the switch. A new route without its own case would also
    // land here, possibly with a null codec_; the same holds for encodeTo, decode and encode.
    return codec_->decodeTo(bytes, out);
}

char* StringConverter::encodeTo(std::string_view utf8, char* out) const
{
    switch (route_) {
    case Route::Unchanged:
        return CopyBytes(utf8, out);
    case Route::Russian:
        return UTF8ToRussian(utf8, out);
    case Route::CentralEuropean:
        return Lat2ToGH(utf8, out);
    case Route::Korean:
        return KorToGH(utf8, out);
    case Route::CodePage:
        break;
    }
    return codec_->encodeTo(utf8, out);
}

char* StringConverter::encodeProvingTo(std::string_view utf8, char* out, bool& comesBack) const
{
    if (route_ == Route::CodePage)
        return codec_->encodeProvingTo(utf8, out, comesBack);
    // False means only that nothing was proven, not that the text fails to come back.
    comesBack = false;
    return encodeTo(utf8, out);
}

// Must follow the same route as encodeTo: ShownText sizes its buffer with this before encoding
// into it.
size_t StringConverter::maxEncodedSize(size_t utf8Size) const
{
    return route_ == Route::CodePage ? codec_->maxEncodedSize(utf8Size) : MaxEncodedSize(utf8Size);
}

// ShownText builds its per-character tables and compares from the first differing character only
// on Independent, so a wrong Independent here would make it judge texts wrongly.
StringConverter::Neighbours StringConverter::neighbours() const
{
    if (route_ == Route::Korean)
        return Neighbours::MeetingBytes;
    // The route is tested first because codec_ is null for Russian and Unchanged.
    if (route_ == Route::CodePage && !codec_->convertsCharacterByCharacter())
        return Neighbours::Throughout;
    return Neighbours::Independent;
}

std::string StringConverter::decode(std::string_view bytes) const
{
    switch (route_) {
    case Route::Unchanged:
        return std::string(bytes);
    case Route::Russian:
        return RussianToUTF8(bytes);
    case Route::CentralEuropean:
        return GHToLat2(bytes);
    case Route::Korean:
        return GHToKor(bytes);
    case Route::CodePage:
        break;
    }
    return codec_->toUtf8(bytes);
}

std::string StringConverter::encode(std::string_view utf8) const
{
    switch (route_) {
    case Route::Unchanged:
        return std::string(utf8);
    case Route::Russian:
        return UTF8ToRussian(utf8);
    case Route::CentralEuropean:
        return Lat2ToGH(utf8);
    case Route::Korean:
        return KorToGH(utf8);
    case Route::CodePage:
        break;
    }
    return codec_->fromUtf8(utf8);
}

// Looks the code page up on each call and throws UnsupportedCodePage as the constructor does; for
// many strings, keep one StringConverter.
std::string DecodeString(int codePage, std::string_view bytes)
{
    return StringConverter(codePage).decode(bytes);
}

std::string EncodeString(int codePage, std::string_view utf8)
{
    return StringConverter(codePage).encode(utf8);
}

}  // namespace ghs
