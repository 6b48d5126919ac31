#include "formats/read_report.h"

#include "base/text.h"

#include <algorithm>

namespace ghs {

namespace {

// A highest string number more than this many times the strings a file
// gives is far more likely a typo or a damaged file than a table to build.
constexpr size_t kSparseNumbersFactor = 1000;

}  // namespace

std::string FormatWarning(const FileWarning& warning)
{
    std::string text = warning.file;
    if (warning.line > 0)
        text.append(1, ':').append(std::to_string(warning.line));
    // One line, whatever the file's name or the text quoted from it holds.
    return EscapeControlCharacters(text + ": warning: " + warning.text);
}

void RepeatedWarning::add(long line, std::string text)
{
    if (count_++ < kShown)
        report_.warn(file_, line, std::move(text));
    else if (count_ == kShown + 1)
        firstUncountedLine_ = line;
}

void RepeatedWarning::finish(std::string_view restName)
{
    if (count_ > kShown)
        report_.warn(file_, firstUncountedLine_,
                     std::to_string(count_ - kShown) + " more " + std::string(restName) + " (from here on)");
}

std::string FirstNumbers(const std::vector<long>& values)
{
    std::string text;
    for (size_t i = 0; i < values.size() && i < kNumbersNamedInWarning; ++i)
        text += (i ? ", " : "") + std::to_string(values[i]);
    if (values.size() > kNumbersNamedInWarning)
        text += ", ...";
    return text;
}

void ReportNumberGaps(ReadReport& report, const std::string& file, const std::vector<bool>& named,
                      std::string_view namer, const std::function<long()>& highestLine)
{
    // Only the first few are named; the rest are counted.
    std::vector<long> unnamed;
    size_t count = 0;
    for (size_t number = 0; number < named.size(); ++number) {
        if (named[number])
            continue;
        if (count++ <= kNumbersNamedInWarning)
            unnamed.push_back(static_cast<long>(number));
    }
    if (count > 0)
        report.warn(file, 0,
                    (count == 1 ? std::string("1 string is") : std::to_string(count) + " strings are") +
                        " named by no " + std::string(namer) + " and left empty: " + FirstNumbers(unnamed));
    const size_t given = named.size() - count;
    if (named.size() - 1 > given * kSparseNumbersFactor)
        report.warn(file, highestLine(),
                    "string number " + std::to_string(named.size() - 1) + " is far beyond the " +
                        std::to_string(given) + (given == 1 ? " string" : " strings") +
                        " the file gives: the table gets " + std::to_string(named.size()) +
                        " rows, nearly all empty (a typing error?)");
}

}  // namespace ghs
