/*
 * Judges one row of a string table at a time: whether the code page can write its translation, and
 * how that translation stands against its source and the source before. A row's marks, found in
 * one pass over a text's bytes or handed in by the caller, let the placeholder and line break
 * checks pass most rows without a closer look. The check functions take a message that may be
 * null: with one they say what is wrong, without one they only answer. A run over many rows goes
 * through RowProblems, which calls them directly and gathers bits, while kChecks offers the same
 * functions with their names and severities. The inconsistent check has a null function there,
 * since it compares strings with each other and no single row can answer it.
 */
#include "checks/translation_checks.h"

#include "checks/placeholders.h"
#include "encoding/faithful_text.h"
#include "encoding/shown_text.h"
#include "checks/unwritable_strings.h"

#include <algorithm>
#include <array>
#include <cstring>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace ghs {
namespace {

// Marks handed in are taken as they are, so they must belong to this very text; a text is scanned
// only when its marks are unknown.
uint8_t marksOf(std::string_view text, uint8_t known)
{
    return known == RowToCheck::kMarksUnknown ? TextMarksOf(text) : known;
}

// Placeholders, line breaks and blanks are compared only where a source
// asks for a translation and the row has one.
bool hasTranslationToCompare(const RowToCheck& row)
{
    // An empty translation is left to the untranslated check. Callers also rely on both texts
    // holding at least one byte once this is true.
    return row.haveSource && !row.source.empty() && !row.text.empty();
}

// What the game shows in place of a character it cannot write.
Message shownInstead(const LostCharacter& lost)
{
    const Message character = ShownCharacterName(lost.character);
    // A character that comes back as itself has no substitute to tell of, so its name alone is
    // said.
    if (lost.comesBack == lost.character)
        return character;
    if (lost.comesBack.empty())
        return Message(GHS_TRANSLATE_NOOP("Core", "%1 (the game shows nothing)"), {character});
    return Message(GHS_TRANSLATE_NOOP("Core", "%1 (the game shows \"%2\")"), {character, lost.comesBack});
}

// Each check below is a quick test that settles most rows, kept small so
// that a run over a table takes it inline (RowProblems), and the rest of
// the check out of line.

[[gnu::noinline]] void sayUnwritable(const ShownText& shown, const RowToCheck& row, Message* message)
{
    std::vector<Message> characters;
    for (const LostCharacter& lost : ExplainLostCharacters(shown.faithfulCheck(), row.text))
        characters.push_back(shownInstead(lost));
    //: %1 a code page, %2 the characters it cannot write.
    *message = Message(GHS_TRANSLATE_NOOP("Core", "code page %1 cannot write %2"),
                       {CodePageName(shown.codePage()), Message::List(std::move(characters))});
}

// The lost characters are worked out only when a message is wanted, so a run that just counts
// problems does not pay for them.
bool checkUnwritable(const ShownText& shown, const RowToCheck& row, Message* message)
{
    if (!IsUnwritableRow(shown, row))
        return false;
    if (message)
        sayUnwritable(shown, row, message);
    return true;
}

// Reached only when one of the two texts may hold a placeholder.
[[gnu::noinline]] bool placeholdersDiffer(const RowToCheck& row, Message* message)
{
    // The verdict alone needs no copies of the placeholders that differ, which ComparePlaceholders
    // would make.
    if (!message)
        return !SamePlaceholders(row.source, row.text);
    const PlaceholderDifference difference = ComparePlaceholders(row.source, row.text);
    if (difference.empty())
        return false;
    if (message) {
        std::vector<Message> said;
        if (!difference.missing.empty())
            said.push_back(Message(GHS_TRANSLATE_NOOP("Core", "%1 missing"), {QuotedList(difference.missing)}));
        if (!difference.extra.empty())
            said.push_back(Message(GHS_TRANSLATE_NOOP("Core", "%1 not in the source"), {QuotedList(difference.extra)}));
        // Assigned, not appended: a reordering is said alone, in place of whatever the lists above
        // gathered.
        if (difference.reordered)
            said = {Message(GHS_TRANSLATE_NOOP("Core", "\"%1\" takes its arguments in order; the translation "
                                                       "reorders them"),
                            {std::string(row.source)})};
        *message = Message::List(std::move(said));
    }
    return true;
}

bool checkPlaceholders(const ShownText&, const RowToCheck& row, Message* message)
{
    // The marks of both texts are ORed, since a placeholder in just one of them is already a
    // difference: "Load" translated as "Load %d" must reach the comparison. The marks come first
    // because they cost less than finding the placeholders.
    return hasTranslationToCompare(row) &&
           ((marksOf(row.text, row.textMarks) | marksOf(row.source, row.sourceMarks)) & kMayHoldPlaceholder) &&
           placeholdersDiffer(row, message);
}

// CR LF, a lone LF and a lone CR are one line break each.
int lineBreaks(std::string_view text)
{
    int breaks = 0;
    for (const char* p = text.data(), *end = p + text.size(); p < end; ++p) {
        // A CR before an LF is passed over and the pair counts at its LF, so "a\r\nb\rc" has two
        // breaks. A CR that ends the text counts too, and the test for the end comes before p[1]
        // so that nothing past the view is read.
        if (*p == '\n')
            ++breaks;
        else if (*p == '\r' && (p + 1 == end || p[1] != '\n'))
            ++breaks;
    }
    return breaks;
}

// Only the counts are compared: a break moved to another place in the sentence is no difference,
// nor is an LF where the source has CR LF.
[[gnu::noinline]] bool lineBreaksDiffer(const RowToCheck& row, Message* message)
{
    const int inSource = lineBreaks(row.source), inText = lineBreaks(row.text);
    if (inSource == inText)
        return false;
    if (message)
        *message = Message(GHS_TRANSLATE_NOOP("Core", "%1 line breaks, the source has %2"),
                           {std::to_string(inText), std::to_string(inSource)});
    return true;
}

bool checkLineBreaks(const ShownText&, const RowToCheck& row, Message* message)
{
    return hasTranslationToCompare(row) &&
           ((marksOf(row.text, row.textMarks) | marksOf(row.source, row.sourceMarks)) & kHoldsLineBreak) &&
           lineBreaksDiffer(row, message);
}

// Only spaces and tabs are blanks here; a line break ends a run of them.
bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The result is a view into `text`. A text of nothing but blanks is returned whole, here and by
// trailingBlanks.
std::string_view leadingBlanks(std::string_view text)
{
    size_t n = 0;
    while (n < text.size() && isBlank(text[n]))
        ++n;
    return text.substr(0, n);
}

std::string_view trailingBlanks(std::string_view text)
{
    size_t n = 0;
    // The size test comes first: once n reaches the size, the index below it would wrap around.
    // For "ab \t" n stops at 2 and the last two bytes are returned.
    while (n < text.size() && isBlank(text[text.size() - 1 - n]))
        ++n;
    return text.substr(text.size() - n);
}

// Expects a run from leadingBlanks or trailingBlanks: whatever is not a tab is counted as a space.
Message describeBlanks(std::string_view blanks)
{
    if (blanks.empty())
        return Message(GHS_TRANSLATE_NOOP("Core", "none"));
    const size_t tabs = static_cast<size_t>(std::count(blanks.begin(), blanks.end(), '\t'));
    const size_t spaces = blanks.size() - tabs;
    const Message spacesSaid(spaces == 1 ? GHS_TRANSLATE_NOOP("Core", "1 space") : GHS_TRANSLATE_NOOP("Core", "%1 spaces"),
                             {std::to_string(spaces)});
    const Message tabsSaid(tabs == 1 ? GHS_TRANSLATE_NOOP("Core", "1 tab") : GHS_TRANSLATE_NOOP("Core", "%1 tabs"),
                           {std::to_string(tabs)});
    if (spaces && tabs)
        return Message(GHS_TRANSLATE_NOOP("Core", "%1 and %2"), {spacesSaid, tabsSaid});
    return spaces ? spacesSaid : tabsSaid;
}

// The runs are compared byte for byte, so a tab in place of a space differs though both are one
// blank long. A source " Go" translated as "Go " differs at both ends, and the message then names
// both.
[[gnu::noinline]] bool blanksDiffer(const RowToCheck& row, Message* message)
{
    const bool leading = leadingBlanks(row.text) != leadingBlanks(row.source);
    const bool trailing = trailingBlanks(row.text) != trailingBlanks(row.source);
    if (!leading && !trailing)
        return false;
    if (message) {
        const Message leadingSaid(GHS_TRANSLATE_NOOP("Core", "leading blanks: %1, the source has %2"),
                                  {describeBlanks(leadingBlanks(row.text)), describeBlanks(leadingBlanks(row.source))});
        const Message trailingSaid(
            GHS_TRANSLATE_NOOP("Core", "trailing blanks: %1, the source has %2"),
            {describeBlanks(trailingBlanks(row.text)), describeBlanks(trailingBlanks(row.source))});
        if (leading && trailing)
            *message = Message(GHS_TRANSLATE_NOOP("Core", "%1; %2"), {leadingSaid, trailingSaid});
        else
            *message = leading ? leadingSaid : trailingSaid;
    }
    return true;
}

// hasTranslationToCompare has to come first, because front() and back() are undefined on an empty
// text.
bool checkWhitespace(const ShownText&, const RowToCheck& row, Message* message)
{
    // Most texts neither begin nor end with a blank: four bytes tell.
    return hasTranslationToCompare(row) &&
           (isBlank(row.text.front()) || isBlank(row.source.front()) || isBlank(row.text.back()) ||
            isBlank(row.source.back())) &&
           blanksDiffer(row, message);
}

// IsUntranslatedRow says yes to an empty text or to one that matches the source, so the message
// needs only to tell these two apart.
bool checkUntranslated(const ShownText& shown, const RowToCheck& row, Message* message)
{
    if (!IsUntranslatedRow(shown, row))
        return false;
    if (message)
        *message = row.text.empty() ? Message(GHS_TRANSLATE_NOOP("Core", "empty"))
                                    : Message(GHS_TRANSLATE_NOOP("Core", "the same as the source"));
    return true;
}

[[gnu::noinline]] void saySourceChanged(const RowToCheck& row, Message* message)
{
    //: %1 the previous source's text, %2 the current one's.
    *message = Message(GHS_TRANSLATE_NOOP("Core", "was \"%1\", now \"%2\""),
                       {std::string(row.previousSource), std::string(row.source)});
}

bool checkSourceChanged(const ShownText&, const RowToCheck& row, Message* message)
{
    if (!SourceChangedRow(row))
        return false;
    if (message)
        saySourceChanged(row, message);
    return true;
}

// The list, in the order the converter's summary names them.
constexpr TranslationCheck kChecks[] = {
    {CheckKind::Unwritable, "unwritable", Severity::Error, checkUnwritable, "that the code page cannot write"},
    {CheckKind::Placeholders, "placeholders", Severity::Error, checkPlaceholders, "with placeholders not as in the source"},
    {CheckKind::LineBreaks, "line-breaks", Severity::Warning, checkLineBreaks, "with other line breaks than the source"},
    {CheckKind::Whitespace, "whitespace", Severity::Warning, checkWhitespace, "with other leading or trailing blanks"},
    {CheckKind::Inconsistent, "inconsistent", Severity::Warning, nullptr, "translated unlike the same source text elsewhere"},
    {CheckKind::Untranslated, "untranslated", Severity::Warning, checkUntranslated, "untranslated"},
    {CheckKind::SourceChanged, "source-changed", Severity::Warning, checkSourceChanged, "whose source changed"},
};
// This proves the number of entries, not their order. CheckOfKind takes a kind's value as its
// index, so a new check must stand in the list where its kind stands in CheckKind.
static_assert(std::size(kChecks) == kCheckKindCount);

}  // namespace

