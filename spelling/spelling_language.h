#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ghs {

// The dictionary ("ru_RU") that checks a game language ("rus"); empty for a
// language with no spell checking (Japanese, Chinese) or none the game knows.
std::string_view DictionaryForGameLanguage(std::string_view gameLanguage);

// The dictionary that checks the file at `path`: the one of its name's
// language code, else the one of `namedLanguage` (the game language its
// content names, a catalogue's Language header). Empty when that language
// has none; nothing when neither names a language, so the user's choice
// decides.
std::optional<std::string> DictionaryForFile(std::string_view path, std::string_view namedLanguage);

// The Debian package that installs a dictionary ("ru_RU" -> "hunspell-ru"),
// or empty for one Debian does not ship.
std::string_view DebianPackageForDictionary(std::string_view dictionary);

}  // namespace ghs
