#include "formats/file_io.h"

#include "base/errors.h"
#include "base/paths.h"
#include "formats/file_attributes.h"
#include "formats/pending_temporaries.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ghs {
namespace {

int injectedWriteFailure = 0;
bool namedTemporaryFilesOnly = false;

const Message kNotRegularFile(GHS_TRANSLATE_NOOP("Core", "it is not a regular file"));

[[noreturn]] void throwOpenError(const std::string& path, const Message& reason)
{
    //: %1 is a file name, %2 the reason.
    throw FileError(Message(GHS_TRANSLATE_NOOP("Core", "Unable to open file \"%1\": %2"), {path, reason}));
}

[[noreturn]] void throwOpenError(const std::string& path, int err)
{
    throwOpenError(path, SystemReason(err));
}

[[noreturn]] void throwCreateError(const std::string& path, const Message& reason)
{
    //: %1 is a file name, %2 the reason.
    throw FileError(Message(GHS_TRANSLATE_NOOP("Core", "Unable to create file \"%1\": %2"), {path, reason}));
}

[[noreturn]] void throwCreateError(const std::string& path, int err)
{
    throwCreateError(path, SystemReason(err));
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
    ~Descriptor() { close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor& operator=(Descriptor&&) = delete;
    int get() const { return fd_; }
    int close()
    {
        int result = 0;
        if (fd_ >= 0)
            result = ::close(fd_);
        fd_ = -1;
        return result;
    }

private:
    int fd_;
};

// ------------------------------------------------------------------ reading

void refuseUnlessRegular(const std::string& path, const struct stat& st)
{
    if (S_ISDIR(st.st_mode))
        throwOpenError(path, EISDIR);
    if (!S_ISREG(st.st_mode))
        throwOpenError(path, kNotRegularFile);
}

// Readers take regular files only: a FIFO would hold the open until some
// writer came, and a device may never end or may act on being opened. The
// path is looked at before it is opened, so that no device is ever opened,
// and the descriptor once more after, since the path may have changed in
// between; the open itself never waits.
Descriptor openForReading(const std::string& path, struct stat& st)
{
    if (::stat(path.c_str(), &st) == 0)
        refuseUnlessRegular(path, st);
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (fd.get() < 0)
        throwOpenError(path, errno);
    if (fstat(fd.get(), &st) != 0)
        throwOpenError(path, errno);
    refuseUnlessRegular(path, st);
    const int flags = fcntl(fd.get(), F_GETFL);
    if (flags < 0 || fcntl(fd.get(), F_SETFL, flags & ~O_NONBLOCK) != 0)
        throwOpenError(path, errno);
    return fd;
}

// Reads to the end of the file straight into `content`, which starts with
// room for the size the file had when opened (plus one byte, so that the end
// shows without growing) and grows when the file turns out longer (files of
// /proc say they are empty).
template <typename Buffer>
void readToEnd(int fd, const std::string& path, size_t sizeHint, Buffer& content)
{
    constexpr size_t kMinimumRoom = size_t{1} << 16;
    size_t used = 0;
    content.resize(sizeHint > 0 ? sizeHint + 1 : kMinimumRoom);
    for (;;) {
        if (used == content.size())
            content.resize(used * 2);
        const ssize_t n = ::read(fd, content.data() + used, content.size() - used);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw FileError(
                Message(GHS_TRANSLATE_NOOP("Core", "Unable to read file \"%1\": %2"), {path, SystemReason(errno)}));
        }
        if (n == 0)
            break;
        used += static_cast<size_t>(n);
    }
    content.resize(used);
}

template <typename Buffer>
Buffer readWholeFile(const std::string& path)
{
    struct stat st {};
    const Descriptor fd = openForReading(path, st);
    Buffer content;
    try {
        readToEnd(fd.get(), path, static_cast<size_t>(st.st_size), content);
    } catch (const std::bad_alloc&) {
        ThrowNotEnoughMemoryToRead(path);
    }
    return content;
}

// ------------------------------------------------------------------ writing

bool writeAll(int fd, std::string_view content)
{
    const char* data = content.data();
    size_t left = content.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

// As many links as the kernel itself follows in one path.
constexpr int kMaxLinkHops = 40;

std::string linkTextOf(const std::string& link, const std::string& requested)
{
    std::string text(PATH_MAX, '\0');
    const ssize_t n = readlink(link.c_str(), text.data(), text.size());
    if (n < 0)
        throwCreateError(requested, errno);
    if (static_cast<size_t>(n) == text.size())
        throwCreateError(requested, ENAMETOOLONG);
    text.resize(static_cast<size_t>(n));
    return text;
}

// Where the new content must go: through every symbolic link of a chain to
// the file at its end, which need not exist yet (a link may point to a file
// still to be made), so that every link survives.
std::string finalTargetOf(const std::string& path)
{
    std::string current = path;
    for (int hop = 0; hop <= kMaxLinkHops; ++hop) {
        struct stat st {};
        if (lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode))
            return current;
        const std::string next = linkTextOf(current, path);
        const std::string directory = DirectoryOf(current);
        if (next.starts_with('/') || directory.empty())
            current = next;
        else
            current = (directory == "/" ? std::string() : directory) + "/" + next;
    }
    throwCreateError(path, ELOOP);
}

// The last component of a path, its name inside its directory.
std::string baseNameOf(const std::string& path)
{
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// What the target must be for a save to replace it: a regular file that
// the process may write.
void requireReplaceable(const std::string& path, const std::string& target, const struct stat& st)
{
    if (S_ISDIR(st.st_mode))
        throwCreateError(path, EISDIR);
    if (!S_ISREG(st.st_mode))
        throwCreateError(path, kNotRegularFile);
    if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        throwCreateError(path, errno);
}

// One replacement: the path as the caller gave it (for messages), the
// file it leads to, that file's directory and name, and the file there
// now, if any.
struct Replacement {
    const std::string& path;
    const std::string& target;
    int directory;
    std::string name;
    const struct stat* existing;
    std::string_view content;
};

// The new file takes the old one's place, so it takes its owner, group,
// permissions, access control list and extended attributes, before any
// content is written to it: a named temporary file never shows the content
// to more people than the old file did. Only root may give a file to
// another user, and an owner may give it only to a group of his own; where
// the process may not, the new file stays the saving user's, as with any
// editor that saves by rename.
void keepOwnerAndPermissions(const Replacement& job, int fd)
{
    const struct stat& old = *job.existing;
    struct stat created {};
    if (fstat(fd, &created) == 0 && (created.st_uid != old.st_uid || created.st_gid != old.st_gid)) {
        if (fchown(fd, old.st_uid, old.st_gid) != 0)
            (void)fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    }
    // After fchown, which clears the set-user-ID and set-group-ID bits.
    if (fchmod(fd, old.st_mode & 07777) != 0)
        throwCreateError(job.path, errno);
    CopyAccessAttributes(job.path, job.target, fd);
}

// A write by a user without the right to keep them clears the set-user-ID
// and set-group-ID bits: they are given back once the content is in.
void restoreSetIdBits(const Replacement& job, int fd)
{
    const mode_t mode = job.existing->st_mode & 07777;
    if ((mode & (S_ISUID | S_ISGID)) != 0 && fchmod(fd, mode) != 0)
        throwCreateError(job.path, errno);
}

// Writes the content into the new file and flushes it: the bytes reach
// the disk before the rename, so a crash leaves either the old file or the
// whole new one. fdatasync skips only the times. A new target needs no
// mode: the file was created with 0666, less the umask (or as the folder's
// default permissions say), by the kernel.
void fill(const Replacement& job, int fd)
{
    if (job.existing)
        keepOwnerAndPermissions(job, fd);
    if (!writeAll(fd, job.content))
        throwCreateError(job.path, errno);
    if (injectedWriteFailure != 0)
        throwCreateError(job.path, injectedWriteFailure);
    if (job.existing)
        restoreSetIdBits(job, fd);
    if (fdatasync(fd) != 0)
        throwCreateError(job.path, errno);
}

// Renames the temporary file `name` over the target, or removes it and
// throws.
void renameOverTarget(const Replacement& job, const TemporaryName& name)
{
    if (renameat(job.directory, name.text, job.directory, job.name.c_str()) != 0) {
        const int err = errno;
        unlinkat(job.directory, name.text, 0);
        throwCreateError(job.path, err);
    }
}

// Gives the unnamed file `fd` a temporary name in the target's directory.
// Returns false when the system cannot (no /proc, and no right to link by
// descriptor).
bool linkUnderTemporaryName(const Replacement& job, int fd, TemporaryName& name, PendingTemporary& pending)
{
    char byDescriptor[32];
    std::snprintf(byDescriptor, sizeof byDescriptor, "/proc/self/fd/%d", fd);
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        name.draw();
        pending.record({job.directory}, name);
        if (linkat(AT_FDCWD, byDescriptor, job.directory, name.text, AT_SYMLINK_FOLLOW) == 0)
            return true;
        int err = errno;
        if (err != EEXIST) {
            // Without /proc, linking by descriptor needs the right to read
            // any file.
            if (linkat(fd, "", job.directory, name.text, AT_EMPTY_PATH) == 0)
                return true;
            err = errno;
        }
        pending.forget();
        if (err != EEXIST)
            return false;
    }
    return false;
}

// The file is written without a name, so that nothing is left behind
// whatever ends the process meanwhile, and is given one only to be renamed
// over the target. Returns false when the file system cannot make such a
// file or it cannot be named.
bool replaceThroughUnnamedFile(const Replacement& job)
{
    Descriptor fd(openat(job.directory, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
    if (fd.get() < 0) {
        if (errno == EOPNOTSUPP || errno == EISDIR || errno == EINVAL)
            return false;
        throwCreateError(job.path, errno);
    }
    fill(job, fd.get());
    TemporaryName name;
    PendingTemporary pending;
    if (!linkUnderTemporaryName(job, fd.get(), name, pending))
        return false;
    if (fd.close() != 0) {
        const int err = errno;
        unlinkat(job.directory, name.text, 0);
        throwCreateError(job.path, err);
    }
    renameOverTarget(job, name);
    return true;
}

// Where unnamed files cannot be had: a named one, recorded while it exists
// so that the converter can remove it when a signal ends it.
void replaceThroughNamedFile(const Replacement& job)
{
    TemporaryName name;
    PendingTemporary pending;
    int created = -1;
    constexpr int kAttempts = 100;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        name.draw();
        pending.record({job.directory}, name);
        created = openat(job.directory, name.text, O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (created >= 0 || errno != EEXIST)
            break;
    }
    if (created < 0)
        throwCreateError(job.path, errno);
    Descriptor fd(created);
    try {
        fill(job, fd.get());
        if (fd.close() != 0)
            throwCreateError(job.path, errno);
    } catch (...) {
        fd.close();
        unlinkat(job.directory, name.text, 0);
        throw;
    }
    renameOverTarget(job, name);
}

// Makes a rename in `directory` durable: until the directory reaches the
// disk, a crash can bring the old file back. By then the new file is in
// place, so a failure here is not reported: the old content could not be
// restored, and the file on disk is whole either way.
void flushDirectory(const std::string& directory)
{
    const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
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
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        throw FileError(Message(GHS_TRANSLATE_NOOP("Core", "Not enough memory to read file \"%1\""), {path}));
    throw FileError(Message(GHS_TRANSLATE_NOOP("Core", "Not enough memory to read file \"%1\" (%2 bytes)"),
                            {path, std::to_string(st.st_size)}));
}

void SetInjectedWriteFailure(int errnoValue)
{
    injectedWriteFailure = errnoValue;
}

void SetNamedTemporaryFilesOnly(bool namedOnly)
{
    namedTemporaryFilesOnly = namedOnly;
}

void WriteFileAtomically(const std::string& path, std::string_view content)
{
    const std::string target = finalTargetOf(path);
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists)
        requireReplaceable(path, target, existing);

    const std::string directoryPath = DirectoryOf(target).empty() ? std::string(".") : DirectoryOf(target);
    // O_PATH: a folder the process may write but not list still takes files.
    const Descriptor directory(::open(directoryPath.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() < 0)
        throwCreateError(path, errno);
    const Replacement job{path, target, directory.get(), baseNameOf(target), exists ? &existing : nullptr, content};
    if (namedTemporaryFilesOnly || !replaceThroughUnnamedFile(job))
        replaceThroughNamedFile(job);
    flushDirectory(directoryPath);
}

}  // namespace ghs
