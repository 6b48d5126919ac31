#pragma once

#include <optional>
#include <string>
#include <vector>

namespace ghs {

// Something a reader could read but not carry faithfully, or that the user
// should know about the file (rows left empty, text that is not UTF-8): the
// load still succeeds, and the user is told.
struct FileWarning {
    std::string file;
    long line = 0;  // 1-based; 0 when the warning is about the whole file
    std::string text;
};

// "FILE:LINE: warning: TEXT", or "FILE: warning: TEXT" without a line, as
// compilers and gettext's tools print theirs; one line, control characters
// escaped.
std::string FormatWarning(const FileWarning& warning);

// What a reader learns beside the table it fills.
struct ReadReport {
    std::vector<FileWarning> warnings;
    // The code page the file's content names for the game's files (a
    // catalogue's Language header), when it names one.
    std::optional<int> namedCodePage;
    // The game's language code ("rus") of the language the content names,
    // or empty.
    std::string namedLanguage;

    void warn(const std::string& file, long line, std::string text)
    {
        warnings.push_back({file, line, std::move(text)});
    }
};

}  // namespace ghs
