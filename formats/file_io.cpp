#include "formats/file_io.h"

#include "base/errors.h"
#include "base/paths.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ghs {
namespace {

int injectedWriteFailure = 0;

[[noreturn]] void throwOpenError(const std::string& path, int err)
{
    throw FileError("Unable to open file \"" + path + "\": " + std::strerror(err));
}

[[noreturn]] void throwCreateError(const std::string& path, int err)
{
    throw FileError("Unable to create file \"" + path + "\": " + std::strerror(err));
}

// Closes a descriptor when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() { close(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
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

bool writeAll(int fd, std::string_view content)
{
    const char* data = content.data();
    size_t left = content.size();
    while (left > 0) {
        ssize_t written = ::write(fd, data, left);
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

// Where the new content must go: through a symbolic link to the file it
// names, so the link itself survives.
std::string resolveTarget(const std::string& path)
{
    struct stat st {};
    if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
        char resolved[PATH_MAX];
        if (realpath(path.c_str(), resolved))
            return resolved;
        // A dangling link: write where it points.
        char target[PATH_MAX];
        ssize_t n = readlink(path.c_str(), target, sizeof target - 1);
        if (n > 0) {
            target[n] = '\0';
            std::string t(target);
            if (t.front() == '/')
                return t;
            std::string dir = DirectoryOf(path);
            return dir.empty() ? t : dir + "/" + t;
        }
    }
    return path;
}

// Makes a rename in `dir` durable: until the directory reaches the disk, a
// crash can bring the old file back. By then the new file is in place, so a
// failure here is not reported: the old content could not be restored, and
// the file on disk is whole either way.
void flushDirectory(const std::string& dir)
{
    const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

mode_t newFileMode()
{
    mode_t mask = umask(0);
    umask(mask);
    return 0666 & ~mask;
}

// Reads to the end of the file straight into `content`, which starts with
// room for the size the file had when opened (plus one byte, so that the end
// shows without growing) and grows when the file turns out longer.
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
            throw FileError("Unable to read file \"" + path + "\": " + std::strerror(errno));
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
    Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        throwOpenError(path, errno);
    struct stat st {};
    if (fstat(fd.get(), &st) != 0)
        throwOpenError(path, errno);
    if (S_ISDIR(st.st_mode))
        throwOpenError(path, EISDIR);
    const bool sized = S_ISREG(st.st_mode) && st.st_size > 0;
    Buffer content;
    readToEnd(fd.get(), path, sized ? static_cast<size_t>(st.st_size) : 0, content);
    return content;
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

void SetInjectedWriteFailure(int errnoValue)
{
    injectedWriteFailure = errnoValue;
}

void WriteFileAtomically(const std::string& path, std::string_view content)
{
    const std::string target = resolveTarget(path);
    struct stat existing {};
    const bool exists = stat(target.c_str(), &existing) == 0;
    if (exists && S_ISDIR(existing.st_mode))
        throwCreateError(path, EISDIR);
    if (exists && faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0)
        throwCreateError(path, errno);

    std::string dir = DirectoryOf(target);
    std::string pattern = (dir.empty() ? std::string(".") : dir) + "/." + FileNameOf(target) + ".XXXXXX";
    std::string tempName = pattern;
    Descriptor fd(mkstemp(tempName.data()));
    if (fd.get() < 0)
        throwCreateError(path, errno);

    auto fail = [&](int err) {
        fd.close();
        ::unlink(tempName.c_str());
        throwCreateError(path, err);
    };
    if (!writeAll(fd.get(), content))
        fail(errno);
    if (injectedWriteFailure != 0)
        fail(injectedWriteFailure);
    if (fchmod(fd.get(), exists ? (existing.st_mode & 07777) : newFileMode()) != 0)
        fail(errno);
    // The bytes reach the disk before the rename, so a crash leaves either
    // the old file or the whole new one. fdatasync skips only the times.
    if (fdatasync(fd.get()) != 0)
        fail(errno);
    if (fd.close() != 0)
        fail(errno);
    if (::rename(tempName.c_str(), target.c_str()) != 0)
        fail(errno);
    flushDirectory(dir.empty() ? std::string(".") : dir);
}

}  // namespace ghs
