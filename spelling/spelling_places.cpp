/*
 * Lists the dictionary folders, the executable's before the user's, and passes the configuration
 * folder through.
 */
#include "spelling/spelling_places.h"

namespace ghs {

SpellingPlaces MakeSpellingPlaces(const std::string& executableFolder, const std::string& userDataFolder,
                                  const std::string& userConfigFolder)
{
    SpellingPlaces places;
    for (const std::string& folder : {executableFolder, userDataFolder}) {
        // An empty base would otherwise give "/dictionaries", a folder at the file system's root.
        if (!folder.empty())
            places.dictionaryFolders.push_back(folder + "/" + kDictionariesFolderName);
    }
    places.configFolder = userConfigFolder;
    return places;
}

}  // namespace ghs
