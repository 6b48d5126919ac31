#include "formats/file_io.h"

#include "base/errors.h"
#include "base/file_names.h"
#include "base/wide_text_windows.h"
#include "formats/pending_temporaries.h"

#include <windows.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace ghs {
namespace {

int injectedWriteFailure = 0;

const Message kNotRegularFile(GHS_TRANSLATE_NOOP("Core", "it is not a regular file"));

// What the system said, in the words the Linux build uses where there are
// such words, and in the system's own language otherwise.
Message reasonFor(DWORD error)
{
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION || error == ERROR_USER_MAPPED_FILE ||
        error == ERROR_UNABLE_TO_REMOVE_REPLACED)
        return Message(GHS_TRANSLATE_NOOP("Core", "another program is using the file"));
    if (const int err = ErrnoForWindowsError(error); err != 0)
        return SystemReason(err);
    return Message(WindowsErrorText(error));
}

[[noreturn]] void throwOpenError(const std::string& path, const Message& reason)
{
    //: %1 is a file name, %2 the reason.
    throw FileError(Message(GHS_TRANSLATE_NOOP("Core", "Unable to open file \"%1\": %2"), {path, reason}));
}

[[noreturn]] void throwCreateError(const std::string& path, const Message& reason)
{
    //: %1 is a file name, %2 the reason.
    throw FileError(Message(GHS_TRANSLATE_NOOP("Core", "Unable to create file \"%1\": %2"), {path, reason}));
}

// Closes a handle when it goes out of scope.
class Handle {
public:
    explicit Handle(HANDLE handle) : handle_(handle) {}
    Handle(Handle&& other) noexcept : handle_(std::exchange(other.handle_, INVALID_HANDLE_VALUE)) {}
    ~Handle() { close(); }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    Handle& operator=(Handle&&) = delete;
    HANDLE get() const { return handle_; }
    bool valid() const { return handle_ != INVALID_HANDLE_VALUE; }
    bool close()
    {
        const bool closed = !valid() || CloseHandle(handle_) != 0;
        handle_ = INVALID_HANDLE_VALUE;
        return closed;
    }

private:
    HANDLE handle_;
};

constexpr DWORD kShareAll = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;

// ------------------------------------------------------------------ reading

// Readers take files on disk only: a folder is refused, and so are the
// devices every folder has a name for (CON, NUL, COM1), which would wait for
// input or never end.
Handle openForReading(const std::string& path)
{
    const std::wstring wide = WideFromUtf8(path);
    const DWORD attributes = GetFileAttributesW(wide.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY))
        throwOpenError(path, SystemReason(EISDIR));
    Handle file(CreateFileW(wide.c_str(), GENERIC_READ, kShareAll, nullptr, OPEN_EXISTING,
                            FILE_FLAG_SEQUENTIAL_SCAN, nullptr));
    if (!file.valid())
        throwOpenError(path, reasonFor(GetLastError()));
    if (GetFileType(file.get()) != FILE_TYPE_DISK)
        throwOpenError(path, kNotRegularFile);
    return file;
}

template <typename Buffer>
void readToEnd(HANDLE file, const std::string& path, size_t sizeHint, Buffer& content)
{
    constexpr size_t kMinimumRoom = size_t{1} << 16;
    // ReadFile takes a 32-bit count.
    constexpr size_t kMostPerRead = size_t{1} << 30;
    size_t used = 0;
    content.resize(sizeHint > 0 ? sizeHint + 1 : kMinimumRoom);
    for (;;) {
        if (used == content.size())
            content.resize(used * 2);
        const DWORD wanted = static_cast<DWORD>(std::min(content.size() - used, kMostPerRead));
        DWORD got = 0;
        if (!ReadFile(file, content.data() + used, wanted, &got, nullptr))
            throw FileError(Message(GHS_TRANSLATE_NOOP("Core", "Unable to read file \"%1\": %2"),
                                    {path, reasonFor(GetLastError())}));
        if (got == 0)
            break;
        used += got;
    }
    content.resize(used);
}

template <typename Buffer>
Buffer readWholeFile(const std::string& path)
{
    const Handle file = openForReading(path);
    LARGE_INTEGER size{};
    GetFileSizeEx(file.get(), &size);
    Buffer content;
    try {
        readToEnd(file.get(), path, static_cast<size_t>(size.QuadPart), content);
    } catch (const std::bad_alloc&) {
        ThrowNotEnoughMemoryToRead(path);
    }
    return content;
}

// ------------------------------------------------------------------ writing

