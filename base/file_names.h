#pragma once

#include <filesystem>
#include <string>

namespace ghs {

// File names inside the program are UTF-8 byte strings. The system takes
// them as its own kind of name: the same bytes on POSIX (where a name need
// not be UTF-8), UTF-16 through the wide API on Windows, never the ANSI code
// page, which cannot hold most names ("é" would come back as "Ã©", 日本 as
// "??").
std::filesystem::path NativePath(const std::string& utf8);
std::string Utf8Path(const std::filesystem::path& path);

}  // namespace ghs
