/*
 * Reads a gettext PO catalogue and hands its entries to a visitor one by one. ParsePoEntries
 * decodes the bytes and feeds numbered lines to a CatalogueParser, which gathers comments,
 * keywords and strings into one current entry. An entry has no end mark, so it is finished when a
 * comment, msgctxt or msgid follows a msgstr, or by the closing call to finish(). Broken syntax
 * throws a FormatError naming file and line, by which time the visitor may already have received
 * earlier entries. ParsePoCatalogue is a visitor that sorts the entries into a PoCatalogue.
 */
#include "formats/po_catalogue.h"

#include "base/errors.h"
#include "base/text.h"
#include "formats/po_charset.h"
#include "formats/file_io.h"
#include "formats/line_reader.h"
#include "formats/utf8_check.h"

#include <cstdint>
#include <algorithm>
#include <climits>
#include <memory>

namespace ghs {

// The first form when there are plural ones. The static empty string gives the returned reference
// something lasting to point at when the entry has no msgstr.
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

// Cuts by length only; the caller has already checked that `text` starts with `prefix`.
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
        // Unsigned, because a negative char would pass the test below and UTF-8 letters would be
        // written as \xNN too.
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
// Strings and escapes

bool isOctalDigit(char c)
{
    return c >= '0' && c <= '7';
}

// The value of a hex digit, or -1 for any other character, which callers use to find the end of
// the digits.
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

// Escapes that stand for exactly one byte. \n is not among them because it becomes two, see
// appendLineBreak.
struct NamedEscape {
    char letter;
    char byte;
};
constexpr NamedEscape kNamedEscapes[] = {
    {'t', '\t'}, {'r', '\r'}, {'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'v', '\v'}, {'"', '"'}, {'\\', '\\'},
};

// Keeps the low eight bits of a numeric escape: octal \777 is 511 and gives 255, while \400 is
// 256, whose low byte is zero, and adds nothing.
void appendByte(std::string& out, unsigned value)
{
    // The game's strings end at a NUL byte, so an escaped NUL cannot be kept.
    if ((value & 0xFF) != 0)
        out.push_back(static_cast<char>(value & 0xFF));
}

// Gives the text CR LF breaks whichever way the catalogue spells them: both a\nb and a\r\nb become
// a, CR, LF, b. It looks at the end of the whole field so far, so a \r closing one quoted string
// also pairs with a \n opening the next.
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
    // At most three octal digits: \101 is 65, the letter A, and in \1234 the 4 is left as ordinary
    // text.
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
        // Masking at each step keeps the value from overflowing however many digits follow: \x141
        // goes 0x01, 0x14, 0x41.
        for (; next < text.size() && hexValue(text[next]) >= 0; ++next)
            value = (value << 4 | static_cast<unsigned>(hexValue(text[next]))) & 0xFF;
        appendByte(out, value);
        return next;
    }
    // An unknown escape loses its backslash and keeps its letter; \x without a hex digit after it
    // ends here as a plain x.
    out.push_back(letter);
    return next;
}

// ---------------------------------------------------------------------------
// Entries

class CatalogueParser {
public:
    // Keeps references to both arguments, so they must outlive the parser.
    CatalogueParser(const std::string& fileName, const PoEntryVisitor& visit) : fileName_(fileName), visit_(visit) {}

    // Expects the lines in file order, without their breaks; finish() must follow the last one, or
    // the last entry is not delivered.
    void parseLine(std::string_view line, int64_t lineNumber);
    void finish();

private:
    // The field that a bare quoted line would continue. None means no keyword is open and such a
    // line is an error.
    enum class Field { None, Context, Id, IdPlural, Str };

    [[noreturn]] void fail(int64_t lineNumber, const Message& reason) const;
    void parseComment(std::string_view line, int64_t lineNumber);
    void parseKeyword(std::string_view line, int64_t lineNumber, bool obsolete);
    std::string& openField(std::string_view keyword, int64_t lineNumber);
    std::string& openPluralTranslation(std::string_view keyword, int64_t lineNumber);
    void parseStrings(std::string_view rest, int64_t lineNumber);
    size_t parseOneString(std::string_view rest, size_t open, int64_t lineNumber);
    void closeField();
    void startLine(int64_t lineNumber);
    void finishEntry();

