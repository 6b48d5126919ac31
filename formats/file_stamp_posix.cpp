/*
 * Stamps a file through stat, which follows symbolic links, so a link pointed at another file
 * gives another identity.
 */
#include "formats/file_stamp.h"

#include <sys/stat.h>

namespace ghs {

std::optional<FileStamp> StampOfFile(const std::string& path)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return std::nullopt;
    return FileStamp{st.st_dev, st.st_ino, st.st_size, st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
}

}  // namespace ghs
