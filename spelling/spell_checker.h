#pragma once

#include "base/errors.h"

#include <memory>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace nuspell {
inline namespace v5 {
class Dictionary;
}
}  // namespace nuspell

namespace ghs {

// No dictionary of the name asked for was found. The message names the
// Debian package that installs it, when there is one.
class MissingDictionary : public Error {
public:
    explicit MissingDictionary(std::string dictionary);
    const std::string& dictionary() const { return dictionary_; }

private:
    std::string dictionary_;
};

// The folders searched for dictionaries: `extraFolders` (the programs pass a
// "dictionaries" folder beside the executable and one in the user's data
// folder) first, then the ones Nuspell searches (the system's hunspell and
// myspell folders, $DICPATH, ...).
std::vector<std::string> DictionaryFolders(const std::vector<std::string>& extraFolders);

// The names of the dictionaries found there ("en_US", "ru_RU"), sorted,
// each once.
std::vector<std::string> FindDictionaryNames(const std::vector<std::string>& extraFolders);

// Checks words against one Hunspell dictionary, the user's personal word
// list for it and the words ignored in this session. The dictionary of a
// name is loaded once for the life of the program and shared by every
// checker of that name. Its const members may be called from several
// threads at once, also while another thread adds or ignores a word.
class SpellChecker {
    // Looks words up by string_view without copying them.
    struct WordHash {
        using is_transparent = void;
        size_t operator()(std::string_view word) const { return std::hash<std::string_view>()(word); }
    };
    template <typename Value>
    using WordMap = std::unordered_map<std::string, Value, WordHash, std::equal_to<>>;

public:
    static constexpr size_t kMostSuggestions = 8;

    // Loads `dictionary` from DictionaryFolders(extraFolders) and the words
    // of the list at `personalWordList` (which may be missing or empty).
    // Throws MissingDictionary, or Error for a dictionary that fails to load
    // or a word list that cannot be read.
    SpellChecker(const std::string& dictionary, const std::vector<std::string>& extraFolders,
                 std::string personalWordList);
    ~SpellChecker();

    const std::string& dictionary() const { return dictionaryName_; }

    // Whether the word is in the dictionary, the personal word list or the
    // ignored words; the verdict is kept for the next call.
    bool isCorrect(std::string_view word) const;
    // The same without keeping the verdict, for callers that ask about each
    // word once (FindMisspellings over a whole table).
    bool lookUp(std::string_view word) const;
    // Up to kMostSuggestions corrections, the dictionary's likeliest first.
    std::vector<std::string> suggestions(std::string_view word) const;

    // Adds the word to the personal word list file (throws FileError) and
    // takes it as correct from now on.
    void addToPersonalWords(std::string_view word);
    // Takes the word as correct until the checker goes.
    void ignore(std::string_view word);

private:
    bool isAccepted(std::string_view word) const;

    std::string dictionaryName_;
    std::vector<std::string> extraFolders_;
    // The dictionary whose suggestions are edits of the word alone, and the
    // one that also tries n-grams, for a word no edit mends.
    std::shared_ptr<const nuspell::Dictionary> dictionary_;
    mutable std::shared_ptr<const nuspell::Dictionary> withNgrams_;
    mutable std::once_flag withNgramsLoaded_;
    std::string personalWordList_;
    mutable std::shared_mutex mutex_;
    std::unordered_set<std::string, WordHash, std::equal_to<>> accepted_;  // personal and ignored words
    mutable WordMap<bool> verdicts_;
};

}  // namespace ghs