namespace {

// A bit per byte of `bytes` that is one of the characters checks start
// from, or that is not plain ASCII (NUL, or 80 to FF).
struct MarkBits {
    // Only zero or not zero counts in the end: blocks are ORed over one another, so a set bit does
    // not tell where in the text the byte was.
    unsigned placeholder = 0, lineBreak = 0, notPlainAscii = 0;
};

#ifdef __SSE2__
// `valid` has a bit for each of the sixteen bytes that belong to the text.
void addMarks(MarkBits& marks, __m128i bytes, unsigned valid = 0xFFFF)
{
    const auto is = [&](char c) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)); };
    // These two need no `valid` mask: the padding of a short text is zero bytes, which match none
    // of the four characters.
    marks.placeholder |= static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(is('%'), is('{'))));
    marks.lineBreak |= static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(is('\r'), is('\n'))));
    // The mask takes each byte's top bit, which 80 to FF have set already and which the comparison
    // sets for NUL. Padding would pass for NUL, so `valid` cuts it off.
    marks.notPlainAscii |= static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(bytes, is('\0')))) & valid;
}
#endif

MarkBits marksOfBytes(std::string_view text)
{
    MarkBits marks;
    size_t at = 0;
#ifdef __SSE2__
    // Sixteen bytes at a time, the last block overlapping the one before
    // it: texts are short, so a byte loop would spend most of its time in
    // its tail. Marks are ORed, so a byte seen twice does no harm.
    constexpr size_t kBlock = 16;
    const size_t size = text.size();
    if (size >= kBlock) {
        for (; at + kBlock <= size; at += kBlock)
            addMarks(marks, _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + at)));
        // With 20 bytes the loop takes 0 to 15 and this load takes 4 to 19. Starting at the end
        // less one block keeps the load inside the text.
        if (at < size)
            addMarks(marks, _mm_loadu_si128(reinterpret_cast<const __m128i*>(text.data() + size - kBlock)));
        return marks;
    }
    // A shorter text as two overlapping loads of its first and last bytes
    // (copying it into a padded block would stall the load on the copy).
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    // `word` is passed only for its type, which sets how many bytes are read; memcpy allows any
    // alignment.
    const auto loadAt = [&](size_t from, auto word) {
        std::memcpy(&word, bytes + from, sizeof word);
        return word;
    };
    // From 8 to 15 bytes, the two halves together hold only bytes of the text, so no mask is
    // needed: 11 bytes load as 0 to 7 and 3 to 10.
    if (size >= 8) {
        addMarks(marks, _mm_set_epi64x(static_cast<long long>(loadAt(size - 8, uint64_t{})),
                                       static_cast<long long>(loadAt(0, uint64_t{}))));
    } else if (size >= 4) {
        // From 4 to 7 bytes, only the low eight lanes are filled from the text, hence the mask
        // 0xFF.
        addMarks(marks, _mm_set_epi32(0, 0, static_cast<int>(loadAt(size - 4, uint32_t{})),
                                      static_cast<int>(loadAt(0, uint32_t{}))), 0xFF);
    } else if (size > 0) {  // an empty view may hold no pointer at all
        // First, middle and last byte cover each short length: indexes 0, 0, 0 for one byte, 0, 1,
        // 1 for two and 0, 1, 2 for three.
        const int three = bytes[0] | bytes[size / 2] << 8 | bytes[size - 1] << 16;
        addMarks(marks, _mm_cvtsi32_si128(three), 0x7);
    }
    return marks;
