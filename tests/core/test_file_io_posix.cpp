// Windows: the POSIX save (unnamed O_TMPFILE files, modes, owners, ACLs and
// extended attributes, FIFOs, devices, hard links, the umask); the Windows
// save is tested by test_file_io_windows

#include "formats/file_io.h"

#include "base/errors.h"
#include "formats/file_attributes.h"
#include "formats/pending_temporaries.h"
#include "tests/core/test_support.h"

#include <gtest/gtest.h>

#include <acl/libacl.h>
#include <sys/acl.h>
#include <sys/xattr.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

// Counts every call of umask in this program: saving must not change the
// mask of a process whose other threads create files.
std::atomic<int> umaskCalls{0};
extern "C" mode_t umask(mode_t mask) noexcept
{
    ++umaskCalls;
    return static_cast<mode_t>(syscall(SYS_umask, mask));
}

namespace ghs {
namespace {

namespace fs = std::filesystem;

std::string PatternOf(size_t size)
{
    std::string bytes(size, '\0');
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 31 + i / 4096) & 0xFF);
    return bytes;
}

std::string TextOf(const ByteBuffer& buffer)
{
    return std::string(buffer.data(), buffer.size());
}

// A Unix socket bound at `path`; the socket file stays when it is closed.
bool MakeSocket(const std::string& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path)
        return false;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    const bool bound = fd >= 0 && bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(fd);
    return bound;
}

class FileIoTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "ghs_io_XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }
    std::string pathOf(const std::string& name) const { return (dir_ / name).string(); }
    std::string write(const std::string& name, const std::string& bytes) const
    {
        const std::string path = pathOf(name);
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    fs::path dir_;
};

// Both readers give the file's bytes, whatever its size: empty, smaller and
// larger than one read, and larger than a large block.
TEST_F(FileIoTest, WholeFileReadsGiveEveryByte)
{
    for (size_t size : {size_t{0}, size_t{1}, size_t{4095}, size_t{70000}, size_t{3} << 20}) {
        const std::string bytes = PatternOf(size);
        const std::string path = write("f" + std::to_string(size), bytes);
        EXPECT_EQ(ReadWholeFile(path), bytes) << size;
        EXPECT_EQ(TextOf(ReadWholeFileBytes(path)), bytes) << size;
    }
}

std::string readWith(int reader, const std::string& path)
{
    return reader == 0 ? ReadWholeFile(path) : TextOf(ReadWholeFileBytes(path));
}

