#pragma once

#include "base/errors.h"
#include "base/large_memory.h"

#include <new>
#include <stdexcept>
#include <string>
#include <string_view>

namespace ghs {

// Reads a whole file into memory. Only regular files are read: a FIFO, a
// device or a socket is refused without waiting for it, as is a folder.
// Throws FileError ("Unable to open file "PATH": REASON") for a missing
// file, a folder, anything but a regular file, a file without read
// permission or a read error, and when the memory for the bytes cannot be
// had ("Not enough memory to read file "PATH" (N bytes)").
std::string ReadWholeFile(const std::string& path);

// The same into large-block memory, for files that can be big (a game
// strings file of a million strings): the bytes are read straight into
// memory that the kernel can back with huge pages.
ByteBuffer ReadWholeFileBytes(const std::string& path);

// Replaces the content of `path` with `content` so that a failure at any
// point leaves the old file byte for byte as it was. The bytes go to a file
// in the target's folder that has no name while it is written (a named one
// where the file system cannot make such files), are flushed to disk, and
// the file is renamed over the target, and the rename is flushed too, so a
// save that returned survives a crash.
//
// A chain of symbolic links is followed to its end, and only the file there
// is replaced: every link keeps pointing where it did. What is there must
// be a regular file (or nothing): a device, a FIFO or a socket is never
// replaced. The new file keeps the old one's permissions, access control
// list and user.* extended attributes (a list or an attribute that cannot
// be copied is an error, and nothing is replaced), and its owner and group
// where the process may set them; a new file gets 0666 less the umask. Replacing by rename splits hard links: the other names keep the
// old content. Throws FileError ("Unable to create file "PATH": REASON",
// naming the path as given) and leaves no temporary file behind.
void WriteFileAtomically(const std::string& path, std::string_view content);

// Test seam: when set, WriteFileAtomically fails with this errno after
// writing the temporary file, as a full disk would. 0 switches it off.
void SetInjectedWriteFailure(int errnoValue);

// Test seam: when set, WriteFileAtomically writes through a named temporary
// file, as it does on a file system that cannot make unnamed ones.
void SetNamedTemporaryFilesOnly(bool namedOnly);

// Throws FileError "Not enough memory to read file "PATH" (N bytes)", with
// the file's size as it is now.
[[noreturn]] void ThrowNotEnoughMemoryToRead(const std::string& path);

// Runs `read`, which reads `path` into a table, and turns the two ways a
// file can be too big for the program into errors that name it: memory
// that cannot be had, and content past what a string table holds.
template <typename Read>
decltype(auto) ReadingWithinLimits(const std::string& path, Read&& read)
{
    try {
        return read();
    } catch (const std::bad_alloc&) {
        ThrowNotEnoughMemoryToRead(path);
    } catch (const std::length_error&) {
        throw FormatError(Message(
            GHS_TRANSLATE_NOOP("Core", "Unable to read file \"%1\": it holds more than a string table can hold"),
            {path}));
    }
}

}  // namespace ghs
