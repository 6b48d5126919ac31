/*
 * Finds the misspelt words of one text, of many texts or of a whole table. The table form gathers
 * views of its strings and calls the many-text form, which splits the texts on every core, numbers
 * the distinct words on one thread, looks those up on every core and then carries the verdicts
 * back to each place a word stands. The single-text form asks through isCorrect, which keeps its
 * verdicts for later calls.
 */
#include "spelling/misspellings.h"

#include "base/every_core.h"
#include "spelling/spell_checker.h"
#include "table/string_table.h"

#include <algorithm>
#include <unordered_map>

namespace ghs {
namespace {

// Runs work(i) for every i below `count` on every core, 256 at a time.
template <typename Work>
void onEveryCore(size_t count, Work work)
{
    ForChunksOnEveryCore(count, 256, [&](size_t begin, size_t end) {
        for (size_t i = begin; i < end; ++i)
            work(i);
    });
}

std::vector<WordSpan> wordsOfTranslation(std::string_view text, std::string_view sourceText, const ShownText* shown)
{
    // A text that repeats its source gives no words at all, so source words left as they are do
    // not get reported.
    return SameWordsAsSource(text, sourceText, shown) ? std::vector<WordSpan>() : WordsToCheck(text);
}

}  // namespace

std::vector<Misspelling> FindMisspellings(const SpellChecker& checker, std::string_view text,
                                          std::string_view sourceText, const ShownText* shown)
{
    std::vector<Misspelling> found;
    for (const WordSpan& span : wordsOfTranslation(text, sourceText, shown)) {
        if (!checker.isCorrect(span.of(text)))
            found.push_back({span, std::string(span.of(text)), {}});
    }
    return found;
}

std::vector<std::vector<Misspelling>> FindMisspellings(const SpellChecker& checker,
                                                       std::span<const std::string_view> texts,
                                                       std::span<const std::string_view> sourceTexts,
                                                       bool withSuggestions, const ShownText* shown)
{
    std::vector<std::vector<WordSpan>> words(texts.size());
    // Each call writes only its own words[i], in a vector sized beforehand, so the threads need no
    // lock.
    onEveryCore(texts.size(), [&](size_t i) {
        words[i] = wordsOfTranslation(texts[i], i < sourceTexts.size() ? sourceTexts[i] : std::string_view(), shown);
    });

    // A table repeats its words: each distinct one goes to the dictionary once.
    std::unordered_map<std::string_view, size_t> indexOf;
    // The words in order of first appearance, with indexOf giving the place of each. Both hold
    // views into the texts' bytes, which must stay alive until the results are built.
    std::vector<std::string_view> distinct;
    for (size_t i = 0; i < texts.size(); ++i) {
        for (const WordSpan& span : words[i]) {
            // The size is read before the push, so a new word gets the index it is about to take.
            // In "the cat the", "the" gets 0, "cat" gets 1, and the second "the" adds nothing.
            if (indexOf.try_emplace(span.of(texts[i]), distinct.size()).second)
                distinct.push_back(span.of(texts[i]));
        }
    }
    // Not vector<bool>: that packs its elements as bits of shared words, and threads writing
    // neighbouring verdicts would race.
    std::vector<char> correct(distinct.size());
    onEveryCore(distinct.size(), [&](size_t j) { correct[j] = checker.lookUp(distinct[j]); });
    std::vector<std::vector<std::string>> suggestions(distinct.size());
    if (withSuggestions)
        onEveryCore(distinct.size(), [&](size_t j) {
            if (!correct[j])
                suggestions[j] = checker.suggestions(distinct[j]);
        });

    std::vector<std::vector<Misspelling>> found(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        for (const WordSpan& span : words[i]) {
            // This find cannot miss, since the same spans filled indexOf above.
            const size_t j = indexOf.find(span.of(texts[i]))->second;
            if (!correct[j])
                found[i].push_back({span, std::string(distinct[j]), suggestions[j]});
        }
    }
    return found;
}

std::vector<StringMisspellings> FindTableMisspellings(const SpellChecker& checker, const StringTable& table,
                                                      const StringTable* source, bool withSuggestions,
                                                      const ShownText* shown)
{
    const int strings = table.stringCount();
    const int sourceStrings = source ? source->stringCount() : 0;
    std::vector<std::string_view> texts, sourceTexts;
    // Rows count from 1, so texts[0] is row 1; the index is turned back into a row by adding 1
    // below. A row past the end of the source gets an empty source text and is checked in full.
    for (int row = 1; row <= strings; ++row) {
        texts.push_back(table.text(row));
        sourceTexts.push_back(row <= sourceStrings ? source->text(row) : std::string_view());
    }
    std::vector<std::vector<Misspelling>> found = FindMisspellings(checker, texts, sourceTexts, withSuggestions, shown);
    std::vector<StringMisspellings> rows;
    for (size_t i = 0; i < found.size(); ++i) {
        if (!found[i].empty())
            rows.push_back({static_cast<int>(i) + 1, std::move(found[i])});
    }
    return rows;
}

}  // namespace ghs