// A FIFO, a socket, a device: the readers refuse each at once. A FIFO
// without a writer would otherwise hold the open forever.
TEST_F(FileIoTest, WholeFileReadsRefuseWhatIsNotARegularFileWithoutWaiting)
{
    const std::string fifo = pathOf("pipe.txt");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const std::string socket = pathOf("socket.txt");
    ASSERT_TRUE(MakeSocket(socket));
    for (const std::string& path : {fifo, socket, std::string("/dev/null")}) {
        for (int reader = 0; reader < 2; ++reader) {
            auto outcome = std::async(std::launch::async, [&] {
                try {
                    readWith(reader, path);
                    return std::string("read");
                } catch (const FileError& e) {
                    return std::string(e.what());
                }
            });
            if (outcome.wait_for(std::chrono::seconds(10)) == std::future_status::timeout) {
                ADD_FAILURE() << "the read of " << path << " waits";
                // A writer that comes and goes ends the wait.
                close(open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
            }
            EXPECT_EQ(outcome.get(), "Unable to open file \"" + path + "\": it is not a regular file");
        }
    }
}

// A file larger than the memory left is an error that names it and its
// size, not a crash.
TEST_F(FileIoTest, WholeFileReadsNameAFileLargerThanTheMemoryLeft)
{
    if (kNoLittleMemory)
        GTEST_SKIP() << kNoLittleMemory;
    const std::string path = pathOf("huge.dat");
    MakeSparseFile(path, int64_t{1} << 30);
    for (int reader = 0; reader < 2; ++reader) {
        const ChildOutcome outcome = RunWithLittleMemory(size_t{256} << 20, [&] {
            try {
                return std::to_string(readWith(reader, path).size());
            } catch (const FileError& e) {
                return std::string(e.what());
            }
        });
        EXPECT_EQ(outcome.status, 0) << reader;
        EXPECT_EQ(outcome.text, "Not enough memory to read file \"" + path + "\" (1073741824 bytes)") << reader;
    }
}

TEST_F(FileIoTest, WholeFileReadsNameTheFileThatCannotBeOpened)
{
    const std::string missing = pathOf("missing.dat");
    const std::string folder = dir_.string();
    for (const std::string& path : {missing, folder}) {
        for (int reader = 0; reader < 2; ++reader) {
            try {
                if (reader == 0)
                    ReadWholeFile(path);
                else
                    ReadWholeFileBytes(path);
                ADD_FAILURE() << path << " read";
            } catch (const FileError& e) {
                EXPECT_NE(std::string(e.what()).find("Unable to open file \"" + path + "\": "), std::string::npos)
                    << e.what();
            }
        }
    }
}

// ------------------------------------------------------------------ writing

// Every entry of a folder, so that a test sees a temporary file left over.
std::vector<std::string> entriesOf(const fs::path& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

std::string writeError(const std::string& path)
{
    try {
        WriteFileAtomically(path, "new");
        return "written";
    } catch (const FileError& e) {
        return e.what();
    }
}

// A FIFO, a socket or a device at the end of the path, directly or through
// links, is never replaced: the error names the path as given, and the
// node, the links and the folder stay as they were.
void expectNodeNotReplaced(const fs::path& folder)
{
    const std::string node = (folder / "node.dat").string();
    fs::create_symlink("node.dat", folder / "link.dat");
    fs::create_symlink("link.dat", folder / "chain.dat");
    struct stat before {};
    ASSERT_EQ(lstat(node.c_str(), &before), 0);
    for (const char* name : {"node.dat", "link.dat", "chain.dat"}) {
        const std::string path = (folder / name).string();
        EXPECT_EQ(writeError(path), "Unable to create file \"" + path + "\": it is not a regular file");
    }
    struct stat after {};
    ASSERT_EQ(lstat(node.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT);
    EXPECT_EQ(after.st_rdev, before.st_rdev);
    EXPECT_EQ(fs::read_symlink(folder / "link.dat"), "node.dat");
    EXPECT_EQ(fs::read_symlink(folder / "chain.dat"), "link.dat");
    EXPECT_EQ(entriesOf(folder), (std::vector<std::string>{"chain.dat", "link.dat", "node.dat"}));
}

TEST_F(FileIoTest, WritesNeverReplaceAFifoOrASocket)
{
    fs::create_directories(dir_ / "fifo");
    ASSERT_EQ(mkfifo((dir_ / "fifo" / "node.dat").c_str(), 0666), 0);
    expectNodeNotReplaced(dir_ / "fifo");
    fs::create_directories(dir_ / "socket");
    ASSERT_TRUE(MakeSocket((dir_ / "socket" / "node.dat").string()));
    expectNodeNotReplaced(dir_ / "socket");
}

TEST_F(FileIoTest, WritesNeverReplaceADevice)
{
    // A null device of the test's own, so the system's /dev/null is never at
    // risk; only root may make one, and a container may forbid even that.
    if (mknod((dir_ / "node.dat").c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "cannot make a device node here (root only): " << std::strerror(errno);
    expectNodeNotReplaced(dir_);
}

// A chain of links, relative ones through other folders included, leads to
// the file that is replaced, or made when the chain ends nowhere yet; every
// link stays a link to where it pointed.
TEST_F(FileIoTest, WritesFollowAChainOfLinksToItsEnd)
{
    fs::create_directories(dir_ / "links");
    fs::create_directories(dir_ / "real");
    for (const char* end : {"existing.dat", "missing.dat"}) {
        SCOPED_TRACE(end);
        const std::string stem = fs::path(end).stem().string();
        const fs::path target = dir_ / "real" / end;
        if (std::string_view(end) == "existing.dat")
            write("real/existing.dat", "old");
        const std::string middle = "links/" + stem + "-b.dat";
        fs::create_symlink("../real/" + std::string(end), dir_ / middle);
        fs::create_symlink(middle, dir_ / (stem + "-a.dat"));

        WriteFileAtomically(pathOf(stem + "-a.dat"), "new");
        EXPECT_EQ(ReadWholeFile(target.string()), "new");
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
        EXPECT_EQ(fs::read_symlink(dir_ / (stem + "-a.dat")), middle);
        EXPECT_EQ(fs::read_symlink(dir_ / middle), "../real/" + std::string(end));
    }
    EXPECT_EQ(entriesOf(dir_ / "real"), (std::vector<std::string>{"existing.dat", "missing.dat"}));

    fs::create_symlink("loop-b.dat", dir_ / "loop-a.dat");
    fs::create_symlink("loop-a.dat", dir_ / "loop-b.dat");
    const std::string loop = pathOf("loop-a.dat");
    EXPECT_EQ(writeError(loop), "Unable to create file \"" + loop + "\": " + std::strerror(ELOOP));
}

// The temporary name does not grow with the target's: a name of as many
// bytes as the file system allows is written and replaced, through an
// unnamed temporary file and through a named one alike.
TEST_F(FileIoTest, WritesTakeNamesAsLongAsTheFileSystemAllows)
{
    for (bool namedOnly : {false, true}) {
        SetNamedTemporaryFilesOnly(namedOnly);
        for (size_t length : {size_t{248}, size_t{255}}) {
            const std::string name = std::string(length - 4, 'n') + ".dat";
            const std::string path = pathOf(name);
            WriteFileAtomically(path, "first");
            WriteFileAtomically(path, "second");
            EXPECT_EQ(ReadWholeFile(path), "second") << length << (namedOnly ? " named" : " unnamed");
            EXPECT_EQ(entriesOf(dir_), std::vector<std::string>{name});
            fs::remove(path);
        }
    }
    SetNamedTemporaryFilesOnly(false);
}

// Root replacing another user's file gives the new file to that user and
// group, with the same permissions, so its owner can still read it.
TEST_F(FileIoTest, WritesKeepTheOwnerAndGroupOfAReplacedFile)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    const std::string path = write("theirs.dat", "old");
    ASSERT_EQ(chown(path.c_str(), 12345, 23456), 0);
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    for (bool namedOnly : {false, true}) {
        SetNamedTemporaryFilesOnly(namedOnly);
        WriteFileAtomically(path, namedOnly ? "named" : "unnamed");
        struct stat st {};
        ASSERT_EQ(stat(path.c_str(), &st), 0);
        EXPECT_EQ(st.st_uid, 12345u);
        EXPECT_EQ(st.st_gid, 23456u);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        EXPECT_EQ(ReadWholeFile(path), namedOnly ? "named" : "unnamed");
    }
    SetNamedTemporaryFilesOnly(false);
}

// The access control list of a file, in its long text form ("" when the
// file system keeps none).
std::string aclOf(const std::string& path)
{
    const acl_t acl = acl_get_file(path.c_str(), ACL_TYPE_ACCESS);
    if (!acl)
        return "";
    char* text = acl_to_text(acl, nullptr);
    const std::string result = text ? text : "";
    acl_free(text);
    acl_free(acl);
    return result;
}

std::string userAttributeOf(const std::string& path)
{
    char value[64] = {};
    const ssize_t size = getxattr(path.c_str(), "user.ghs.note", value, sizeof value);
    return size < 0 ? std::string("none") : std::string(value, static_cast<size_t>(size));
}

// A file shared with one more user (the group bits are the list's mask)
// keeps its list, its mode and its user.* attributes through a save; where
// the list cannot be copied the save fails and the old file stays as it was,
// never with the mask as its group's permissions.
TEST_F(FileIoTest, WritesKeepTheAccessControlListAndExtendedAttributes)
{
    const std::string path = write("shared.dat", "old");
    ASSERT_EQ(chmod(path.c_str(), 0640), 0);
    if (std::system(("setfacl -m user:12345:rw- '" + path + "' 2>/dev/null").c_str()) != 0)
        GTEST_SKIP() << "setfacl is missing or the file system of " << dir_ << " refuses access control lists";
    if (setxattr(path.c_str(), "user.ghs.note", "kept", 4, 0) != 0)
        GTEST_SKIP() << "the file system of " << dir_ << " refuses user.* attributes: " << std::strerror(errno);
    const std::string acl = aclOf(path);
    ASSERT_NE(acl.find("user:12345:rw-"), std::string::npos) << acl;
    struct stat before {};
    ASSERT_EQ(stat(path.c_str(), &before), 0);

    for (bool namedOnly : {false, true}) {
        SetNamedTemporaryFilesOnly(namedOnly);
        const std::string content = namedOnly ? "named" : "unnamed";
        WriteFileAtomically(path, content);
        struct stat after {};
        ASSERT_EQ(stat(path.c_str(), &after), 0);
        EXPECT_EQ(after.st_mode, before.st_mode) << content;
        EXPECT_EQ(aclOf(path), acl) << content;
        EXPECT_EQ(userAttributeOf(path), "kept") << content;

        SetInjectedAclCopyFailure(EPERM);
        try {
            WriteFileAtomically(path, "lost");
            ADD_FAILURE() << "a save whose access control list cannot be copied succeeded";
        } catch (const FileError& e) {
            EXPECT_STREQ(e.what(), ("Unable to create file \"" + path +
                                    "\": its access control list could not be copied to the new file: "
                                    "Operation not permitted").c_str());
        }
        SetInjectedAclCopyFailure(0);
        EXPECT_EQ(ReadWholeFile(path), content);
        EXPECT_EQ(aclOf(path), acl) << content;
        EXPECT_EQ(entriesOf(dir_), std::vector<std::string>{"shared.dat"}) << content;
    }
    SetNamedTemporaryFilesOnly(false);
}

// Replacing by rename gives the path a new file: another hard link to the
// old one keeps the old content (the README says so).
TEST_F(FileIoTest, WritesSplitHardLinks)
{
    const std::string path = write("a.dat", "old");
    ASSERT_EQ(link(path.c_str(), pathOf("b.dat").c_str()), 0);
    WriteFileAtomically(path, "new");
    EXPECT_EQ(ReadWholeFile(path), "new");
    EXPECT_EQ(ReadWholeFile(pathOf("b.dat")), "old");
}

// A save never changes the process-wide umask, not even for a moment: a
// thread creating files meanwhile always gets the mode the umask gives, and
// so do the saved files. The moment is short, so every call of umask in
// this program is counted too.
TEST_F(FileIoTest, WritesLeaveTheUmaskAlone)
{
    // In memory where there is a file system there, so that the many saves
    // wait for no disk.
    std::string pattern = "/dev/shm/ghs-umask-XXXXXX";
    const fs::path folder = mkdtemp(pattern.data()) ? fs::path(pattern) : dir_;
    const auto pathIn = [&](const std::string& name) { return (folder / name).string(); };
    const mode_t saved = umask(027);
    std::atomic<bool> done{false};
    std::atomic<int> created{0}, wrongModes{0};
    std::thread creator([&] {
        const std::string path = pathIn("other-thread");
        while (!done) {
            unlink(path.c_str());
            const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            struct stat st {};
            if (fd >= 0 && fstat(fd, &st) == 0 && (st.st_mode & 0777) != 0640)
                ++wrongModes;
            close(fd);
            ++created;
        }
    });
    int savedWithWrongMode = 0;
    const int umaskCallsBefore = umaskCalls;
    for (int i = 0; i < 2000; ++i) {
        const std::string path = pathIn("saved" + std::to_string(i % 4) + ".dat");
        unlink(path.c_str());
        WriteFileAtomically(path, "x");
        if ((fs::status(path).permissions() & fs::perms::all) != (fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read))
            ++savedWithWrongMode;
    }
    const int umaskCallsBySaves = umaskCalls - umaskCallsBefore;
    done = true;
    creator.join();
    umask(saved);
    if (folder != dir_)
        fs::remove_all(folder);
    EXPECT_GT(created, 0);
    EXPECT_EQ(wrongModes, 0);
    EXPECT_EQ(savedWithWrongMode, 0);
    EXPECT_EQ(umaskCallsBySaves, 0);
}

// The named temporary files of saves in progress are what a signal handler
// removes: recorded ones, and none that was forgotten.
TEST_F(FileIoTest, PendingTemporaryFilesAreRemovedWhileRecorded)
{
    const int directory = open(dir_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(directory, 0);
    TemporaryName recordedName, forgottenName;
    recordedName.draw();
    forgottenName.draw();
    EXPECT_STRNE(recordedName.text, forgottenName.text);
    for (const TemporaryName* name : {&recordedName, &forgottenName}) {
        EXPECT_EQ(std::strlen(name->text), TemporaryName::kLength);
        EXPECT_TRUE(std::string_view(name->text).starts_with(".ghs-")) << name->text;
        write(name->text, "partial");
    }
    PendingTemporary recorded;
    recorded.record({directory}, recordedName);
    {
        PendingTemporary forgotten;
        forgotten.record({directory}, forgottenName);
    }
    RemovePendingTemporaryFiles();
    EXPECT_EQ(entriesOf(dir_), std::vector<std::string>{forgottenName.text});
    recorded.forget();
    close(directory);
}

}  // namespace
}  // namespace ghs