    const std::string& fileName_;
    const PoEntryVisitor& visit_;
    // Belongs to the whole catalogue, unlike the entry state below, and so is not reset in
    // finishEntry.
    bool hasHeader_ = false;
    // The entry being gathered. The four flags after it describe it and are reset together with
    // it.
    PoMessage entry_;
    bool entryStarted_ = false;
    bool entryObsolete_ = false;
    bool seenId_ = false;
    bool seenStr_ = false;
    Field field_ = Field::None;
    // Points into entry_, at the text that strings are appended to. A msgstr adds an element to
    // entry_.strs, which may move the older ones, so closeField drops the pointer before another
    // field is opened.
    std::string* fieldTarget_ = nullptr;
    // Tells a keyword with an empty string, which is valid, from a keyword with no string at all,
    // which closeField refuses.
    bool fieldHasString_ = false;
    // Where the open keyword stood, as its missing string is noticed only on a later line or at
    // the end.
    int64_t fieldLine_ = 0;
    int64_t idLine_ = 0;
    std::string fieldKeyword_;
};

void CatalogueParser::fail(int64_t lineNumber, const Message& reason) const
{
    //: %1 a file name, %2 a line number, %3 the reason.
    throw FormatError(Message(GHS_TRANSLATE_NOOP("Core", "Invalid catalogue \"%1\", line %2: %3"),
                              {fileName_, std::to_string(lineNumber), reason}));
}

void CatalogueParser::parseLine(std::string_view line, int64_t lineNumber)
{
    line = TrimBlanks(line);
    if (line.empty())
        return;
    bool obsolete = false;
    // The rest of an obsolete line is read like any other, so #~ msgid "a" passes through the same
    // checks as msgid "a".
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
        // A comment closes the field as well, so a string may not be continued after one.
        if (field_ == Field::None)
            fail(lineNumber, Message(GHS_TRANSLATE_NOOP("Core", "a string without msgid, msgstr or msgctxt before it")));
        parseStrings(line, lineNumber);
    } else {
        parseKeyword(line, lineNumber, obsolete);
    }
}

// Sets the entry's line once, to its first comment or keyword; later calls for the same entry
// change nothing.
void CatalogueParser::startLine(int64_t lineNumber)
{
    if (!entryStarted_) {
        entry_.line = lineNumber;
        entryStarted_ = true;
    }
}

void CatalogueParser::parseComment(std::string_view line, int64_t lineNumber)
{
    // Closed first, so a keyword still lacking its string is reported before the comment is taken
    // in.
    closeField();
    // A comment after a msgstr opens the next entry.
    if (seenStr_)
        finishEntry();
    startLine(lineNumber);
    if (line.starts_with("#:")) {
        // The text is kept unsplit, and the two vectors grow together so that equal indexes belong
        // to the same line.
        entry_.referenceLines.emplace_back(afterPrefix(line, "#:"));
        entry_.referenceLineNumbers.push_back(lineNumber);
    } else if (line.starts_with("#,")) {
        std::string_view flags = afterPrefix(line, "#,");
        while (!flags.empty()) {
            // Both bounds let the last flag end at the end of the text: in "fuzzy, c-format" the
            // first round takes 5 characters and drops 6, the second takes what is left and leaves
            // `flags` empty. Empty flags between commas are skipped.
            const size_t comma = std::min(flags.find(','), flags.size());
            if (std::string_view flag = TrimBlanks(flags.substr(0, comma)); !flag.empty())
                entry_.flags.emplace_back(flag);
            flags.remove_prefix(std::min(comma + 1, flags.size()));
        }
    }
    // Translator comments, extracted comments and "#|" previous strings
    // carry nothing a reader of translations needs.
}

void CatalogueParser::parseKeyword(std::string_view line, int64_t lineNumber, bool obsolete)
{
    // A quote ends the keyword too, so msgid"text" is read without a blank between them.
    const size_t end = std::min(line.find_first_of(" \t\""), line.size());
    const std::string_view keyword = line.substr(0, end);
    closeField();
    // Only these two can open a new entry. A msgid right after its msgctxt finds seenStr_ still
    // false and stays in the same entry.
    if (keyword == "msgctxt" || keyword == "msgid") {
        if (seenStr_)
            finishEntry();
    }
    // Comes after finishEntry, which clears both the started and the obsolete mark; set earlier,
    // they would be lost to the new entry.
    startLine(lineNumber);
    // One obsolete keyword line makes the whole entry obsolete, and later lines cannot undo it.
    entryObsolete_ = entryObsolete_ || obsolete;
    fieldTarget_ = &openField(keyword, lineNumber);
    fieldKeyword_ = keyword;
    fieldLine_ = lineNumber;
    fieldHasString_ = false;
    parseStrings(line.substr(end), lineNumber);
}

