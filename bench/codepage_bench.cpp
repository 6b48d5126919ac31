// Compares ways of converting a game strings file's strings between a
// Windows code page and UTF-8, one string at a time as the readers and
// writers do, for bench/codepage_bench.sh.
//
//   codepage_bench generate CODEPAGE FILE [COUNT]
//       writes COUNT (default 1,000,000) NUL-terminated strings in CODEPAGE
//   codepage_bench convert tables|icu|iconv CODEPAGE FILE
//       reads every string to UTF-8 and writes it back through the given
//       converter: this program's tables (CodePageToUtf8/Utf8ToCodePage),
//       an ICU converter or a C library iconv descriptor called per string;
//       fails when a string does not come back byte for byte
//   codepage_bench audit
//       for each code page this build converts, counts the single bytes and
//       lead/trail pairs that ICU's and iconv's own converters read
//       differently from this program's tables (Microsoft's mappings)
//
// Timing is left to hyperfine; nothing here measures time.

#include "bench/bench_random.h"
#include "encoding/codepage.h"
#include "encoding/codepage_tables.h"
#include "formats/file_io.h"

#include <unicode/ucnv.h>

#include <iconv.h>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using Converter = std::function<std::string(std::string_view)>;

const std::vector<std::string> kWesternWords = {
    "the", "sword", "of", "hollow", "grim", "king", "door", "key", "gold", "you", "need",
    "potion", "enemy", "castle", "north", "château", "épée", "forêt", "très", "garçon",
    "für", "schön", "Straße", "mañana", "déjà", "Tür", "und", "der", "la", "nicht"};
const std::vector<std::string> kJapaneseWords = {
    "剣", "城", "扉", "鍵", "金", "敵", "北", "開く", "閉じる", "レベル", "クエスト",
    "ポーション", "あなたは", "が必要です", "王", "の", "を", "ｱｲﾃﾑ", "「", "」", "。"};

std::string RandomPhrase(SplitMix64& random, const std::vector<std::string>& words, bool spaced)
{
    std::string phrase;
    const size_t count = 1 + random.below(5);
    for (size_t i = 0; i < count; ++i) {
        if (i > 0 && spaced)
            phrase += ' ';
        phrase += words[random.below(words.size())];
    }
    return phrase;
}

// A mix like the game's files: mostly short phrases, some repeated menu
// texts, some empty strings.
int Generate(int codePage, const std::string& path, size_t count)
{
    const bool japanese = codePage == 932;
    const std::vector<std::string>& words = japanese ? kJapaneseWords : kWesternWords;
    SplitMix64 random(20240611);
    std::vector<std::string> repeated;
    for (int i = 0; i < 20; ++i)
        repeated.push_back(RandomPhrase(random, words, !japanese));
    std::string file;
    for (size_t i = 0; i < count; ++i) {
        const size_t kind = random.below(20);
        std::string text;
        if (kind == 0)
            text.clear();
        else if (kind < 5)
            text = repeated[random.below(repeated.size())];
        else
            text = RandomPhrase(random, words, !japanese);
        file += ghs::Utf8ToCodePage(codePage, text);
        file.push_back('\0');
    }
    ghs::WriteFileAtomically(path, file);
    return 0;
}

struct IcuCloser {
    void operator()(UConverter* c) const { ucnv_close(c); }
};

// `strict` makes the converter fail on undefined bytes instead of
// substituting U+001A or U+FFFD.
std::pair<Converter, Converter> IcuConverters(const char* name, bool strict = false)
{
    UErrorCode status = U_ZERO_ERROR;
    std::shared_ptr<UConverter> converter(ucnv_open(name, &status), IcuCloser());
    if (U_FAILURE(status))
        throw std::runtime_error(std::string("ICU cannot open ") + name);
    if (strict)
        ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    Converter decode = [converter](std::string_view bytes) {
        std::string out(bytes.size() * 3 + 4, '\0');
        UErrorCode status = U_ZERO_ERROR;
        ucnv_resetToUnicode(converter.get());
        const int32_t length = ucnv_toAlgorithmic(UCNV_UTF8, converter.get(), out.data(), static_cast<int32_t>(out.size()),
                                                  bytes.data(), static_cast<int32_t>(bytes.size()), &status);
        out.resize(U_SUCCESS(status) ? length : 0);
        return out;
    };
    Converter encode = [converter](std::string_view utf8) {
        std::string out(utf8.size() * 2 + 4, '\0');
        UErrorCode status = U_ZERO_ERROR;
        ucnv_resetFromUnicode(converter.get());
        const int32_t length = ucnv_fromAlgorithmic(converter.get(), UCNV_UTF8, out.data(), static_cast<int32_t>(out.size()),
                                                    utf8.data(), static_cast<int32_t>(utf8.size()), &status);
        out.resize(U_SUCCESS(status) ? length : 0);
        return out;
    };
    return {decode, encode};
}

