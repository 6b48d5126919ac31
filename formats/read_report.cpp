#include "formats/read_report.h"

#include "base/text.h"

namespace ghs {

std::string FormatWarning(const FileWarning& warning)
{
    std::string text = warning.file;
    if (warning.line > 0)
        text.append(1, ':').append(std::to_string(warning.line));
    // One line, whatever the file's name or the text quoted from it holds.
    return EscapeControlCharacters(text + ": warning: " + warning.text);
}

}  // namespace ghs
