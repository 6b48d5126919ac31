#pragma once

#include "formats/read_report.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace ghs {

// One entry of a gettext catalogue, its strings with escapes resolved and in
// UTF-8. A line break written as \n reads as CR LF, the way the string table
// keeps line breaks.
struct PoMessage {
    std::string context;      // msgctxt
    bool hasContext = false;  // msgctxt present, even if empty
    std::string id;           // msgid
    std::string idPlural;     // msgid_plural
    bool hasPlural = false;
    // msgstr, or msgstr[0], msgstr[1], ... of a plural entry.
    std::vector<std::string> strs;
    // The text after "#:" of each reference comment line, as written, and
    // the 1-based line of each.
    std::vector<std::string> referenceLines;
    std::vector<int64_t> referenceLineNumbers;
    // The flags of "#," lines ("fuzzy", "c-format", ...), trimmed.
    std::vector<std::string> flags;
    // 1-based line of the entry's first line (its first comment or keyword).
    int64_t line = 0;

    // msgstr, or msgstr[0] of a plural entry.
    const std::string& translation() const;
    bool hasFlag(std::string_view flag) const;
};

// A whole catalogue. Entries marked obsolete ("#~") are kept apart so that
// nothing takes them for live translations; translator and extracted
// comments ("# ", "#.") and previous strings ("#|") are read and dropped.
struct PoCatalogue {
    // The header: the first live entry with an empty msgid, no msgctxt and
    // no reference comment.
    bool hasHeader = false;
    PoMessage header;
    // The character set the header's Content-Type names, as written; empty
    // when it names none. The strings are UTF-8 whatever it says.
    std::string charset;
    // The live entries in file order, the header not among them.
    std::vector<PoMessage> messages;
    std::vector<PoMessage> obsoleteMessages;
};

// Reads a catalogue from its file bytes.
//
// Encoding: a UTF-8 byte-order mark is dropped, and a UTF-16 one makes the
// rest UTF-16. Otherwise the charset named in the header (the file's first
// entry) is the encoding of the whole file, which is decoded to UTF-8 before
// any escape is resolved, since in Shift_JIS or GBK a trail byte can be a
// backslash. Names of Windows code pages (CodePageForCharsetName: "CP949",
// "UHC", "Shift_JIS", "ISO-8859-2" ...) read with this program's tables;
// other names ICU knows read with ICU; a name neither reads is a
// FormatError naming the charset and its line. A file whose header names
// no charset, or the "CHARSET" placeholder of a template, is taken as
// UTF-8, as gettext's tools do (with a warning there); bytes that are not
// valid in the named charset read as a replacement character.
//
// Escapes are those gettext reads: \n (read as CR LF; \r\n also gives one
// CR LF), \t \r \a \b \f \v \" \\, octal \ooo (one to three digits) and
// hex \xH... (any number of digits; the low byte counts, as in gettext).
// Numeric escapes give raw bytes; an escaped NUL is dropped, since no
// string of the game can hold one. A backslash before any other character
// is dropped and the character kept.
//
// Tolerated: lines ending in CR LF, LF or CR; blank lines anywhere or
// nowhere; leading and trailing blanks; a keyword whose string starts on
// the next line; several strings on one line; duplicate entries (each keeps
// its own msgstr). Anything else that gettext refuses is a FormatError
// naming the file, the line and the reason: an unknown keyword or stray
// text, an unterminated string, a continuation string without a keyword, a
// keyword without a string, an entry without msgid or msgstr, msgstr[N]
// out of order or in an entry without msgid_plural. Text of the file that a
// message quotes shows control bytes as \xNN.
PoCatalogue ParsePoCatalogue(std::string_view bytes, const std::string& fileNameForErrors);

// What an entry of a catalogue is to its reader.
enum class PoEntryKind {
    Header,    // the first live entry with an empty msgid, no msgctxt and no reference
    Message,   // a live entry
    Obsolete,  // an entry written with "#~"
};
using PoEntryVisitor = std::function<void(PoEntryKind kind, PoMessage&& message)>;

// ParsePoCatalogue one entry at a time, for readers that keep only part of
// each entry: calls `visit` for every entry in file order and returns the
// charset the header names. Same decoding, syntax and errors. With a
// `report`, a catalogue whose text is not UTF-8 after decoding (one that
// says UTF-8, or names no charset, but holds other bytes) gets a warning
// naming its first such line: those bytes are kept as they are.
std::string ParsePoEntries(std::string_view bytes, const std::string& fileNameForErrors, const PoEntryVisitor& visit,
                           ReadReport* report = nullptr);

// ReadWholeFile followed by ParsePoCatalogue.
PoCatalogue ReadPoCatalogue(const std::string& path);

}  // namespace ghs