#endif
    for (; at < text.size(); ++at) {
        const char c = text[at];
        marks.placeholder |= (c == '%') | (c == '{');
        marks.lineBreak |= (c == '\r') | (c == '\n');
        // One comparison for both ends of the range: NUL less one wraps to the largest unsigned
        // value and 80 gives 7F, so both are marked, while 01 to 7F give 0 to 7E and are not.
        marks.notPlainAscii |= static_cast<unsigned char>(c) - 1u >= 0x7Fu;
    }
    return marks;
}

}  // namespace

// Plain ASCII is the absence of a mark, so an empty text counts as plain ASCII and has neither of
// the other marks.
uint8_t TextMarksOf(std::string_view text)
{
    const MarkBits marks = marksOfBytes(text);
    return static_cast<uint8_t>((marks.placeholder ? kMayHoldPlaceholder : 0) | (marks.lineBreak ? kHoldsLineBreak : 0) |
                                (marks.notPlainAscii ? 0 : kPlainAscii));
}

// The order of the cases matters. A source known to be empty asks for no translation, so even an
// empty text is fine there; an empty text is otherwise untranslated, with or without a source; and
// a text without a source has nothing to be compared with.
bool IsUntranslatedRow(const ShownText& shown, const RowToCheck& row)
{
    if (row.haveSource && row.source.empty())
        return false;
    if (row.text.empty())
        return true;
    if (!row.haveSource)
        return false;
    const uint8_t sourceMarks = marksOf(row.source, row.sourceMarks);
    // This path needs only the source's marks, so the text's are not looked up or scanned for.
    if (row.textReadBack && (sourceMarks & kPlainAscii))
        return shown.sameAsPlain(row.text, row.source);
    // The marks are ANDed, so plain ASCII is passed on only when both texts are.
    return shown.same(row.text, row.source, marksOf(row.text, row.textMarks) & sourceMarks & kPlainAscii);
}

