#include "spelling/misspellings.h"

#include "spelling/spell_checker.h"
#include "table/string_table.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <unordered_map>

namespace ghs {
namespace {

// Runs work(i) for every i below `count` on every core, in chunks taken in
// turn, and rethrows the first exception a thread met.
template <typename Work>
void onEveryCore(size_t count, Work work)
{
    constexpr size_t kChunk = 256;
    std::atomic<size_t> next = 0;
    std::exception_ptr failure;
    std::mutex failureMutex;
    auto run = [&] {
        try {
            for (size_t first = next.fetch_add(kChunk); first < count; first = next.fetch_add(kChunk)) {
                for (size_t i = first; i < std::min(first + kChunk, count); ++i)
                    work(i);
            }
        } catch (...) {
            std::lock_guard lock(failureMutex);
            if (!failure)
                failure = std::current_exception();
            next = count;
        }
    };
    const size_t chunks = (count + kChunk - 1) / kChunk;
    const size_t threads = std::min<size_t>(std::max(1u, std::thread::hardware_concurrency()), chunks);
    {
        std::vector<std::jthread> helpers;
        for (size_t t = 1; t < threads; ++t)
            helpers.emplace_back(run);
        run();
    }
    if (failure)
        std::rethrow_exception(failure);
}

std::vector<WordSpan> wordsOfTranslation(std::string_view text, std::string_view sourceText)
{
    return SameWordsAsSource(text, sourceText) ? std::vector<WordSpan>() : WordsToCheck(text);
}

}  // namespace

std::vector<Misspelling> FindMisspellings(const SpellChecker& checker, std::string_view text,
                                          std::string_view sourceText)
{
    std::vector<Misspelling> found;
    for (const WordSpan& span : wordsOfTranslation(text, sourceText)) {
        if (!checker.isCorrect(span.of(text)))
            found.push_back({span, std::string(span.of(text)), {}});
    }
    return found;
}

std::vector<std::vector<Misspelling>> FindMisspellings(const SpellChecker& checker,
                                                       std::span<const std::string_view> texts,
                                                       std::span<const std::string_view> sourceTexts,
                                                       bool withSuggestions)
{
    std::vector<std::vector<WordSpan>> words(texts.size());
    onEveryCore(texts.size(), [&](size_t i) {
        words[i] = wordsOfTranslation(texts[i], i < sourceTexts.size() ? sourceTexts[i] : std::string_view());
    });

    // A table repeats its words: each distinct one goes to the dictionary once.
    std::unordered_map<std::string_view, size_t> indexOf;
    std::vector<std::string_view> distinct;
    for (size_t i = 0; i < texts.size(); ++i) {
        for (const WordSpan& span : words[i]) {
            if (indexOf.try_emplace(span.of(texts[i]), distinct.size()).second)
                distinct.push_back(span.of(texts[i]));
        }
    }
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
            const size_t j = indexOf.find(span.of(texts[i]))->second;
            if (!correct[j])
                found[i].push_back({span, std::string(distinct[j]), suggestions[j]});
        }
    }
    return found;
}

std::vector<StringMisspellings> FindTableMisspellings(const SpellChecker& checker, const StringTable& table,
                                                      const StringTable* source, bool withSuggestions)
{
    const int strings = table.stringCount();
    const int sourceStrings = source ? source->stringCount() : 0;
    std::vector<std::string_view> texts, sourceTexts;
    for (int row = 1; row <= strings; ++row) {
        texts.push_back(table.text(row));
        sourceTexts.push_back(row <= sourceStrings ? source->text(row) : std::string_view());
    }
    std::vector<std::vector<Misspelling>> found = FindMisspellings(checker, texts, sourceTexts, withSuggestions);
    std::vector<StringMisspellings> rows;
    for (size_t i = 0; i < found.size(); ++i) {
        if (!found[i].empty())
            rows.push_back({static_cast<int>(i) + 1, std::move(found[i])});
    }
    return rows;
}

}  // namespace ghs
