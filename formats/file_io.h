#pragma once

#include "base/large_memory.h"

#include <string>
#include <string_view>

namespace ghs {

// Reads a whole file into memory. Throws FileError
// ("Unable to open file "PATH": REASON") for a missing file, a folder, a file
// without read permission or a read error.
std::string ReadWholeFile(const std::string& path);

// The same into large-block memory, for files that can be big (a game
// strings file of a million strings): the bytes are read straight into
// memory that the kernel can back with huge pages.
ByteBuffer ReadWholeFileBytes(const std::string& path);

// Replaces the content of `path` with `content` so that a failure at any
// point leaves the old file byte for byte as it was: the bytes go to a
// temporary file beside the target, are flushed to disk, and the temporary
// file is renamed over the target, and the rename is flushed too, so a
// save that returned survives a crash. An existing file keeps its permissions;
// a symbolic link keeps pointing where it did and the linked file gets the
// new content. Throws FileError ("Unable to create file "PATH": REASON") and
// leaves no temporary file behind.
void WriteFileAtomically(const std::string& path, std::string_view content);

// Test seam: when set, WriteFileAtomically fails with this errno after
// writing the temporary file, as a full disk would. 0 switches it off.
void SetInjectedWriteFailure(int errnoValue);

}  // namespace ghs
