#include "formats/po_catalogue.h"

#include "base/errors.h"
#include "base/icu_converter.h"
#include "base/text.h"
#include "encoding/charset_names.h"
#include "encoding/codepage.h"
#include "formats/file_io.h"
#include "formats/line_reader.h"

#include <unicode/ucnv.h>
#include <unicode/utypes.h>

#include <algorithm>
#include <climits>
#include <memory>

namespace ghs {

const std::string& PoMessage::translation() const
{
    static const std::string kNone;
    return strs.empty() ? kNone : strs.front();
}

bool PoMessage::hasFlag(std::string_view flag) const
{
    return std::find(flags.begin(), flags.end(), flag) != flags.end();
}

namespace {

constexpr int kUtf8CodePage = 65001;

std::string_view afterPrefix(std::string_view text, std::string_view prefix)
{
    return text.substr(prefix.size());
}

// Text of the file quoted in a message, with control bytes written as
// \xNN so that a NUL (a UTF-16 file without a byte-order mark) does not end
// the message.
std::string shownFileText(std::string_view text)
{
    std::string shown;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            constexpr char kDigits[] = "0123456789ABCDEF";
            shown += "\\x";
            shown += kDigits[byte >> 4];
            shown += kDigits[byte & 15];
        } else {
            shown += c;
        }
    }
    return shown;
}

// ---------------------------------------------------------------------------
// Character set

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
    long line = 0;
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
    long lineNumber = 0;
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
        throw FormatError("Catalogue \"" + fileName + "\" is too large to convert from " + charset);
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
            throw FormatError("Catalogue \"" + fileName + "\" cannot be converted from " + charset + ": " +
                              u_errorName(status));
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
        throw FormatError("Catalogue \"" + fileName + "\", line " + std::to_string(charset.line) + ": charset \"" +
                          charset.name + "\" names no character set this program reads");
    storage = convertToUtf8(converter.get(), bytes, fileName, charset.name);
    return storage;
}

