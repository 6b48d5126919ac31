#include "encoding/codepage.h"

#include "encoding/codepage_codec.h"
#include "encoding/codepage_icu.h"
#include "encoding/codepage_tables.h"
#include "base/errors.h"
#include "base/paths.h"
#include "base/text.h"

#include <algorithm>
#include <atomic>
#include <mutex>

namespace ghs {
namespace {

struct LanguageCode {
    std::string_view code;     // in the game's file names
    std::string_view isoCode;  // ISO 639-1, as a catalogue's Language header has it
    int codePage;
};

// The language codes the game puts in its file names. "cht" (traditional
// Chinese) is stored in 936 like "chi", not in 950, so zh_TW is 936 too.
constexpr LanguageCode kLanguageCodes[] = {
    {"jpn", "ja", 932}, {"chi", "zh", 936}, {"cht", "zh", 936}, {"eng", "en", 850}, {"dut", "nl", 850},
    {"fre", "fr", 850}, {"ger", "de", 850}, {"ita", "it", 850}, {"spa", "es", 850}, {"lat", "la", 850},
    {"swe", "sv", 865}, {"cze", "cs", 852}, {"pol", "pl", 852}, {"kor", "ko", 949}, {"rus", "ru", -1},
};

constexpr int kOemCodePage = 1;
constexpr int kOemCodePageHere = 437;  // no system OEM code page off Windows
constexpr int kPassThroughCodePage = 0;

bool passesBytesUnchanged(int codePage)
{
    return codePage == kPassThroughCodePage || codePage == kUtf8CodePage;
}

// The piece of `text` between the first and the second `separator` (or up to
// the end when there is only one).
std::string_view secondPiece(std::string_view text, char separator)
{
    const size_t first = text.find(separator);
    if (first == std::string_view::npos)
        return {};
    const std::string_view rest = text.substr(first + 1);
    return rest.substr(0, rest.find(separator));
}

// The game names its files "text_eng.dat" or "map00012.rus.dat": the code is
// the piece after the first underscore (up to a dot), or, without an
// underscore, the piece between the first two dots.
std::string_view languageCodeOf(std::string_view fileName)
{
    if (fileName.find('_') != std::string_view::npos) {
        const std::string_view piece = secondPiece(fileName, '_');
        return piece.substr(0, piece.find('.'));
    }
    if (std::count(fileName.begin(), fileName.end(), '.') >= 2)
        return secondPiece(fileName, '.');
    return {};
}

// Codecs are built on first use and kept for the life of the program; after
// that, finding one costs a short search and an atomic load, so converting a
// million strings one by one stays cheap.
const CodePageCodec* CodecForCodePage(int codePage)
{
    constexpr size_t kCount = std::size(kCodePageSources);
    static std::once_flag built[kCount];
    static std::unique_ptr<CodePageCodec> codecs[kCount];
    static std::atomic<const CodePageCodec*> ready[kCount];
    const CodePageSource* source = FindCodePageSource(codePage);
    if (!source)
        return nullptr;
    const size_t index = static_cast<size_t>(source - kCodePageSources);
    if (const CodePageCodec* codec = ready[index].load(std::memory_order_acquire))
        return codec;
    std::call_once(built[index], [&] {
        codecs[index] = MakeCodePageCodec(codePage);
        ready[index].store(codecs[index].get(), std::memory_order_release);
    });
    return codecs[index].get();
}

int platformCodePage(int codePage)
{
    return codePage == kOemCodePage ? kOemCodePageHere : codePage;
}

const CodePageCodec& RequireCodec(int codePage)
{
    // A file's strings all go through the same code page: remember the last
    // one this thread used.
    thread_local int lastCodePage = kPassThroughCodePage;
    thread_local const CodePageCodec* lastCodec = nullptr;
    if (codePage == lastCodePage && lastCodec)
        return *lastCodec;
    const CodePageCodec* codec = FindCodePageCodec(codePage);
    if (!codec)
        throw UnsupportedCodePage(codePage);
    lastCodePage = codePage;
    lastCodec = codec;
    return *codec;
}

}  // namespace

const CodePageCodec* FindCodePageCodec(int codePage)
{
    if (passesBytesUnchanged(codePage))
        return nullptr;
    return CodecForCodePage(platformCodePage(codePage));
}

namespace {

const LanguageCode* languageOfFileName(std::string_view path)
{
    const std::string fileName = FileNameOf(path);
    const std::string_view code = languageCodeOf(fileName);
    for (const LanguageCode& entry : kLanguageCodes) {
        if (entry.code == code)
            return &entry;
    }
    return nullptr;
}

const LanguageCode* languageOfTag(std::string_view tag)
{
    tag = TrimBlanks(tag);
    const std::string language = AsciiLower(tag.substr(0, tag.find_first_of("_-.@")));
    for (const LanguageCode& entry : kLanguageCodes) {
        if (entry.isoCode == language)
            return &entry;
    }
    return nullptr;
}

}  // namespace

std::optional<int> CodePageForFileName(std::string_view path)
{
    const LanguageCode* language = languageOfFileName(path);
    return language ? std::optional<int>(language->codePage) : std::nullopt;
}

std::optional<int> CodePageForLanguageTag(std::string_view tag)
{
    const LanguageCode* language = languageOfTag(tag);
    return language ? std::optional<int>(language->codePage) : std::nullopt;
}

std::string_view GameLanguageForFileName(std::string_view path)
{
    const LanguageCode* language = languageOfFileName(path);
    return language ? language->code : std::string_view();
}

std::string_view GameLanguageForTag(std::string_view tag)
{
    const LanguageCode* language = languageOfTag(tag);
    return language ? language->code : std::string_view();
}

void GetCodePage(std::string_view path, int& codePage)
{
    if (const std::optional<int> found = CodePageForFileName(path))
        codePage = *found;
}

bool IsSupportedCodePage(int codePage)
{
    if (codePage == kRussianGlyphCodePage || passesBytesUnchanged(codePage))
        return true;
    return CodecForCodePage(platformCodePage(codePage)) != nullptr;
}

void RequireSupportedCodePage(int codePage)
{
    if (!IsSupportedCodePage(codePage))
        throw UnsupportedCodePage(codePage);
}

std::vector<int> SupportedCodePages()
{
    std::vector<int> numbers = {kRussianGlyphCodePage, kPassThroughCodePage, kOemCodePage};
    for (const CodePageSource& source : kCodePageSources) {
        if (CodecForCodePage(source.number))
            numbers.push_back(source.number);
    }
    numbers.push_back(kUtf8CodePage);
    return numbers;
}

std::string CodePageToUtf8(int codePage, std::string_view bytes)
{
    if (passesBytesUnchanged(codePage))
        return std::string(bytes);
    return RequireCodec(codePage).toUtf8(bytes);
}

std::string Utf8ToCodePage(int codePage, std::string_view utf8)
{
    if (passesBytesUnchanged(codePage))
        return std::string(utf8);
    return RequireCodec(codePage).fromUtf8(utf8);
}

char* CodePageToUtf8(int codePage, std::string_view bytes, char* out)
{
    if (passesBytesUnchanged(codePage))
        return CopyBytes(bytes, out);
    return RequireCodec(codePage).decodeTo(bytes, out);
}

char* Utf8ToCodePage(int codePage, std::string_view utf8, char* out)
{
    if (passesBytesUnchanged(codePage))
        return CopyBytes(utf8, out);
    return RequireCodec(codePage).encodeTo(utf8, out);
}

}  // namespace ghs
