#include "spelling/spell_checker.h"

#include "base/file_names.h"
#include "spelling/personal_words.h"
#include "spelling/spelling_language.h"

#include <nuspell/dictionary.hxx>
#include <nuspell/finder.hxx>

#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace ghs {
namespace {

Message missingDictionaryMessage(const std::string& dictionary)
{
    const std::string_view package = DebianPackageForDictionary(dictionary);
    if (package.empty())
        return Message(GHS_TRANSLATE_NOOP("Core", "No spelling dictionary \"%1\" found"), {dictionary});
    //: %1 a dictionary's name ("fr_FR"), %2 a Debian package's name.
    return Message(GHS_TRANSLATE_NOOP("Core", "No spelling dictionary \"%1\" found (install the Debian package %2)"),
                   {dictionary, std::string(package)});
}

std::vector<std::filesystem::path> searchPaths(const std::vector<std::string>& extraFolders)
{
    std::vector<std::filesystem::path> paths;
    for (const std::string& folder : extraFolders)
        paths.push_back(NativePath(folder));
    nuspell::append_default_dir_paths(paths);
    return paths;
}

// Reads the dictionary at `aff` (and the .dic beside it). Without
// n-grams, the affix file's MAXNGRAMSUGS is set to 0: suggestions then come
// from edits of the word alone (swapped, missing, extra or wrong letters,
// the affix file's replacement and map tables), about a hundred times
// sooner than with the n-gram pass over every word of the dictionary.
void loadDictionary(nuspell::Dictionary& dictionary, const std::filesystem::path& aff, bool withNgrams)
{
    if (withNgrams) {
        dictionary.load_aff_dic(aff);
        return;
    }
    std::ifstream affFile(aff, std::ios::binary);
    std::ifstream dicFile(std::filesystem::path(aff).replace_extension(".dic"), std::ios::binary);
    if (!affFile || !dicFile)
        throw std::runtime_error("cannot be read");
    std::stringstream affixes;
    for (std::string line; std::getline(affFile, line);)
        if (!line.starts_with("MAXNGRAMSUGS"))
            affixes << line << '\n';
    affixes << "MAXNGRAMSUGS 0\n";
    dictionary.load_aff_dic(affixes, dicFile);
}

// Every dictionary is loaded once and kept for the life of the program: a
// large one (Russian) takes a good part of a second to read.
std::shared_ptr<const nuspell::Dictionary> sharedDictionary(const std::string& name,
                                                            const std::vector<std::string>& extraFolders,
                                                            bool withNgrams)
{
    static std::mutex mutex;
    static std::map<std::pair<std::string, bool>, std::shared_ptr<const nuspell::Dictionary>> loaded;
    std::lock_guard lock(mutex);
    if (auto found = loaded.find({name, withNgrams}); found != loaded.end())
        return found->second;
    const std::filesystem::path aff = nuspell::search_dirs_for_one_dict(searchPaths(extraFolders), name);
    if (aff.empty())
        throw MissingDictionary(name);
    auto dictionary = std::make_shared<nuspell::Dictionary>();
    try {
        loadDictionary(*dictionary, aff, withNgrams);
    } catch (const std::exception& e) {
        throw Error(Message(GHS_TRANSLATE_NOOP("Core", "Unable to load the spelling dictionary \"%1\": %2"),
                            {Utf8Path(aff), std::string(e.what())}));
    }
    loaded.emplace(std::pair(name, withNgrams), dictionary);
    return dictionary;
}

}  // namespace

MissingDictionary::MissingDictionary(std::string dictionary)
    : Error(missingDictionaryMessage(dictionary)), dictionary_(std::move(dictionary))
{
}

std::vector<std::string> DictionaryFolders(const std::vector<std::string>& extraFolders)
{
    std::vector<std::string> folders;
    for (const std::filesystem::path& path : searchPaths(extraFolders))
        folders.push_back(Utf8Path(path));
    return folders;
}

std::vector<std::string> FindDictionaryNames(const std::vector<std::string>& extraFolders)
{
    std::vector<std::filesystem::path> found;
    nuspell::search_dirs_for_dicts(searchPaths(extraFolders), found);
    std::vector<std::string> names;
    for (const std::filesystem::path& aff : found)
        names.push_back(Utf8Path(aff.stem()));
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

SpellChecker::SpellChecker(const std::string& dictionary, const std::vector<std::string>& extraFolders,
                           std::string personalWordList)
    : dictionaryName_(dictionary),
      extraFolders_(extraFolders),
      dictionary_(sharedDictionary(dictionary, extraFolders, false)),
      personalWordList_(std::move(personalWordList))
{
    if (personalWordList_.empty())
        return;
    for (std::string& word : ReadPersonalWords(personalWordList_))
        accepted_.insert(std::move(word));
}

SpellChecker::~SpellChecker() = default;

bool SpellChecker::isAccepted(std::string_view word) const
{
    return accepted_.find(word) != accepted_.end();
}

bool SpellChecker::isCorrect(std::string_view word) const
{
    {
        std::shared_lock lock(mutex_);
        if (isAccepted(word))
            return true;
        if (auto found = verdicts_.find(word); found != verdicts_.end())
            return found->second;
    }
    const bool correct = dictionary_->spell(word);
    std::unique_lock lock(mutex_);
    verdicts_.emplace(word, correct);
    return correct;
}

bool SpellChecker::lookUp(std::string_view word) const
{
    {
        std::shared_lock lock(mutex_);
        if (isAccepted(word))
            return true;
    }
    return dictionary_->spell(word);
}

std::vector<std::string> SpellChecker::suggestions(std::string_view word) const
{
    std::vector<std::string> found;
    dictionary_->suggest(word, found);
    // A word no edit mends (letters far from any word's) gets the n-gram
    // pass, from a second copy of the dictionary loaded the first time one
    // is needed.
    if (found.empty()) {
        std::call_once(withNgramsLoaded_, [this] {
            withNgrams_ = sharedDictionary(dictionaryName_, extraFolders_, true);
        });
        withNgrams_->suggest(word, found);
    }
    if (found.size() > kMostSuggestions)
        found.resize(kMostSuggestions);
    return found;
}

void SpellChecker::addToPersonalWords(std::string_view word)
{
    if (!personalWordList_.empty())
        AddPersonalWord(personalWordList_, word);
    ignore(word);
}

void SpellChecker::ignore(std::string_view word)
{
    std::unique_lock lock(mutex_);
    accepted_.emplace(word);
}

}  // namespace ghs
