#include "base/file_system.h"

#include "base/wide_text_windows.h"

#include <windows.h>

#include <cerrno>

namespace ghs {

PathLook LookAtPath(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(WideFromUtf8(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES) {
        const DWORD error = GetLastError();
        const int err = ErrnoForWindowsError(error);
        return err == ENOENT ? PathLook{PathKind::Missing} : PathLook{PathKind::Unknown, err != 0 ? err : EIO};
    }
    if (attributes & FILE_ATTRIBUTE_DIRECTORY)
        return {PathKind::Folder};
    // Devices (CON, NUL, COM1) have names in every folder: they are not files.
    const HANDLE file = CreateFileW(WideFromUtf8(path).c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {PathKind::RegularFile};
    const DWORD type = GetFileType(file);
    CloseHandle(file);
    return {type == FILE_TYPE_DISK ? PathKind::RegularFile : PathKind::Other};
}

bool PathExists(const std::string& path)
{
    return GetFileAttributesW(WideFromUtf8(path).c_str()) != INVALID_FILE_ATTRIBUTES;
}

// Windows says who may write a folder in its access control list, which the
// read-only attribute does not show: the answer is a file made and removed.
bool FolderWritable(const std::string& folder)
{
    std::wstring probe = WideFromUtf8(folder);
    if (!probe.empty() && probe.back() != L'\\' && probe.back() != L'/')
        probe += L'\\';
    probe += L".ghs-write-probe-" + std::to_wstring(GetCurrentProcessId());
    const HANDLE file = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                    FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(file);
    return true;
}

}  // namespace ghs
