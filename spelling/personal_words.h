#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace ghs {

// The user's own words for a dictionary: a plain UTF-8 file of one word a
// line, "spelling/ru_RU.txt" in the user's configuration folder, read by the
// editor and the converter alike.
std::string PersonalWordListPath(const std::string& configFolder, std::string_view dictionary);

// The words of the list at `path` (blank lines and the blanks around a word
// left out); none when the file does not exist. Throws FileError when it
// exists but cannot be read.
std::vector<std::string> ReadPersonalWords(const std::string& path);

// Adds `word` to the list at `path`, creating the file and its folder when
// needed; the file is replaced whole, as every file this program writes.
// Throws FileError.
void AddPersonalWord(const std::string& path, std::string_view word);

}  // namespace ghs
