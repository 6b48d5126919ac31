/*
 * Converts names between the program's UTF-8 and the UTF-16 that Windows paths hold natively.
 */
#include "base/file_names.h"

#include "base/wide_text_windows.h"

namespace ghs {

std::filesystem::path NativePath(const std::string& utf8)
{
    return std::filesystem::path(WideFromUtf8(utf8));
}

std::string Utf8Path(const std::filesystem::path& path)
{
    return Utf8FromWide(path.native());
}

}  // namespace ghs
