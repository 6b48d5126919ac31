/*
 * Cuts paths at their last separator or dot, by text alone.
 */
#include "base/paths.h"

#include "base/text.h"

namespace ghs {

std::string DirectoryOf(const std::string& path)
{
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return {};
    // For "/name" the cut below would leave an empty string, the answer for a bare name.
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string FileNameOf(std::string_view path)
{
    size_t cut = path.find_last_of("/\\:");
    return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

std::string LowerExtensionOf(std::string_view path)
{
    std::string name = FileNameOf(path);
    // Searching the file name alone keeps a folder's dot out: "v1.2/readme" has no extension.
    size_t dot = name.find_last_of('.');
    if (dot == std::string::npos)
        return {};
    return AsciiLower(std::string_view(name).substr(dot));
}

}  // namespace ghs
