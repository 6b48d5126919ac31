#pragma once

#include "encoding/conversion_sizes.h"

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

// UTF-8, which passes the texts' bytes unchanged.
inline constexpr int kUtf8CodePage = 65001;

// The game's own Cyrillic glyph set, which no Windows code page describes.
inline constexpr int kRussianGlyphCodePage = -1;

// The code page a file name's language code selects ("text_rus.dat" -> -1,
// "gtext_jpn.dat" -> 932), or nothing when the name carries no known code.
std::optional<int> CodePageForFileName(std::string_view path);

// The code page of a game language named by an ISO 639 code, with or
// without a region ("ru", "ru_RU", "zh_TW", "cs", "pt-BR" gives nothing):
// what a catalogue's Language header selects when its file name has no
// language code.
std::optional<int> CodePageForLanguageTag(std::string_view tag);

// The game's language code ("rus", "fre") that a file name carries or that
// an ISO 639 tag names ("fr_FR" -> "fre"; "zh" -> "chi"), the same lookups
// as above; empty when there is none the game knows.
std::string_view GameLanguageForFileName(std::string_view path);
std::string_view GameLanguageForTag(std::string_view tag);

// Sets `codePage` from the file name's language code; leaves it unchanged
// when the name carries no code it knows.
void GetCodePage(std::string_view path, int& codePage);

// Throws UnsupportedCodePage unless strings can be converted both ways under
// `codePage`. Readers and writers call it before touching a table or a file.
void RequireSupportedCodePage(int codePage);
bool IsSupportedCodePage(int codePage);

// Every number IsSupportedCodePage accepts, in ascending order.
std::vector<int> SupportedCodePages();

// The codec of a Windows code page number, built on first use and kept for
// the life of the program (1, the OEM code page, included); nullptr when
// this build cannot convert it. 0 and 65001, which pass bytes unchanged,
// have none.
const CodePageCodec* FindCodePageCodec(int codePage);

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