// Where the new content must go: the file at the end of the path's links
// (a symbolic link or a junction on the way), so that every link survives;
// the path itself when there is no file yet.
std::wstring finalTargetOf(const std::string& path, bool& exists)
{
    const std::wstring wide = NativePath(path).make_preferred().native();
    Handle file(CreateFileW(wide.c_str(), 0, kShareAll, nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr));
    exists = file.valid();
    if (!exists)
        return wide;
    BY_HANDLE_FILE_INFORMATION info{};
    if (GetFileInformationByHandle(file.get(), &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        throwCreateError(path, SystemReason(EISDIR));
    if (GetFileType(file.get()) != FILE_TYPE_DISK)
        throwCreateError(path, kNotRegularFile);
    std::wstring final(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetFinalPathNameByHandleW(file.get(), final.data(), static_cast<DWORD>(final.size()),
                                                       FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length == 0)
            return wide;
        if (length < final.size()) {
            final.resize(length);
            return final;
        }
        final.resize(length + 1);
    }
}

// A save must be able to put its file in the target's place: the file may
// be written and removed, and no other program holds it open without
// letting it go (a spreadsheet that has the file open). Asked before the
// content is written, so the old file stays and nothing is left behind.
void requireReplaceable(const std::string& path, const std::wstring& target)
{
    Handle file(CreateFileW(target.c_str(), GENERIC_WRITE | DELETE, kShareAll, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file.valid())
        throwCreateError(path, reasonFor(GetLastError()));
}

std::wstring folderOf(const std::wstring& target)
{
    const size_t separator = target.find_last_of(L"\\/");
    if (separator == std::wstring::npos)
        return L".";
    if (separator == 0 || target[separator - 1] == L':')
        return target.substr(0, separator + 1);
    return target.substr(0, separator);
}

bool writeAll(HANDLE file, std::string_view content)
{
    constexpr size_t kMostPerWrite = size_t{1} << 30;
    while (!content.empty()) {
        const DWORD wanted = static_cast<DWORD>(std::min(content.size(), kMostPerWrite));
        DWORD written = 0;
        if (!WriteFile(file, content.data(), wanted, &written, nullptr))
            return false;
        content.remove_prefix(written);
    }
    return true;
}

// The temporary file beside the target, created new under a fresh name and
// recorded so that Ctrl+C or a closed console removes it.
Handle createTemporary(const std::string& path, const std::wstring& folder, std::wstring& temporary,
                       PendingTemporary& pending)
{
    TemporaryName name;
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        name.draw();
        temporary = folder + (folder.ends_with(L'\\') ? L"" : L"\\") + WideFromUtf8(name.text);
        pending.record({-1, Utf8FromWide(folder)}, name);
        Handle file(CreateFileW(temporary.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                                nullptr));
        if (file.valid())
            return file;
        const DWORD error = GetLastError();
        pending.forget();
        if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
            throwCreateError(path, reasonFor(error));
    }
    throwCreateError(path, SystemReason(EEXIST));
}

// Writes the content into the temporary file and flushes it to the disk:
// the bytes are there before the file takes the target's place.
void fill(const std::string& path, Handle& file, std::string_view content)
{
    if (!writeAll(file.get(), content))
        throwCreateError(path, reasonFor(GetLastError()));
    if (injectedWriteFailure != 0)
        throwCreateError(path, SystemReason(injectedWriteFailure));
    if (!FlushFileBuffers(file.get()))
        throwCreateError(path, reasonFor(GetLastError()));
    if (!file.close())
        throwCreateError(path, reasonFor(GetLastError()));
}

// ReplaceFileW gives the new file the old one's access control list,
// attributes, creation time and short name; a new target is a plain move,
// written through to the disk.
void putInPlace(const std::string& path, const std::wstring& temporary, const std::wstring& target, bool exists)
{
    const bool placed =
        exists ? ReplaceFileW(target.c_str(), temporary.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr,
                              nullptr) != 0
               : MoveFileExW(temporary.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
    if (!placed)
        throwCreateError(path, reasonFor(GetLastError()));
}

}  // namespace

std::string ReadWholeFile(const std::string& path)
{
    return readWholeFile<std::string>(path);
}

ByteBuffer ReadWholeFileBytes(const std::string& path)
{
    return readWholeFile<ByteBuffer>(path);
}

void ThrowNotEnoughMemoryToRead(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(WideFromUtf8(path).c_str(), GetFileExInfoStandard, &data))
        throw FileError(Message(GHS_TRANSLATE_NOOP("Core", "Not enough memory to read file \"%1\""), {path}));
    const uint64_t size = (uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow;
    throw FileError(Message(GHS_TRANSLATE_NOOP("Core", "Not enough memory to read file \"%1\" (%2 bytes)"),
                            {path, std::to_string(size)}));
}

void SetInjectedWriteFailure(int errnoValue)
{
    injectedWriteFailure = errnoValue;
}

// Every temporary file is a named one on Windows.
void SetNamedTemporaryFilesOnly(bool) {}

void WriteFileAtomically(const std::string& path, std::string_view content)
{
    bool exists = false;
    const std::wstring target = finalTargetOf(path, exists);
    if (exists)
        requireReplaceable(path, target);
    std::wstring temporary;
    PendingTemporary pending;
    Handle file = createTemporary(path, folderOf(target), temporary, pending);
    try {
        fill(path, file, content);
        putInPlace(path, temporary, target, exists);
    } catch (...) {
        file.close();
        DeleteFileW(temporary.c_str());
        throw;
    }
}

}  // namespace ghs
