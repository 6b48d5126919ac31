/*
 * Looks up, in one small table, the dictionary for a game language and the Debian package for a
 * dictionary. DictionaryForFile lets the language in the file's name win over the one the caller
 * passes.
 */
#include "spelling/spelling_language.h"

#include "encoding/codepage.h"

namespace ghs {
namespace {

// One row of the table. Its views point at string literals, so what the lookups return stays valid
// for the life of the program.
struct SpellingLanguage {
    std::string_view gameLanguage;
    std::string_view dictionary;
    std::string_view debianPackage;
};

// Japanese and Chinese have no word spelling to check; Latin has no Debian
// dictionary.
constexpr SpellingLanguage kSpellingLanguages[] = {
    {"eng", "en_US", "hunspell-en-us"}, {"fre", "fr_FR", "hunspell-fr"}, {"ger", "de_DE", "hunspell-de-de"},
    {"ita", "it_IT", "hunspell-it"},    {"spa", "es_ES", "hunspell-es"}, {"dut", "nl_NL", "hunspell-nl"},
    {"swe", "sv_SE", "hunspell-sv"},    {"pol", "pl_PL", "hunspell-pl"}, {"cze", "cs_CZ", "hunspell-cs"},
    {"rus", "ru_RU", "hunspell-ru"},    {"kor", "ko_KR", "hunspell-ko"},
};

}  // namespace

std::string_view DictionaryForGameLanguage(std::string_view gameLanguage)
{
    for (const SpellingLanguage& entry : kSpellingLanguages) {
        // The comparison is exact: "rus" finds "ru_RU", "RUS" finds nothing.
        if (entry.gameLanguage == gameLanguage)
            return entry.dictionary;
    }
    return {};
}

std::optional<std::string> DictionaryForFile(std::string_view path, std::string_view namedLanguage)
{
    std::string_view language = GameLanguageForFileName(path);
    if (language.empty())
        language = namedLanguage;
    // Callers must tell two results apart: nullopt when no language is known, and an empty string
    // when the language is known but has no row in the table.
    if (language.empty())
        return std::nullopt;
    return std::string(DictionaryForGameLanguage(language));
}

std::string_view DebianPackageForDictionary(std::string_view dictionary)
{
    for (const SpellingLanguage& entry : kSpellingLanguages) {
        if (entry.dictionary == dictionary)
            return entry.debianPackage;
    }
    return {};
}

}  // namespace ghs