// The catalogue as UTF-8 text: a view of the file's own bytes when they are
// UTF-8 already, else of the converted text kept in `storage`. Sets `charset`
// to the one the header names.
std::string_view decodeCatalogue(std::string_view bytes, const std::string& fileName, std::string& storage,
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

// ---------------------------------------------------------------------------
// Strings and escapes

bool isOctalDigit(char c)
{
    return c >= '0' && c <= '7';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

struct NamedEscape {
    char letter;
    char byte;
};
constexpr NamedEscape kNamedEscapes[] = {
    {'t', '\t'}, {'r', '\r'}, {'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'v', '\v'}, {'"', '"'}, {'\\', '\\'},
};

void appendByte(std::string& out, unsigned value)
{
    // The game's strings end at a NUL byte, so an escaped NUL cannot be kept.
    if ((value & 0xFF) != 0)
        out.push_back(static_cast<char>(value & 0xFF));
}

void appendLineBreak(std::string& out)
{
    // "\r\n" is one line break, not a CR followed by another CR LF.
    if (out.empty() || out.back() != '\r')
        out.push_back('\r');
    out.push_back('\n');
}

// Resolves the escape whose backslash is at text[at]; returns the index just
// past it. The caller made sure a character follows the backslash.
size_t resolveEscape(std::string_view text, size_t at, std::string& out)
{
    const char letter = text[at + 1];
    size_t next = at + 2;
    if (letter == 'n') {
        appendLineBreak(out);
        return next;
    }
    for (const NamedEscape& escape : kNamedEscapes) {
        if (escape.letter == letter) {
            out.push_back(escape.byte);
            return next;
        }
    }
    if (isOctalDigit(letter)) {
        unsigned value = static_cast<unsigned>(letter - '0');
        for (int digits = 1; digits < 3 && next < text.size() && isOctalDigit(text[next]); ++digits, ++next)
            value = value * 8 + static_cast<unsigned>(text[next] - '0');
        appendByte(out, value);
        return next;
    }
    if (letter == 'x' && next < text.size() && hexValue(text[next]) >= 0) {
        // gettext reads every hex digit that follows and keeps the low byte.
        unsigned value = 0;
        for (; next < text.size() && hexValue(text[next]) >= 0; ++next)
            value = (value << 4 | static_cast<unsigned>(hexValue(text[next]))) & 0xFF;
        appendByte(out, value);
        return next;
    }
    out.push_back(letter);
    return next;
}

// ---------------------------------------------------------------------------
// Entries

class CatalogueParser {
public:
    CatalogueParser(const std::string& fileName, const PoEntryVisitor& visit) : fileName_(fileName), visit_(visit) {}

    void parseLine(std::string_view line, long lineNumber);
    void finish();

private:
    enum class Field { None, Context, Id, IdPlural, Str };

    [[noreturn]] void fail(long lineNumber, const std::string& reason) const;
    void parseComment(std::string_view line, long lineNumber);
    void parseKeyword(std::string_view line, long lineNumber, bool obsolete);
    std::string& openField(std::string_view keyword, long lineNumber);
    std::string& openPluralTranslation(std::string_view keyword, long lineNumber);
    void parseStrings(std::string_view rest, long lineNumber);
    size_t parseOneString(std::string_view rest, size_t open, long lineNumber);
    void closeField();
    void startLine(long lineNumber);
    void finishEntry();

    const std::string& fileName_;
    const PoEntryVisitor& visit_;
    bool hasHeader_ = false;
    PoMessage entry_;
    bool entryStarted_ = false;
    bool entryObsolete_ = false;
    bool seenId_ = false;
    bool seenStr_ = false;
    Field field_ = Field::None;
    std::string* fieldTarget_ = nullptr;
    bool fieldHasString_ = false;
    long fieldLine_ = 0;
    long idLine_ = 0;
    std::string fieldKeyword_;
};

void CatalogueParser::fail(long lineNumber, const std::string& reason) const
{
    throw FormatError("Invalid catalogue \"" + fileName_ + "\", line " + std::to_string(lineNumber) + ": " + reason);
}

void CatalogueParser::parseLine(std::string_view line, long lineNumber)
{
    line = TrimBlanks(line);
    if (line.empty())
        return;
    bool obsolete = false;
    if (line.starts_with("#~")) {
        line = afterPrefix(line, "#~");
        // "#~|" is the previous msgid of an obsolete entry.
        if (line.starts_with('|'))
            return;
        line = TrimBlanks(line);
        if (line.empty())
            return;
        obsolete = true;
    }
    if (line.front() == '#') {
        parseComment(line, lineNumber);
    } else if (line.front() == '"') {
        if (field_ == Field::None)
            fail(lineNumber, "a string without msgid, msgstr or msgctxt before it");
        parseStrings(line, lineNumber);
    } else {
        parseKeyword(line, lineNumber, obsolete);
    }
}

void CatalogueParser::startLine(long lineNumber)
{
    if (!entryStarted_) {
        entry_.line = lineNumber;
        entryStarted_ = true;
    }
}

void CatalogueParser::parseComment(std::string_view line, long lineNumber)
{
    closeField();
    // A comment after a msgstr opens the next entry.
    if (seenStr_)
        finishEntry();
    startLine(lineNumber);
    if (line.starts_with("#:")) {
        entry_.referenceLines.emplace_back(afterPrefix(line, "#:"));
    } else if (line.starts_with("#,")) {
        std::string_view flags = afterPrefix(line, "#,");
        while (!flags.empty()) {
            const size_t comma = std::min(flags.find(','), flags.size());
            if (std::string_view flag = TrimBlanks(flags.substr(0, comma)); !flag.empty())
                entry_.flags.emplace_back(flag);
            flags.remove_prefix(std::min(comma + 1, flags.size()));
        }
    }
    // Translator comments, extracted comments and "#|" previous strings
    // carry nothing a reader of translations needs.
}

void CatalogueParser::parseKeyword(std::string_view line, long lineNumber, bool obsolete)
{
    const size_t end = std::min(line.find_first_of(" \t\""), line.size());
    const std::string_view keyword = line.substr(0, end);
    closeField();
    if (keyword == "msgctxt" || keyword == "msgid") {
        if (seenStr_)
            finishEntry();
    }
    startLine(lineNumber);
    entryObsolete_ = entryObsolete_ || obsolete;
    fieldTarget_ = &openField(keyword, lineNumber);
    fieldKeyword_ = keyword;
    fieldLine_ = lineNumber;
    fieldHasString_ = false;
    parseStrings(line.substr(end), lineNumber);
}

std::string& CatalogueParser::openField(std::string_view keyword, long lineNumber)
{
    if (keyword == "msgctxt") {
        if (seenId_)
            fail(lineNumber, "msgctxt after msgid");
        if (entry_.hasContext)
            fail(lineNumber, "a second msgctxt");
        entry_.hasContext = true;
        field_ = Field::Context;
        return entry_.context;
    }
    if (keyword == "msgid") {
        if (seenId_)
            fail(lineNumber, "msgid without msgstr before it");
        seenId_ = true;
        idLine_ = lineNumber;
        field_ = Field::Id;
        return entry_.id;
    }
    if (keyword == "msgid_plural") {
        if (!seenId_ || seenStr_ || entry_.hasPlural)
            fail(lineNumber, "msgid_plural out of place");
        entry_.hasPlural = true;
        field_ = Field::IdPlural;
        return entry_.idPlural;
    }
    if (keyword == "msgstr") {
        if (!seenId_)
            fail(lineNumber, "msgstr without msgid");
        if (seenStr_)
            fail(lineNumber, "a second msgstr");
        if (entry_.hasPlural)
            fail(lineNumber, "msgstr in an entry with msgid_plural (msgstr[0] expected)");
        seenStr_ = true;
        field_ = Field::Str;
        return entry_.strs.emplace_back();
    }
    if (keyword.starts_with("msgstr["))
        return openPluralTranslation(keyword, lineNumber);
    std::string reason = "unexpected text \"" + shownFileText(keyword.substr(0, 24)) + "\"";
    if (keyword.find('\0') != std::string_view::npos)
        reason += " (NUL bytes: UTF-16 without a byte-order mark? Save the catalogue as UTF-8)";
    fail(lineNumber, reason);
}

std::string& CatalogueParser::openPluralTranslation(std::string_view keyword, long lineNumber)
{
    if (!seenId_)
        fail(lineNumber, "msgstr without msgid");
    if (!entry_.hasPlural)
        fail(lineNumber, "msgstr[N] in an entry without msgid_plural");
    const std::string expected = "msgstr[" + std::to_string(entry_.strs.size()) + "]";
    if (keyword != expected)
        fail(lineNumber, expected + " expected");
    seenStr_ = true;
    field_ = Field::Str;
    return entry_.strs.emplace_back();
}

void CatalogueParser::parseStrings(std::string_view rest, long lineNumber)
{
    size_t at = 0;
    for (;;) {
        at = rest.find_first_not_of(kBlanks, at);
        if (at == std::string_view::npos)
            return;
        if (rest[at] != '"')
            fail(lineNumber, "unexpected text after a string");
        at = parseOneString(rest, at, lineNumber);
        fieldHasString_ = true;
    }
}

// Appends the string whose opening quote is at rest[open] to the open field;
// returns the index past its closing quote.
size_t CatalogueParser::parseOneString(std::string_view rest, size_t open, long lineNumber)
{
    std::string& out = *fieldTarget_;
    size_t at = open + 1;
    for (;;) {
        // A plain loop: find_first_of calls memchr once per character.
        size_t special = at;
        while (special < rest.size() && rest[special] != '"' && rest[special] != '\\')
            ++special;
        if (special == rest.size())
            fail(lineNumber, "string without a closing quote");
        out.append(rest.substr(at, special - at));
        if (rest[special] == '"')
            return special + 1;
        if (special + 1 >= rest.size())
            fail(lineNumber, "string without a closing quote");
        at = resolveEscape(rest, special, out);
    }
}

void CatalogueParser::closeField()
{
    if (field_ != Field::None && !fieldHasString_)
        fail(fieldLine_, fieldKeyword_ + " without a string");
    field_ = Field::None;
    fieldTarget_ = nullptr;
}

void CatalogueParser::finishEntry()
{
    if (seenId_ && !seenStr_)
        fail(idLine_, "msgid without msgstr");
    if (!seenId_ && entry_.hasContext)
        fail(entry_.line, "msgctxt without msgid");
    if (seenId_) {
        // gettext's header: msgid "" without msgctxt. An entry with references
        // is a string of the table (a template's empty text), never the
        // header, whatever a tool wrote into its msgstr.
        const bool isHeader = !entryObsolete_ && !entry_.hasContext && entry_.id.empty() &&
                              entry_.referenceLines.empty() && !hasHeader_;
        hasHeader_ = hasHeader_ || isHeader;
        const PoEntryKind kind = entryObsolete_ ? PoEntryKind::Obsolete
                                 : isHeader     ? PoEntryKind::Header
                                                : PoEntryKind::Message;
        visit_(kind, std::move(entry_));
    }
    // Comments after the last entry belong to nothing.
    entry_ = PoMessage{};
    entryStarted_ = entryObsolete_ = seenId_ = seenStr_ = false;
}

void CatalogueParser::finish()
{
    closeField();
    finishEntry();
}

}  // namespace

std::string ParsePoEntries(std::string_view bytes, const std::string& fileNameForErrors, const PoEntryVisitor& visit)
{
    std::string storage;
    std::string charset;
    const std::string_view text = decodeCatalogue(bytes, fileNameForErrors, storage, charset);
    CatalogueParser parser(fileNameForErrors, visit);
    LineReader lines(text);
    std::string_view line;
    long lineNumber = 0;
    while (lines.next(line))
        parser.parseLine(line, ++lineNumber);
    parser.finish();
    return charset;
}

PoCatalogue ParsePoCatalogue(std::string_view bytes, const std::string& fileNameForErrors)
{
    PoCatalogue catalogue;
    catalogue.charset = ParsePoEntries(bytes, fileNameForErrors, [&catalogue](PoEntryKind kind, PoMessage&& message) {
        switch (kind) {
        case PoEntryKind::Header:
            catalogue.header = std::move(message);
            catalogue.hasHeader = true;
            break;
        case PoEntryKind::Message:
            catalogue.messages.push_back(std::move(message));
            break;
        case PoEntryKind::Obsolete:
            catalogue.obsoleteMessages.push_back(std::move(message));
            break;
        }
    });
    return catalogue;
}

PoCatalogue ReadPoCatalogue(const std::string& path)
{
    return ParsePoCatalogue(ReadWholeFile(path), path);
}

}  // namespace ghs
