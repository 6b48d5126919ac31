/*
 * Cuts a text into the words worth spell checking, and tells whether a translation merely repeats
 * its source. WordsToCheck first collects the byte ranges of placeholders and file names, then
 * walks the text with ICU's word breaker and drops the words that overlap one. SameWordsAsSource
 * makes the same walk over both texts without those exclusions and compares the words in order.
 * Offsets and lengths are bytes of the UTF-8 text, not characters.
 */
#include "spelling/spelling_words.h"

#include "encoding/shown_text.h"

#include <unicode/brkiter.h>
#include <unicode/utext.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace ghs {
namespace {

using ByteRange = std::pair<size_t, size_t>;  // [first, second)

bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

size_t skipDigits(std::string_view text, size_t at)
{
    while (at < text.size() && isAsciiDigit(text[at]))
        ++at;
    return at;
}

// The end of a printf ("%-5.2f", "%1$s", "%lld") or Qt ("%1") placeholder
// that starts at the '%' at `at`.
size_t printfPlaceholderEnd(std::string_view text, size_t at)
{
    // The first digits may be a width, a Qt number or an argument number; only a '$' after them
    // settles for the last, and the width is then read anew. In "%1$s" the end moves from 2 past
    // the '$' to 3, and the 's' makes it 4. In "%-5.2f" it goes 1, 2 after the flag, 3 after the
    // width, 5 after the precision and 6 after the 'f'.
    size_t end = skipDigits(text, at + 1);
    if (end > at + 1 && end < text.size() && text[end] == '$')
        end = skipDigits(text, end + 1);
    while (end < text.size() && std::string_view("-+#0").find(text[end]) != std::string_view::npos)
        ++end;
    end = skipDigits(text, end);
    if (end + 1 < text.size() && text[end] == '.')
        end = skipDigits(text, end + 1);
    while (end < text.size() && std::string_view("hlLqjzt").find(text[end]) != std::string_view::npos)
        ++end;
    if (end < text.size() && std::string_view("diouxXeEfFgGaAcspn@").find(text[end]) != std::string_view::npos)
        ++end;
    return end;
}

// The end of a "{0}" or "{name}" placeholder starting at the '{' at `at`,
// or `at` when the brace opens none.
size_t bracePlaceholderEnd(std::string_view text, size_t at)
{
    constexpr size_t kLongestName = 40;
    const size_t close = text.find('}', at + 1);
    // "{}" and a brace closed too far away are ordinary text, so the words in them are still
    // checked.
    if (close == std::string_view::npos || close == at + 1 || close - at > kLongestName)
        return at;
    const std::string_view inside = text.substr(at + 1, close - at - 1);
    const bool plain = std::none_of(inside.begin(), inside.end(), [](char c) { return isBlank(c) || c == '{'; });
    return plain ? close + 1 : at;
}

void addPlaceholders(std::string_view text, std::vector<ByteRange>& skipped)
{
    for (size_t at = 0; at < text.size(); ++at) {
        size_t end = at;
        if (text[at] == '%')
            end = printfPlaceholderEnd(text, at);
        else if (text[at] == '{')
            end = bracePlaceholderEnd(text, at);
        // A lone '%', as in "100% sure", ends right after itself and is no placeholder; a real one
        // takes at least two bytes.
        if (end > at + 1) {
            skipped.emplace_back(at, end);
            // The loop's own step then lands on the byte after the placeholder, so one that
            // follows directly is found too.
            at = end - 1;
        }
    }
}

// "intro.wav", "maps/level1", "C:\\game": a slash or backslash, or a dot
// followed by a short ASCII extension.
bool looksLikeFileName(std::string_view token)
{
    if (token.find_first_of("/\\") != std::string_view::npos)
        return true;
    const size_t dot = token.rfind('.');
    // One to four characters must follow the last dot, and something must precede it: "intro.wav"
    // goes on to the next test, while ".cfg", "end." and "notes.backup" fail here.
    if (dot == std::string_view::npos || dot == 0 || token.size() - dot - 1 > 4 || dot + 1 == token.size())
        return false;
    const std::string_view extension = token.substr(dot + 1);
    return std::all_of(extension.begin(), extension.end(), [](char c) { return isAsciiLetter(c) || isAsciiDigit(c); });
}

void addFileNames(std::string_view text, std::vector<ByteRange>& skipped)
{
    constexpr std::string_view kEnclosing = "\"'()[]<>,;:!?";
    size_t at = 0;
    while (at < text.size()) {
        while (at < text.size() && isBlank(text[at]))
            ++at;
        size_t end = at;
        while (end < text.size() && !isBlank(text[end]))
            ++end;
        size_t first = at, last = end;
        while (first < last && kEnclosing.find(text[first]) != std::string_view::npos)
            ++first;
        // Full stops are cut at the end only. "(intro.wav)." shrinks to "intro.wav"; with its last
        // dot left on, the name would seem to have no extension and its parts would be checked as
        // words.
        while (last > first && (kEnclosing.find(text[last - 1]) != std::string_view::npos || text[last - 1] == '.'))
            --last;
        if (looksLikeFileName(text.substr(first, last - first)))
            skipped.emplace_back(first, last);
        at = end;
    }
}

// The iterator is shared by all walks on a thread, and each walk points it at a new text. A
// callback given to forEachWord must therefore not start another walk.
icu::BreakIterator& wordBreaker()
{
    // Building a break iterator reads ICU's rules; each thread keeps its own.
    thread_local std::unique_ptr<icu::BreakIterator> breaker = [] {
        UErrorCode status = U_ZERO_ERROR;
        return std::unique_ptr<icu::BreakIterator>(icu::BreakIterator::createWordInstance(icu::Locale::getRoot(), status));
    }();
    return *breaker;
}

// Calls `found(span, ruleStatus)` for each piece ICU counts as a word (its
// rule status is not UBRK_WORD_NONE).
template <typename Found>
void forEachWord(std::string_view text, Found found)
{
    UErrorCode status = U_ZERO_ERROR;
    UText* utext = utext_openUTF8(nullptr, text.data(), static_cast<int64_t>(text.size()), &status);
    icu::BreakIterator& breaker = wordBreaker();
    breaker.setText(utext, status);
    if (U_SUCCESS(status)) {
        int32_t start = breaker.first();
        for (int32_t end = breaker.next(); end != icu::BreakIterator::DONE; start = end, end = breaker.next()) {
            const int32_t rule = breaker.getRuleStatus();
            // Spaces and punctuation are pieces too, with a status below this limit. "Go 42" gives
            // offset 0, length 2 as letters and offset 3, length 2 as a number, but nothing for
            // the space.
            if (rule >= UBRK_WORD_NONE_LIMIT)
                found(WordSpan{size_t(start), size_t(end - start)}, rule);
        }
    }
    // Given a null UText, ICU allocated one, which has to be released here whether or not the walk
    // took place.
    utext_close(utext);
}

bool overlaps(const WordSpan& word, const std::vector<ByteRange>& ranges)
{
    return std::any_of(ranges.begin(), ranges.end(), [&](const ByteRange& range) {
        // Both ranges are half-open, so touching is not overlapping: in "{0}files" the placeholder
        // is [0, 3) and the word starts at 3, so it is still checked.
        return word.offset < range.second && range.first < word.offset + word.length;
    });
}

}  // namespace

