#pragma once

#include "table/large_memory.h"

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

// The directory part of a path without its trailing separator ("" for a bare
// name; "/" stays "/").
std::string DirectoryOf(const std::string& path);

// The file name part of a path: the text after the last '/', '\' or ':'.
std::string FileNameOf(std::string_view path);

// The extension from the last dot of the file name, dot included, with A-Z
// lowered; empty when the file name has no dot.
std::string LowerExtensionOf(std::string_view path);

}  // namespace ghs
