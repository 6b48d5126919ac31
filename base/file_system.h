#pragma once

#include <string>

namespace ghs {

// What a path leads to, its links followed.
enum class PathKind { Missing, RegularFile, Folder, Other, Unknown };

struct PathLook {
    PathKind kind = PathKind::Unknown;
    int error = 0;  // an errno value when the kind is Unknown (the path could not be looked at)
};

PathLook LookAtPath(const std::string& path);

// Whether anything at all is at `path`, a dangling link included.
bool PathExists(const std::string& path);

// Whether the program may create files in `folder`.
bool FolderWritable(const std::string& folder);

}  // namespace ghs
