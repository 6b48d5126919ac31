#pragma once

#include <string>
#include <vector>

namespace ghs {

// Where a program looks for dictionaries and keeps personal word lists:
// the "dictionaries" folders beside its executable and in the user's data
// folder, and the user's configuration folder.
struct SpellingPlaces {
    std::vector<std::string> dictionaryFolders;
    std::string configFolder;
};

inline constexpr const char* kDictionariesFolderName = "dictionaries";

SpellingPlaces MakeSpellingPlaces(const std::string& executableFolder, const std::string& userDataFolder,
                                  const std::string& userConfigFolder);

}  // namespace ghs
