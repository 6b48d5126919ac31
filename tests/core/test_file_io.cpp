/*
 * Checks the two whole-file readers, one returning a string and one a ByteBuffer, against the same
 * inputs and expectations. Each test gets its own temporary folder, made before it and removed
 * after it. Generated bytes go in through a regular file or a pipe and must come back identical,
 * while a path that cannot be read must raise a FileError naming it.
 */
#include "formats/file_io.h"

#include "base/errors.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <thread>

namespace ghs {
namespace {

namespace fs = std::filesystem;

std::string PatternOf(size_t size)
{
    std::string bytes(size, '\0');
    // The i / 4096 term shifts each 4096-byte block by one: byte 0 is 0 and byte 4096 is 1, so a
    // repeated or misplaced block shows up. The pattern starts over after 1 MiB.
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<char>((i * 31 + i / 4096) & 0xFF);
    return bytes;
}

std::string TextOf(const ByteBuffer& buffer)
{
    // The explicit length keeps the zero bytes that the pattern contains.
    return std::string(buffer.data(), buffer.size());
}

class FileIoTest : public testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "ghs_io_XXXXXX").string();
        // mkdtemp fills in the X's in place, so pattern holds the real folder name only after this
        // call.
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
        // The unnamed stream closes at the end of this statement, so the bytes are in the file
        // before its path is returned.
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

// A pipe has no size to go by: the readers grow until the writer ends.
TEST_F(FileIoTest, WholeFileReadsFollowAPipeToItsEnd)
{
    const std::string path = pathOf("pipe");
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    const std::string bytes = PatternOf(300000);
    for (int reader = 0; reader < 2; ++reader) {
        // Opening a pipe for writing waits for a reader, so the writer needs its own thread.
        // Closing the stream is what gives the reader its end of file.
        std::thread writer([&] { std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size())); });
        const std::string read = reader == 0 ? ReadWholeFile(path) : TextOf(ReadWholeFileBytes(path));
        writer.join();
        EXPECT_EQ(read, bytes) << reader;
    }
}

TEST_F(FileIoTest, WholeFileReadsNameTheFileThatCannotBeOpened)
{
    const std::string missing = pathOf("missing.dat");
    const std::string folder = dir_.string();
    // A folder exists, yet must give the same kind of error as a missing file.
    for (const std::string& path : {missing, folder}) {
        for (int reader = 0; reader < 2; ++reader) {
            try {
                if (reader == 0)
                    ReadWholeFile(path);
                else
                    ReadWholeFileBytes(path);
                ADD_FAILURE() << path << " read";
            } catch (const FileError& e) {
                // Only the part before the reason is compared, as the reason differs between the
                // two paths.
                EXPECT_NE(std::string(e.what()).find("Unable to open file \"" + path + "\": "), std::string::npos)
                    << e.what();
            }
        }
    }
}

}  // namespace
}  // namespace ghs
