#include "formats/po_charset.h"

#include "base/errors.h"
#include "base/icu_converter.h"
#include "base/text.h"
#include "encoding/charset_names.h"
#include "encoding/codepage.h"
#include "formats/line_reader.h"

#include <cstdint>
#include <unicode/ucnv.h>
#include <unicode/utypes.h>

#include <algorithm>
#include <climits>

namespace ghs {
namespace {


std::string_view afterPrefix(std::string_view text, std::string_view prefix)
{
    return text.substr(prefix.size());
}

bool isCharsetNameChar(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == ':' || c == '+' || c == '(' || c == ')';
}

std::string charsetOnLine(std::string_view line)
{
    constexpr std::string_view kKey = "charset=";
    const size_t at = line.find(kKey);
    if (at == std::string_view::npos)
        return {};
    const std::string_view rest = line.substr(at + kKey.size());
    const auto end = std::find_if_not(rest.begin(), rest.end(), isCharsetNameChar);
    return std::string(rest.begin(), end);
}

struct NamedCharset {
    std::string name;  // empty when the header names none
    int64_t line = 0;
};

// The charset that the Content-Type of the file's first entry names, when
// that entry is a header (msgid "", no msgctxt, no reference). It is looked
// for in the undecoded bytes: keywords, quotes and the charset name are
// ASCII in every charset a catalogue can be written in, and no escape has
// to be read.
NamedCharset charsetNamedInHeader(std::string_view text)
{
    LineReader lines(text);
    std::string_view line;
    int64_t lineNumber = 0;
    bool referenced = false;
    while (lines.next(line)) {
        ++lineNumber;
        line = TrimBlanks(line);
        if (line.empty() || line.front() != '#')
            break;
        referenced = referenced || line.starts_with("#:");
    }
    if (referenced || !line.starts_with("msgid") || TrimBlanks(afterPrefix(line, "msgid")) != "\"\"")
        return {};
    while (lines.next(line)) {
        ++lineNumber;
        line = TrimBlanks(line);
        if (line != "\"\"")
            break;
    }
    if (!line.starts_with("msgstr"))
        return {};
    do {
        line = TrimBlanks(line);
        if (!line.starts_with("msgstr") && !line.starts_with('"'))
            break;
        if (std::string charset = charsetOnLine(line); !charset.empty())
            return {charset, lineNumber};
        ++lineNumber;
    } while (lines.next(line));
    return {};
}

using Converter = IcuConverter;

// A charset that no code page of ours stands for, read by ICU (EUC-TW,
// BIG5-HKSCS, VISCII ...): null when ICU does not know it either.
Converter icuConverterFor(const std::string& charset)
{
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(charset.c_str(), &status));
    if (U_FAILURE(status))
        return nullptr;
    return converter;
}

std::string convertToUtf8(UConverter* converter, std::string_view bytes, const std::string& fileName,
                          const std::string& charset)
{
    if (bytes.size() > static_cast<size_t>(INT32_MAX) / 4)
        throw FormatError(
            Message(GHS_TRANSLATE_NOOP("Core", "Catalogue \"%1\" is too large to convert from %2"), {fileName, charset}));
    std::string utf8;
    size_t capacity = bytes.size() * 3 + 16;
    for (;;) {
        utf8.resize(capacity);
        UErrorCode status = U_ZERO_ERROR;
        ucnv_resetToUnicode(converter);
        const int32_t length = ucnv_toAlgorithmic(UCNV_UTF8, converter, utf8.data(), static_cast<int32_t>(capacity),
                                                  bytes.data(), static_cast<int32_t>(bytes.size()), &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            capacity = static_cast<size_t>(length) + 16;
            continue;
        }
        if (U_FAILURE(status))
            throw FormatError(Message(GHS_TRANSLATE_NOOP("Core", "Catalogue \"%1\" cannot be converted from %2: %3"),
                                      {fileName, charset, std::string(u_errorName(status))}));
        utf8.resize(static_cast<size_t>(length));
        return utf8;
    }
}

// The bytes of a catalogue whose header names `charset`, as UTF-8. The
// names of Windows code pages ("CP949", "UHC", "Shift_JIS", "CP1251") read
// with this program's own tables, which are Windows' own: ICU's tables
// behind some of those names are IBM's, which read 0x5C in CP949 as the won
// sign. A charset nobody here reads is an error, not a guess.
std::string_view decodeNamedCharset(std::string_view bytes, const NamedCharset& charset, const std::string& fileName,
                                    std::string& storage)
{
    if (charset.name.empty())
        return bytes;
    if (const std::optional<int> codePage = CodePageForCharsetName(charset.name)) {
        if (*codePage == kUtf8CodePage)
            return bytes;
        storage = CodePageToUtf8(*codePage, bytes);
        return storage;
    }
    Converter converter = icuConverterFor(charset.name);
    if (!converter)
        throw FormatError(Message(GHS_TRANSLATE_NOOP("Core", "Catalogue \"%1\", line %2: charset \"%3\" names no "
                                                             "character set this program reads"),
                                  {fileName, std::to_string(charset.line), charset.name}));
    storage = convertToUtf8(converter.get(), bytes, fileName, charset.name);
    return storage;
}

}  // namespace

std::string_view DecodeCatalogue(std::string_view bytes, const std::string& fileName, std::string& storage,
                                 std::string& charset)
{
    // A byte-order mark says more about the bytes than the header does.
    if (bytes.starts_with(kUtf16LEMark) || bytes.starts_with(kUtf16BEMark)) {
        storage = Utf16ToUtf8(bytes.substr(kUtf16LEMark.size()), bytes.starts_with(kUtf16BEMark));
        charset = charsetNamedInHeader(storage).name;
        return storage;
    }
    const bool markedUtf8 = bytes.starts_with(kUtf8Mark);
    if (markedUtf8)
        bytes.remove_prefix(kUtf8Mark.size());
    const NamedCharset named = charsetNamedInHeader(bytes);
    charset = named.name;
    return markedUtf8 ? bytes : decodeNamedCharset(bytes, named, fileName, storage);
}

}  // namespace ghs
