/*
 * Opens the file just long enough to ask Windows for its identity, size and last write time, and
 * packs the split 32-bit halves into one stamp.
 */
#include "formats/file_stamp.h"

#include "base/wide_text_windows.h"

#include <windows.h>

namespace ghs {

std::optional<FileStamp> StampOfFile(const std::string& path)
{
    // No access asked for: a file another program holds open is looked at too.
    const HANDLE file = CreateFileW(WideFromUtf8(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info{};
    const bool known = GetFileInformationByHandle(file, &info) != 0;
    // Closed before the result is checked, so the failing path does not leak the handle.
    CloseHandle(file);
    if (!known)
        return std::nullopt;
    // FILETIME counts 100-nanosecond steps.
    const uint64_t written = (uint64_t{info.ftLastWriteTime.dwHighDateTime} << 32) | info.ftLastWriteTime.dwLowDateTime;
    // Whole seconds and the rest in nanoseconds: 10000001 steps become 1 second and 100
    // nanoseconds.
    return FileStamp{info.dwVolumeSerialNumber, (uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow,
                     static_cast<int64_t>((uint64_t{info.nFileSizeHigh} << 32) | info.nFileSizeLow),
                     static_cast<int64_t>(written / 10000000), static_cast<int64_t>(written % 10000000 * 100)};
}

}  // namespace ghs