Converter IconvConverter(const char* to, const char* from)
{
    iconv_t raw = iconv_open(to, from);
    if (raw == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error(std::string("iconv cannot open ") + from);
    std::shared_ptr<void> descriptor(raw, [](void* d) { iconv_close(static_cast<iconv_t>(d)); });
    return [descriptor](std::string_view in) {
        std::string out(in.size() * 4 + 4, '\0');
        iconv_t cd = static_cast<iconv_t>(descriptor.get());
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char* inPtr = const_cast<char*>(in.data());
        size_t inLeft = in.size();
        char* outPtr = out.data();
        size_t outLeft = out.size();
        // The flush matters for 1255 and 1258, whose decoders hold back a
        // letter to combine it with a following accent.
        if (iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1) ||
            iconv(cd, nullptr, nullptr, &outPtr, &outLeft) == static_cast<size_t>(-1))
            return std::string();
        out.resize(out.size() - outLeft);
        return out;
    };
}

std::string IconvName(int codePage)
{
    return "CP" + std::to_string(codePage);
}

std::pair<Converter, Converter> ConvertersFor(const std::string& backend, int codePage)
{
    if (backend == "tables") {
        return {[codePage](std::string_view b) { return ghs::CodePageToUtf8(codePage, b); },
                [codePage](std::string_view u) { return ghs::Utf8ToCodePage(codePage, u); }};
    }
    if (backend == "icu") {
        const ghs::CodePageSource* source = ghs::FindCodePageSource(codePage);
        if (!source)
            throw std::runtime_error("no ICU table for this code page");
        return IcuConverters(source->icuName);
    }
    if (backend == "iconv")
        return {IconvConverter("UTF-8", IconvName(codePage).c_str()), IconvConverter(IconvName(codePage).c_str(), "UTF-8")};
    throw std::runtime_error("unknown backend " + backend);
}

int Convert(const std::string& backend, int codePage, const std::string& path)
{
    const auto [decode, encode] = ConvertersFor(backend, codePage);
    const std::string file = ghs::ReadWholeFile(path);
    size_t start = 0;
    size_t strings = 0;
    size_t utf8Bytes = 0;
    while (start < file.size()) {
        size_t end = file.find('\0', start);
        if (end == std::string::npos)
            end = file.size();
        const std::string_view bytes(file.data() + start, end - start);
        const std::string text = decode(bytes);
        utf8Bytes += text.size();
        if (encode(text) != bytes) {
            std::cerr << backend << ": string " << strings << " did not come back\n";
            return 1;
        }
        ++strings;
        start = end + 1;
    }
    std::cout << strings << " strings, " << utf8Bytes << " bytes of UTF-8\n";
    return 0;
}

constexpr const char* kReplacement = "\xEF\xBF\xBD";

// Every single byte, and every pair that the tables read as one character
// after a byte that reads as nothing alone.
std::vector<std::string> Probes(int codePage)
{
    std::vector<std::string> probes;
    for (int lead = 0; lead < 256; ++lead) {
        probes.emplace_back(1, static_cast<char>(lead));
        if (ghs::CodePageToUtf8(codePage, probes.back()) != kReplacement)
            continue;
        for (int trail = 0; trail < 256; ++trail) {
            const std::string pair = {static_cast<char>(lead), static_cast<char>(trail)};
            const std::string text = ghs::CodePageToUtf8(codePage, pair);
            if (text.find(kReplacement) == std::string::npos && text.size() >= 2)
                probes.push_back(pair);
        }
    }
    return probes;
}

// Both converters fail on a byte sequence they do not define: that agrees
// with a table that reads U+FFFD and differs from one that holds a character.
std::string Normalised(const std::string& text)
{
    return text.empty() ? kReplacement : text;
}

int Audit()
{
    std::printf("%-6s %-20s %14s %14s\n", "page", "ICU table", "ICU differs", "iconv differs");
    for (const ghs::CodePageSource& source : ghs::kCodePageSources) {
        const int codePage = source.number;
        const Converter icu = IcuConverters(source.icuName, true).first;
        Converter iconv;
        try {
            iconv = IconvConverter("UTF-8", IconvName(codePage).c_str());
        } catch (const std::exception&) {
            try {
                iconv = IconvConverter("UTF-8", ("ISO-8859-" + std::to_string(codePage - 28590)).c_str());
            } catch (const std::exception&) {
                iconv = IconvConverter("UTF-8", "KOI8-R");
            }
        }
        int icuDiffers = 0;
        int iconvDiffers = 0;
        for (const std::string& probe : Probes(codePage)) {
            const std::string expected = ghs::CodePageToUtf8(codePage, probe);
            icuDiffers += Normalised(icu(probe)) != expected;
            iconvDiffers += Normalised(iconv(probe)) != expected;
        }
        std::printf("%-6d %-20s %14d %14d\n", codePage, source.icuName, icuDiffers, iconvDiffers);
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() >= 3 && args[0] == "generate")
            return Generate(std::stoi(args[1]), args[2], args.size() > 3 ? std::stoul(args[3]) : 1000000);
        if (args.size() == 4 && args[0] == "convert")
            return Convert(args[1], std::stoi(args[2]), args[3]);
        if (args.size() == 1 && args[0] == "audit")
            return Audit();
    } catch (const std::exception& e) {
        std::cerr << "codepage_bench: " << e.what() << '\n';
        return 1;
    }
    std::cerr << "usage: codepage_bench generate CODEPAGE FILE [COUNT] | convert tables|icu|iconv CODEPAGE FILE | audit\n";
    return 2;
}
