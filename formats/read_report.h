#pragma once

#include "base/message.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ghs {

class StringTable;

// Something a reader could read but not carry faithfully, or that the user
// should know about the file (rows left empty, text that is not UTF-8): the
// load still succeeds, and the user is told.
struct FileWarning {
    std::string file;
    int64_t line = 0;  // 1-based; 0 when the warning is about the whole file
    Message message;

    std::string text() const { return message.text(); }
};

// "FILE:LINE: warning: TEXT", or "FILE: warning: TEXT" without a line, as
// compilers and gettext's tools print theirs; one line, control characters
// escaped. The window passes its `translate` (Message::text).
std::string FormatWarning(const FileWarning& warning, const Message::Translate& translate = nullptr);

// What a reader learns beside the table it fills.
struct ReadReport {
    std::vector<FileWarning> warnings;
    // The code page the file's content names for the game's files (a
    // catalogue's Language header), when it names one.
    std::optional<int> namedCodePage;
    // The game's language code ("rus") of the language the content names,
    // or empty.
    std::string namedLanguage;
    // Set by a caller that wants the source a file carries in itself: a
    // catalogue reader then fills it with every row's msgid (the English
    // text each translation is made from); other readers leave it alone.
    StringTable* ownSource = nullptr;

    void warn(const std::string& file, int64_t line, Message message)
    {
        warnings.push_back({file, line, std::move(message)});
    }
};

// Warnings of one kind that a damaged file may give thousands of times: the
// first few each get their own line, the rest one warning that counts them,
// so that the list stays readable and a large file stays quick to read.
class RepeatedWarning {
public:
    static constexpr size_t kShown = 20;

    RepeatedWarning(ReadReport& report, const std::string& file) : report_(report), file_(file) {}

    // Whether the next occurrence gets a line of its own, so that a caller
    // can skip the work of describing one that will only be counted.
    bool nextIsShown() const { return count_ < kShown; }
    // Counts one occurrence at `line`; `message` is used while nextIsShown().
    void add(int64_t line, Message message);
    // The warning for the occurrences not shown, if any: `rest` with the
    // count as its %1 ("%1 more empty records are skipped (from here on)").
    void finish(const char* rest);

private:
    ReadReport& report_;
    const std::string& file_;
    size_t count_ = 0;
    int64_t firstUncountedLine_ = 0;
};

// How many numbers a warning names before "...".
inline constexpr size_t kNumbersNamedInWarning = 10;

// "1, 2, 3, ..." from the first kNumbersNamedInWarning values.
std::string FirstNumbers(const std::vector<int64_t>& values);

// The warnings of a file whose rows go by string number, `named[n]` telling
// whether string n was given (its size the highest number plus one):
//  - the strings below the highest that nothing names, left empty: how
//    many, and the first few (`namer` says what names them: a
//    catalogue's entry or a spreadsheet's record);
//  - a highest number far beyond the strings given (a 20-byte file naming
//    string 9999999 makes a table of ten million rows): that number and
//    the line that names it (`highestLine`, asked only then).
enum class Namer { Entry, Record };
void ReportNumberGaps(ReadReport& report, const std::string& file, const std::vector<bool>& named, Namer namer,
                      const std::function<int64_t()>& highestLine);

}  // namespace ghs
