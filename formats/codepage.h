#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ghs {

class CodePageCodec;

// The current code page at start and whenever nothing else set it.
inline constexpr int kDefaultCodePage = 850;
inline constexpr int kMinCodePage = -1;
inline constexpr int kMaxCodePage = 65535;

// The game's own Cyrillic glyph set, which no Windows code page describes.
inline constexpr int kRussianGlyphCodePage = -1;

// The code page a file name's language code selects ("text_rus.dat" -> -1,
// "gtext_jpn.dat" -> 932), or nothing when the name carries no known code.
std::optional<int> CodePageForFileName(std::string_view path);

// Sets `codePage` from the file name's language code; leaves it unchanged
// when the name carries no code it knows.
void GetCodePage(std::string_view path, int& codePage);

// Throws UnsupportedCodePage unless strings can be converted both ways under
// `codePage`. Readers and writers call it before touching a table or a file.
void RequireSupportedCodePage(int codePage);
bool IsSupportedCodePage(int codePage);

// Every number IsSupportedCodePage accepts, in ascending order.
std::vector<int> SupportedCodePages();

// Room a conversion of one string may need at its output position: decoding
// writes at most three UTF-8 bytes per file byte (the most a character of
// the Basic Multilingual Plane takes, which every supported code page stays
// in), encoding at most one file byte per UTF-8 byte. The slack lets the
// table-driven conversions store small fixed-size pieces past the end of
// what they keep.
inline constexpr size_t kConversionSlack = 4;
constexpr size_t MaxDecodedSize(size_t byteCount)
{
    return 3 * byteCount + kConversionSlack;
}
constexpr size_t MaxEncodedSize(size_t utf8Size)
{
    return utf8Size + kConversionSlack;
}

// The conversion of one code page, looked up once for the many strings of a
// file: the game's glyph sets for -1, 852 and 949, bytes unchanged for 0 and
// 65001, the Windows code page otherwise. Cheap to copy; usable from any
// thread.
class StringConverter {
public:
    // Throws UnsupportedCodePage when `codePage` cannot be converted.
    explicit StringConverter(int codePage);

    // Writes one string's UTF-8 at `out`, which has room for
    // MaxDecodedSize(bytes.size()), and returns the end of what it wrote.
    char* decodeTo(std::string_view bytes, char* out) const;
    // Writes one string's file bytes at `out`, which has room for
    // MaxEncodedSize(utf8.size()), and returns the end of what it wrote.
    char* encodeTo(std::string_view utf8, char* out) const;

    std::string decode(std::string_view bytes) const;
    std::string encode(std::string_view utf8) const;

private:
    enum class Route { Unchanged, Russian, CentralEuropean, Korean, CodePage };
    Route route_;
    const CodePageCodec* codec_ = nullptr;
};

// One string's file bytes to UTF-8 under `codePage`: the game's glyph sets
// for -1, 852 and 949, bytes unchanged for 0 and 65001, the Windows code page
// otherwise. Undefined byte sequences read as U+FFFD.
std::string DecodeString(int codePage, std::string_view bytes);

// One string's UTF-8 text to file bytes under `codePage`. Characters the
// target cannot hold are written as "?".
std::string EncodeString(int codePage, std::string_view utf8);

// The plain Windows code page conversion, without the game's glyph sets:
// what 852 and 949 use underneath their moved characters. 1 is the OEM code
// page (437 here); 0 and 65001 pass bytes unchanged.
std::string CodePageToUtf8(int codePage, std::string_view bytes);
std::string Utf8ToCodePage(int codePage, std::string_view utf8);
// The same, written at `out` with room for MaxDecodedSize / MaxEncodedSize
// of the input; they return the end of what they wrote.
char* CodePageToUtf8(int codePage, std::string_view bytes, char* out);
char* Utf8ToCodePage(int codePage, std::string_view utf8, char* out);

}  // namespace ghs
