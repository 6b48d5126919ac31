/*
 * Compares a fresh stamp with the remembered one; both empty means unchanged.
 */
#include "formats/file_stamp.h"

namespace ghs {

bool ChangedOnDisk(const std::string& path, const std::optional<FileStamp>& remembered)
{
    return StampOfFile(path) != remembered;
}

}  // namespace ghs