// Checks that the keyword may stand at this point, notes it in the entry state and returns the
// text its strings go to. The order it enforces is msgctxt, msgid, msgid_plural, then msgstr or
// the numbered forms. For an unknown keyword it throws.
std::string& CatalogueParser::openField(std::string_view keyword, int64_t lineNumber)
{
    if (keyword == "msgctxt") {
        if (seenId_)
            fail(lineNumber, Message(GHS_TRANSLATE_NOOP("Core", "msgctxt after msgid")));
        if (entry_.hasContext)
            fail(lineNumber, Message(GHS_TRANSLATE_NOOP("Core", "a second msgctxt")));
        entry_.hasContext = true;
        field_ = Field::Context;
        return entry_.context;
    }
    if (keyword == "msgid") {
        if (seenId_)
            fail(lineNumber, Message(GHS_TRANSLATE_NOOP("Core", "msgid without msgstr before it")));
        seenId_ = true;
        idLine_ = lineNumber;
        field_ = Field::Id;
        return entry_.id;
    }
    if (keyword == "msgid_plural") {
        if (!seenId_ || seenStr_ || entry_.hasPlural)
            fail(lineNumber, Message(GHS_TRANSLATE_NOOP("Core", "msgid_plural out of place")));
        entry_.hasPlural = true;
        field_ = Field::IdPlural;
        return entry_.idPlural;
    }
    if (keyword == "msgstr") {
        if (!seenId_)
            fail(lineNumber, Message(GHS_TRANSLATE_NOOP("Core", "msgstr without msgid")));
        if (seenStr_)
            fail(lineNumber, Message(GHS_TRANSLATE_NOOP("Core", "a second msgstr")));
        if (entry_.hasPlural)
            fail(lineNumber, Message(GHS_TRANSLATE_NOOP("Core", "msgstr in an entry with msgid_plural (msgstr[0] expected)")));
        seenStr_ = true;
        field_ = Field::Str;
        return entry_.strs.emplace_back();
    }
    if (keyword.starts_with("msgstr["))
        return openPluralTranslation(keyword, lineNumber);
    // Cut to 24 bytes so that a long line of foreign data does not fill the message.
    const std::string shown = shownFileText(keyword.substr(0, 24));
    if (keyword.find('\0') != std::string_view::npos)
        fail(lineNumber, Message(GHS_TRANSLATE_NOOP("Core", "unexpected text \"%1\" (NUL bytes: UTF-16 without a "
                                                            "byte-order mark? Save the catalogue as UTF-8)"),
                                 {shown}));
    fail(lineNumber, Message(GHS_TRANSLATE_NOOP("Core", "unexpected text \"%1\""), {shown}));
}

std::string& CatalogueParser::openPluralTranslation(std::string_view keyword, int64_t lineNumber)
{
    if (!seenId_)
        fail(lineNumber, Message(GHS_TRANSLATE_NOOP("Core", "msgstr without msgid")));
    if (!entry_.hasPlural)
        fail(lineNumber, Message(GHS_TRANSLATE_NOOP("Core", "msgstr[N] in an entry without msgid_plural")));
    // The forms must be numbered from 0 without gaps or repeats: with two already stored, only
    // msgstr[2] is accepted. Comparing the whole keyword also refuses spellings such as
    // msgstr[02].
    const std::string expected = "msgstr[" + std::to_string(entry_.strs.size()) + "]";
    if (keyword != expected)
        fail(lineNumber, Message(GHS_TRANSLATE_NOOP("Core", "%1 expected"), {expected}));
    seenStr_ = true;
    field_ = Field::Str;
    return entry_.strs.emplace_back();
}

// Reads any number of strings on one line, joined without a separator. None at all is accepted
// here, since a later line may still supply one; closeField has the final say.
void CatalogueParser::parseStrings(std::string_view rest, int64_t lineNumber)
{
    size_t at = 0;
    for (;;) {
        at = rest.find_first_not_of(kBlanks, at);
        if (at == std::string_view::npos)
            return;
        if (rest[at] != '"')
            fail(lineNumber, Message(GHS_TRANSLATE_NOOP("Core", "unexpected text after a string")));
        at = parseOneString(rest, at, lineNumber);
        fieldHasString_ = true;
    }
}

