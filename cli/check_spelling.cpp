/*
 * Prints the misspelt words of a table and counts them for the check command. PrintMisspellings
 * settles on a dictionary, opens a SpellChecker with it and the user's personal words, and writes
 * a line for each word found. Without a usable dictionary it warns and returns 0, the same result
 * as for a table with no misspellings.
 */
#include "cli/check_spelling.h"

#include "cli/output.h"

#include "base/user_folders.h"
#include "spelling/misspellings.h"
#include "spelling/personal_words.h"
#include "spelling/spell_checker.h"
#include "spelling/spelling_language.h"
#include "spelling/spelling_places.h"

#include <iostream>
#include <optional>
#include <string>

namespace ghs::cli {
namespace {

std::optional<std::string> dictionaryFor(const Options& options, std::string_view namedLanguage)
{
    if (options.dictionary)
        return *options.dictionary;
    // No value means that the language could not be told, an empty name that the language is known
    // but has no dictionary. Each has its own warning, and both reach the caller as nullopt.
    const std::optional<std::string> dictionary = DictionaryForFile(options.input, namedLanguage);
    if (!dictionary)
        PrintWarning({options.input, 0,
                      std::string("no spelling checked: no language code in its name and no language in it "
                                  "(--dictionary NAME names a dictionary)")});
    else if (dictionary->empty())
        PrintWarning({options.input, 0, std::string("no spelling checked: its language has no spelling dictionary")});
    if (!dictionary || dictionary->empty())
        return std::nullopt;
    return dictionary;
}

std::string misspellingLine(const std::string& file, int row, const Misspelling& misspelling)
{
    std::string line = file + ": string " + std::to_string(row - 1) + ": " + kSpellingCheckName + ": \"" + misspelling.word + "\"";
    // The first suggestion opens the bracket and later ones follow a comma, so the return closes
    // it only when there was a suggestion.
    for (size_t i = 0; i < misspelling.suggestions.size(); ++i)
        line += (i ? ", " : " (did you mean: ") + misspelling.suggestions[i];
    return line + (misspelling.suggestions.empty() ? "\n" : ")\n");
}

}  // namespace

size_t PrintMisspellings(const Options& options, const StringTable& table, const StringTable* source,
                         const ShownText& shown, std::string_view namedLanguage)
{
    const std::optional<std::string> dictionary = dictionaryFor(options, namedLanguage);
    if (!dictionary)
        return 0;
    const SpellingPlaces places = MakeSpellingPlaces(ExecutableFolder(), UserDataFolder(), UserConfigFolder());
    // An optional lets the checker be built inside the try block and still be used after it.
    std::optional<SpellChecker> checker;
    try {
        checker.emplace(*dictionary, places.dictionaryFolders,
                        places.configFolder.empty() ? std::string() : PersonalWordListPath(places.configFolder, *dictionary));
    } catch (const MissingDictionary& e) {
        PrintWarning({options.input, 0, e.message()});
        return 0;
    }
    size_t count = 0;
    std::string out;
    for (const StringMisspellings& found : FindTableMisspellings(*checker, table, source, true, &shown)) {
        for (const Misspelling& misspelling : found.words)
            out += misspellingLine(options.input, found.row, misspelling);
        count += found.words.size();
        // Output is passed on once it exceeds 65536 bytes, so a long report does not pile up in
        // memory; the write after the loop sends the rest.
        if (out.size() > (1u << 16)) {
            WriteToStandardOutput(out);
            out.clear();
        }
    }
    WriteToStandardOutput(out);
    return count;
}

}  // namespace ghs::cli
