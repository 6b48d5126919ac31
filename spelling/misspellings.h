#pragma once

#include "spelling/spelling_words.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ghs {

class ShownText;
class SpellChecker;

// The name misspelt words are reported under, beside the translation
// checks' names.
inline constexpr char kSpellingCheckName[] = "spelling";

// A word the dictionary does not know, where it stands in its text.
struct Misspelling {
    WordSpan span;
    std::string word;
    std::vector<std::string> suggestions;  // filled only when asked for
};

// The misspelt words of one text, in order; none when the text says the
// same words as its source (see SameWordsAsSource, which takes `shown`).
std::vector<Misspelling> FindMisspellings(const SpellChecker& checker, std::string_view text,
                                          std::string_view sourceText, const ShownText* shown);

// The misspellings of many texts: texts[i] against sourceTexts[i] (an
// empty source, or none past the end of `sourceTexts`). Each distinct word
// is looked up once, on every core; with `withSuggestions`, each distinct
// misspelt word's suggestions are found once too.
std::vector<std::vector<Misspelling>> FindMisspellings(const SpellChecker& checker,
                                                       std::span<const std::string_view> texts,
                                                       std::span<const std::string_view> sourceTexts,
                                                       bool withSuggestions, const ShownText* shown);

}  // namespace ghs

namespace ghs {

class StringTable;

// The misspellings of one string of a table: its row (string number + 1).
struct StringMisspellings {
    int row = 0;
    std::vector<Misspelling> words;
};

// The strings of `table` with misspelt words, in row order, each string
// against the same string of `source` (row r against row r) when there is
// one, as the game shows them under `shown`.
std::vector<StringMisspellings> FindTableMisspellings(const SpellChecker& checker, const StringTable& table,
                                                      const StringTable* source, bool withSuggestions,
                                                      const ShownText* shown);

}  // namespace ghs