std::vector<WordSpan> WordsToCheck(std::string_view text)
{
    std::vector<ByteRange> skipped;
    addPlaceholders(text, skipped);
    addFileNames(text, skipped);
    std::vector<WordSpan> words;
    forEachWord(text, [&](const WordSpan& word, int32_t rule) {
        const std::string_view piece = word.of(text);
        const bool hasDigit = std::any_of(piece.begin(), piece.end(), isAsciiDigit);
        // The status range leaves out plain numbers, but a word such as "mp3" can still hold a
        // digit, hence the separate test.
        if (rule >= UBRK_WORD_LETTER && rule < UBRK_WORD_IDEO_LIMIT && !hasDigit && !overlaps(word, skipped))
            words.push_back(word);
    });
    return words;
}

bool SameWordsAsSource(std::string_view text, std::string_view sourceText, const ShownText* shown)
{
    if (sourceText.empty())
        return false;
    if (text == sourceText || (shown && shown->same(text, sourceText)))
        return true;
    std::vector<std::string_view> sourceWords;
    // Numbers count as words here, so "Level 3" and "Level 4" differ, while punctuation does not:
    // "Yes, sir!" has the same words as "Yes sir".
    forEachWord(sourceText, [&](const WordSpan& word, int32_t) { sourceWords.push_back(word.of(sourceText)); });
    size_t matched = 0;
    bool same = true;
    forEachWord(text, [&](const WordSpan& word, int32_t) {
        // The bounds test must come before sourceWords[matched], since the text may have more
        // words than its source.
        same = same && matched < sourceWords.size() &&
               (sourceWords[matched] == word.of(text) || (shown && shown->same(word.of(text), sourceWords[matched])));
        ++matched;
    });
    // The count catches a text that stops early: "Open the" matches two of the three words of
    // "Open the door", so it is not the same.
    return same && matched == sourceWords.size();
}

}  // namespace ghs
