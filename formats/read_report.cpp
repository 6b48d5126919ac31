#include "formats/read_report.h"

#include "base/text.h"

#include <cstdint>
#include <algorithm>

namespace ghs {

namespace {

// A highest string number more than this many times the strings a file
// gives is far more likely a typo or a damaged file than a table to build.
constexpr size_t kSparseNumbersFactor = 1000;

}  // namespace

std::string FormatWarning(const FileWarning& warning, const Message::Translate& translate)
{
    //: A warning of a file read: %1 the file, %2 the line, %3 what it says.
    const Message line = warning.line > 0 ? Message(GHS_TRANSLATE_NOOP("Core", "%1:%2: warning: %3"),
                                                    {warning.file, std::to_string(warning.line), warning.message})
                                          : Message(GHS_TRANSLATE_NOOP("Core", "%1: warning: %2"),
                                                    {warning.file, warning.message});
    // One line, whatever the file's name or the text quoted from it holds.
    return EscapeControlCharacters(translate ? line.text(translate) : line.text());
}

void RepeatedWarning::add(int64_t line, Message message)
{
    if (count_++ < kShown)
        report_.warn(file_, line, std::move(message));
    else if (count_ == kShown + 1)
        firstUncountedLine_ = line;
}

void RepeatedWarning::finish(const char* rest)
{
    if (count_ > kShown)
        report_.warn(file_, firstUncountedLine_, Message(rest, {std::to_string(count_ - kShown)}));
}

std::string FirstNumbers(const std::vector<int64_t>& values)
{
    std::string text;
    for (size_t i = 0; i < values.size() && i < kNumbersNamedInWarning; ++i)
        text += (i ? ", " : "") + std::to_string(values[i]);
    if (values.size() > kNumbersNamedInWarning)
        text += ", ...";
    return text;
}

namespace {

Message emptyStringsMessage(size_t count, Namer namer, const std::vector<int64_t>& unnamed)
{
    const char* pattern = nullptr;
    if (namer == Namer::Entry)
        pattern = count == 1 ? GHS_TRANSLATE_NOOP("Core", "1 string is named by no entry and left empty: %2")
                             : GHS_TRANSLATE_NOOP("Core", "%1 strings are named by no entry and left empty: %2");
    else
        pattern = count == 1 ? GHS_TRANSLATE_NOOP("Core", "1 string is named by no record and left empty: %2")
                             : GHS_TRANSLATE_NOOP("Core", "%1 strings are named by no record and left empty: %2");
    return Message(pattern, {std::to_string(count), FirstNumbers(unnamed)});
}

}  // namespace

void ReportNumberGaps(ReadReport& report, const std::string& file, const std::vector<bool>& named, Namer namer,
                      const std::function<int64_t()>& highestLine)
{
    // Only the first few are named; the rest are counted.
    std::vector<int64_t> unnamed;
    size_t count = 0;
    for (size_t number = 0; number < named.size(); ++number) {
        if (named[number])
            continue;
        if (count++ <= kNumbersNamedInWarning)
            unnamed.push_back(static_cast<int64_t>(number));
    }
    if (count > 0)
        report.warn(file, 0, emptyStringsMessage(count, namer, unnamed));
    const size_t given = named.size() - count;
    if (named.size() - 1 > given * kSparseNumbersFactor)
        //: %1 a string number, %2 how many strings the file gives, %3 the rows the table gets.
        report.warn(file, highestLine(),
                    Message(given == 1 ? GHS_TRANSLATE_NOOP("Core", "string number %1 is far beyond the %2 string the "
                                                                    "file gives: the table gets %3 rows, nearly all "
                                                                    "empty (a typing error?)")
                                       : GHS_TRANSLATE_NOOP("Core", "string number %1 is far beyond the %2 strings the "
                                                                    "file gives: the table gets %3 rows, nearly all "
                                                                    "empty (a typing error?)"),
                            {std::to_string(named.size() - 1), std::to_string(given), std::to_string(named.size())}));
}

}  // namespace ghs