// Appends the string whose opening quote is at rest[open] to the open field;
// returns the index past its closing quote.
size_t CatalogueParser::parseOneString(std::string_view rest, size_t open, int64_t lineNumber)
{
    std::string& out = *fieldTarget_;
    size_t at = open + 1;
    for (;;) {
        // A plain loop: find_first_of calls memchr once per character.
        size_t special = at;
        while (special < rest.size() && rest[special] != '"' && rest[special] != '\\')
            ++special;
        if (special == rest.size())
            fail(lineNumber, Message(GHS_TRANSLATE_NOOP("Core", "string without a closing quote")));
        out.append(rest.substr(at, special - at));
        // Only an unescaped quote gets here, because resolveEscape has already stepped over the
        // one in \".
        if (rest[special] == '"')
            return special + 1;
        // A backslash as the last character has nothing to escape; this check is what
        // resolveEscape relies on when it reads the next character.
        if (special + 1 >= rest.size())
            fail(lineNumber, Message(GHS_TRANSLATE_NOOP("Core", "string without a closing quote")));
        at = resolveEscape(rest, special, out);
    }
}

// Ends the open field, if there is one, and may be called again without effect. Whatever starts
// something new calls it first.
void CatalogueParser::closeField()
{
    if (field_ != Field::None && !fieldHasString_)
        fail(fieldLine_, Message(GHS_TRANSLATE_NOOP("Core", "%1 without a string"), {fieldKeyword_}));
    field_ = Field::None;
    fieldTarget_ = nullptr;
}

void CatalogueParser::finishEntry()
{
    // Reported at the msgid's line, since the current line may already belong to the next entry.
    if (seenId_ && !seenStr_)
        fail(idLine_, Message(GHS_TRANSLATE_NOOP("Core", "msgid without msgstr")));
    if (!seenId_ && entry_.hasContext)
        fail(entry_.line, Message(GHS_TRANSLATE_NOOP("Core", "msgctxt without msgid")));
    if (seenId_) {
        // gettext's header: msgid "" without msgctxt. An entry with references
        // is a string of the table (a template's empty text), never the
        // header, whatever a tool wrote into its msgstr.
        const bool isHeader = !entryObsolete_ && !entry_.hasContext && entry_.id.empty() &&
                              entry_.referenceLines.empty() && !hasHeader_;
        // Only the first fitting entry is the header; a later empty msgid is delivered as an
        // ordinary message.
        hasHeader_ = hasHeader_ || isHeader;
        const PoEntryKind kind = entryObsolete_ ? PoEntryKind::Obsolete
                                 : isHeader     ? PoEntryKind::Header
                                                : PoEntryKind::Message;
        // The visitor may take the entry's contents; entry_ is replaced with a fresh one right
        // after, so nothing reads what was moved from.
        visit_(kind, std::move(entry_));
    }
    // Comments after the last entry belong to nothing.
    entry_ = PoMessage{};
    entryStarted_ = entryObsolete_ = seenId_ = seenStr_ = false;
}

// Delivers the last entry, which no following line has closed. Without any entry it does nothing.
void CatalogueParser::finish()
{
    closeField();
    finishEntry();
}

}  // namespace

// Returns the charset that DecodeCatalogue reports. The visitor runs during the parse, so a caller
// that wants all or nothing must discard what it has gathered when this throws.
std::string ParsePoEntries(std::string_view bytes, const std::string& fileNameForErrors, const PoEntryVisitor& visit,
                           ReadReport* report)
{
    std::string storage;
    std::string charset;
    const std::string_view text = DecodeCatalogue(bytes, fileNameForErrors, storage, charset);
    // The check is made only for a caller that passes a report, and a line of zero means there is
    // nothing to warn about. Parsing goes on after the warning.
    if (report) {
        if (const int64_t line = FirstLineNotUtf8(text))
            report->warn(fileNameForErrors, line,
                         Message(GHS_TRANSLATE_NOOP(
                             "Core", "not UTF-8, though the catalogue is read as UTF-8 (from here on such bytes are "
                                     "kept as they are, and no template or catalogue can be written with them); save "
                                     "the catalogue as UTF-8 or name its charset in the header")));
    }
    CatalogueParser parser(fileNameForErrors, visit);
    LineReader lines(text);
    std::string_view line;
    int64_t lineNumber = 0;
    // Empty lines are counted too, which keeps the numbers in messages equal to those in the
    // decoded text; the first line is 1.
    while (lines.next(line))
        parser.parseLine(line, ++lineNumber);
    parser.finish();
    return charset;
}

// Gathers into a local catalogue, so when the parse throws, the caller gets no half-filled one.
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
    // The path also serves as the file name in error messages.
    return ParsePoCatalogue(ReadWholeFile(path), path);
}

}  // namespace ghs
