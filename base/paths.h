#pragma once

#include <string>
#include <string_view>

namespace ghs {

// The directory part of a path without its trailing separator ("" for a bare
// name; "/" stays "/").
std::string DirectoryOf(const std::string& path);

// The file name part of a path: the text after the last '/', '\' or ':'.
std::string FileNameOf(std::string_view path);

// The extension from the last dot of the file name, dot included, with A-Z
// lowered; empty when the file name has no dot.
std::string LowerExtensionOf(std::string_view path);

}  // namespace ghs
