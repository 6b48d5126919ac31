#include "base/file_names.h"

namespace ghs {

// The name's bytes are the system's, UTF-8 or not.
std::filesystem::path NativePath(const std::string& utf8)
{
    return std::filesystem::path(utf8);
}

std::string Utf8Path(const std::filesystem::path& path)
{
    return path.string();
}

}  // namespace ghs