bool IsUnwritableRow(const ShownText& shown, const RowToCheck& row)
{
    // An answer already known spares the test of the text; any known value but 1 means unwritable.
    if (row.textFaithful != RowToCheck::kFaithfulUnknown)
        return row.textFaithful != 1;
    return !shown.isFaithful(row.text, marksOf(row.text, row.textMarks) & kPlainAscii);
}

// A source that has become empty is not reported, since nothing is left to translate, but one that
// was empty and now has text is.
bool SourceChangedRow(const RowToCheck& row)
{
    return row.haveSource && row.havePrevious && !row.beyondPrevious && !row.source.empty() &&
           row.source != row.previousSource;
}

// One bit for each selected check that finds its problem: the rows of a
// table are many, and calls through the list's pointers cost them more than
// the checks that find nothing.
CheckSet RowProblems(const ShownText& shown, const RowToCheck& row, CheckSet selected, bool untranslated)
{
    // Masks with the selection, which matters for `untranslated`: the caller has worked it out
    // already, and it must not set a bit that was not asked for.
    const auto found = [selected](CheckKind kind, bool has) {
        return has ? static_cast<CheckSet>(selected & BitOf(kind)) : CheckSet{0};
    };
    // Tested before each check is called, so that a check not selected costs nothing.
    const auto asks = [selected](CheckKind kind) { return (selected & BitOf(kind)) != 0; };
    // The inconsistent bit is never set here; whoever judges the groups of equal sources has to
    // add it.
    return found(CheckKind::Unwritable, asks(CheckKind::Unwritable) && checkUnwritable(shown, row, nullptr)) |
           found(CheckKind::Placeholders, asks(CheckKind::Placeholders) && checkPlaceholders(shown, row, nullptr)) |
           found(CheckKind::LineBreaks, asks(CheckKind::LineBreaks) && checkLineBreaks(shown, row, nullptr)) |
           found(CheckKind::Whitespace, asks(CheckKind::Whitespace) && checkWhitespace(shown, row, nullptr)) |
           found(CheckKind::Untranslated, untranslated) |
           found(CheckKind::SourceChanged, asks(CheckKind::SourceChanged) && checkSourceChanged(shown, row, nullptr));
}

