#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace ghs {

// Which file a path led to and how it looked: enough to tell that another
// program replaced it (a new file identity, as every save by rename gives),
// wrote into it (size or modification time) or removed it since a document
// loaded or saved it. The identity is the device and inode on POSIX, the
// volume serial number and file index on Windows.
struct FileStamp {
    uint64_t device = 0;
    uint64_t inode = 0;
    int64_t size = 0;
    int64_t modifiedSeconds = 0;
    int64_t modifiedNanoseconds = 0;

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};

// The stamp of the file at the end of `path`'s links, or nothing when
// there is none there (or it cannot be looked at).
std::optional<FileStamp> StampOfFile(const std::string& path);

// Whether the file at `path` is no longer the one `remembered` describes:
// replaced, written, removed, or made where there was none.
bool ChangedOnDisk(const std::string& path, const std::optional<FileStamp>& remembered);

}  // namespace ghs
