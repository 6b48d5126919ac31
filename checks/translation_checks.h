#pragma once

#include "base/message.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ghs {

class ShownText;

// The checks of a translation against its source, as one list: each has a
// short stable name (what the converter prints and --checks selects), a
// severity, and one function. The editor's marks, its problems panel and
// the converter's report all read this list, so a new check is one entry.

enum class CheckKind : uint8_t {
    Unwritable,     // the code page cannot write a character as the game should show it
    Placeholders,   // printf or brace placeholders missing, added or reordered
    LineBreaks,     // another number of line breaks than the source
    Whitespace,     // leading or trailing blanks differ from the source
    Inconsistent,   // the same source text translated differently elsewhere
    Untranslated,   // empty, or the same as the source
    SourceChanged,  // the source text differs from the previous source's
};
inline constexpr int kCheckKindCount = 7;

// An error makes the game show wrong text or fail; a warning asks for a look.
enum class Severity : uint8_t { Warning, Error };

// One string as the checks see it, paired with its source and previous
// source by string number; a table that does not reach the string gives an
// empty text.
struct RowToCheck {
    int stringNumber = 0;
    std::string_view text;
    std::string_view source;
    std::string_view previousSource;
    bool haveSource = false;
    bool havePrevious = false;
    bool beyondPrevious = false;  // the previous source does not reach this string
    // Which characters the checks look for each text holds (TextMarksOf),
    // when whoever built the row scanned for them; kMarksUnknown otherwise.
    uint8_t textMarks = kMarksUnknown;
    uint8_t sourceMarks = kMarksUnknown;
    // ShownText::isFaithful of the text, when whoever built the row knows
    // it already (a run does for a text read from a file under its code
    // page, StringTable::knownFaithfulUnder); kFaithfulUnknown otherwise.
    int8_t textFaithful = kFaithfulUnknown;
    // Whether the text is what the code page reads from bytes it writes
    // back as they were (the same mark: a reader decoded it under this code
    // page), which ShownText::sameAsPlain compares with a plain source.
    bool textReadBack = false;

    static constexpr uint8_t kMarksUnknown = 0xFF;
    static constexpr int8_t kFaithfulUnknown = -1;
};

// What a text holds of the characters checks start from, one scan of it:
// a bit for "%" or "{" (a placeholder may begin), one for CR or LF, and one
// for a text of plain ASCII (IsPlainAscii), which ShownText judges quickly.
inline constexpr uint8_t kMayHoldPlaceholder = 1;
inline constexpr uint8_t kHoldsLineBreak = 2;
inline constexpr uint8_t kPlainAscii = 4;
uint8_t TextMarksOf(std::string_view text);

// Whether `row` has the problem; when `message` is given, also what it is
// ("\"%d\" missing"). Checks that look across rows (inconsistent) have none.
using RowCheck = bool (*)(const ShownText& shown, const RowToCheck& row, Message* message);

struct TranslationCheck {
    CheckKind kind;
    const char* name;
    Severity severity;
    RowCheck check;
    const char* summary;  // the converter's summary line: "3 placeholders problems"
};

std::span<const TranslationCheck> TranslationChecks();
const TranslationCheck& CheckOfKind(CheckKind kind);
std::optional<CheckKind> CheckKindNamed(std::string_view name);

// A set of checks, one bit per CheckKind.
using CheckSet = uint8_t;
inline constexpr CheckSet kAllChecks = (1u << kCheckKindCount) - 1;
inline constexpr CheckSet BitOf(CheckKind kind)
{
    return static_cast<CheckSet>(1u << static_cast<int>(kind));
}

// "placeholders,line-breaks" as a set; nothing when a name is unknown
// (`unknown` gets it).
std::optional<CheckSet> ParseCheckNames(std::string_view names, std::string* unknown = nullptr);
// Every check's name, separated by ", ".
std::string CheckNames();

// The problems of the selected checks that `row` has, as a run over a
// whole table asks them: the checks' own functions without their messages,
// called directly in one pass, with whether the row is untranslated
// (IsUntranslatedRow) asked once by the caller. Inconsistent, which looks
// across rows, is not among them.
CheckSet RowProblems(const ShownText& shown, const RowToCheck& row, CheckSet selected, bool untranslated);

// Whether the row needs a translation and has none: its text is empty or
// the same as its source (ShownText::same). A row whose source is empty
// needs none. A string the game added since the previous source is judged
// alike: once translated, it is translated.
bool IsUntranslatedRow(const ShownText& shown, const RowToCheck& row);

// Whether the code page cannot write the row's text as the game should
// show it (ShownText::isFaithful): the unwritable check's verdict, and the
// save guard's.
bool IsUnwritableRow(const ShownText& shown, const RowToCheck& row);

// Whether the source text of the row differs from the previous source's of
// the same number. The sources are of one language, read alike: their
// bytes tell.
bool SourceChangedRow(const RowToCheck& row);

}  // namespace ghs
