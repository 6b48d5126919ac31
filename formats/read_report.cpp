#include "formats/read_report.h"

namespace ghs {

std::string FormatWarning(const FileWarning& warning)
{
    std::string text = warning.file;
    if (warning.line > 0)
        text += ":" + std::to_string(warning.line);
    return text + ": warning: " + warning.text;
}

}  // namespace ghs
