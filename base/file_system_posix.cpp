/*
 * Answers questions about paths with one system call each.
 */
#include "base/file_system.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace ghs {

PathLook LookAtPath(const std::string& path)
{
    struct stat st {};
    // Only ENOENT counts as missing: a path that runs through a regular file (ENOTDIR) comes back
    // as Unknown.
    if (::stat(path.c_str(), &st) != 0)
        return errno == ENOENT ? PathLook{PathKind::Missing} : PathLook{PathKind::Unknown, errno};
    if (S_ISREG(st.st_mode))
        return {PathKind::RegularFile};
    return {S_ISDIR(st.st_mode) ? PathKind::Folder : PathKind::Other};
}

bool PathExists(const std::string& path)
{
    struct stat st {};
    // stat would fail on a dangling link; lstat looks at the link itself.
    return lstat(path.c_str(), &st) == 0;
}

bool FolderWritable(const std::string& folder)
{
    return access(folder.c_str(), W_OK) == 0;
}

}  // namespace ghs