std::span<const TranslationCheck> TranslationChecks()
{
    return kChecks;
}

const TranslationCheck& CheckOfKind(CheckKind kind)
{
    // The index is not checked: `kind` must be one of the listed kinds.
    return kChecks[static_cast<int>(kind)];
}

// The name must match exactly, in case and in hyphens.
std::optional<CheckKind> CheckKindNamed(std::string_view name)
{
    for (const TranslationCheck& check : kChecks)
        if (name == check.name)
            return check.kind;
    return std::nullopt;
}

// Reads names parted by commas: "line-breaks,whitespace" gives a set of two bits, and a name given
// twice does no harm. The first name not known ends the parse and is put in `unknown`, if there is
// one. Blanks are not trimmed, and an empty list or a trailing comma gives an empty name, which no
// check has, so it fails as well.
std::optional<CheckSet> ParseCheckNames(std::string_view names, std::string* unknown)
{
    CheckSet set = 0;
    while (true) {
        const size_t comma = names.find(',');
        // Without a comma the length is npos, and substr takes all that is left: the last name.
        const std::string_view name = names.substr(0, comma);
        const std::optional<CheckKind> kind = CheckKindNamed(name);
        if (!kind) {
            if (unknown)
                *unknown = name;
            return std::nullopt;
        }
        set |= BitOf(*kind);
        if (comma == std::string_view::npos)
            return set;
        names.remove_prefix(comma + 1);
    }
}

// Joined with a comma and a blank, for people to read; ParseCheckNames takes the names without the
// blank.
std::string CheckNames()
{
    std::string names;
    for (const TranslationCheck& check : kChecks)
        names += (names.empty() ? "" : ", ") + std::string(check.name);
    return names;
}

}  // namespace ghs
