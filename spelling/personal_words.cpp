/*
 * Keeps the user's own words in a text file, one a line. Adding a word reads the list through
 * ReadPersonalWords, appends the word and writes the list again, so blank lines and stray blanks
 * in the old file are gone after the next addition.
 */
#include "spelling/personal_words.h"

#include "base/errors.h"
#include "base/file_names.h"
#include "base/paths.h"
#include "base/text.h"
#include "formats/file_io.h"
#include "formats/line_reader.h"

#include <filesystem>
#include <system_error>

namespace ghs {

std::string PersonalWordListPath(const std::string& configFolder, std::string_view dictionary)
{
    return configFolder + "/spelling/" + std::string(dictionary) + ".txt";
}

std::vector<std::string> ReadPersonalWords(const std::string& path)
{
    std::error_code error;
    if (!std::filesystem::exists(NativePath(path), error))
        return {};
    const std::string bytes = ReadTextFile(path).text;
    std::vector<std::string> words;
    LineReader lines(bytes);
    std::string_view line;
    while (lines.next(line)) {
        line = TrimBlanks(line);
        if (!line.empty())
            words.emplace_back(line);
    }
    return words;
}

void AddPersonalWord(const std::string& path, std::string_view word)
{
    std::string content;
    for (const std::string& known : ReadPersonalWords(path))
        content += known + "\n";
    content += std::string(TrimBlanks(word)) + "\n";
    std::error_code error;
    const std::string folder = DirectoryOf(path);
    // A path without a folder part has nothing to create and leaves `error` clear. A folder that
    // already exists is no error either, so the throw below is kept for real failures.
    if (!folder.empty())
        std::filesystem::create_directories(NativePath(folder), error);
    if (error)
        throw FileError(Message(GHS_TRANSLATE_NOOP("Core", "Unable to create folder \"%1\": %2"),
                                {folder, SystemReason(error.value())}));
    WriteFileAtomically(path, content);
}

}  // namespace ghs
