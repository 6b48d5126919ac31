// Windows: inodes, hard links and file times by utimensat, and device nodes
// (mknod): the settings file's POSIX behaviours

#include "formats/settings_file.h"

#include "base/errors.h"
#include "formats/file_io.h"

#include "tests/core/test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace ghs {
namespace {

void writeRaw(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

class SettingsFileTest : public testing::Test {
protected:
    TempDir dir;
    std::string path = dir.file(SettingsFile::kFileName);
    SettingsFile settings{path};
};

// A write of the value a key already has leaves the file alone: the same
// inode and modification time, a hard link still one file, a value that is
// not UTF-8 as it was. A changed value changes that key alone, every other
// byte kept.
TEST_F(SettingsFileTest, OnlyAChangedValueIsWritten)
{
    const std::string before = "[GHStrings]\r\nLanguage=ja\r\nDirectory=/home/caf\xE9\r\n; mine\r\n";
    writeRaw(path, before);
    const std::string link = dir.file("linked.ini");
    ASSERT_EQ(::link(path.c_str(), link.c_str()), 0);
    const timespec long_ago[2] = {{946684800, 0}, {946684800, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), long_ago, 0), 0);
    struct stat old {};
    ASSERT_EQ(stat(path.c_str(), &old), 0);

    settings.writeString(kLanguageKey, settings.readString(kLanguageKey, ""));
    settings.writeString(kDirectoryKey, "/home/caf\xE9");
    struct stat now {};
    ASSERT_EQ(stat(path.c_str(), &now), 0);
    EXPECT_EQ(now.st_ino, old.st_ino);
    EXPECT_EQ(now.st_nlink, 2u);
    EXPECT_EQ(now.st_mtim.tv_sec, old.st_mtim.tv_sec);
    EXPECT_EQ(ReadWholeFile(path), before);

    settings.writeString(kLanguageKey, "fr");
    EXPECT_EQ(ReadWholeFile(path), "[GHStrings]\r\nLanguage=fr\r\nDirectory=/home/caf\xE9\r\n; mine\r\n");
    EXPECT_EQ(settings.readString(kLanguageKey, ""), "fr");
    EXPECT_EQ(settings.readString(kDirectoryKey, ""), "/home/caf\xE9");
}

// Linking the settings file to a device is a way to keep settings from
// being stored: reads give the defaults, writes are refused with the file
// named, and the link and the device stay. (FIFOs, which anyone can make,
// are in the file fault table.)
TEST_F(SettingsFileTest, LinkedToADeviceIsNeverReplaced)
{
    const std::string device = dir.file("null");
    if (mknod(device.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0)
        GTEST_SKIP() << "cannot make a device node here (root only): " << std::strerror(errno);
    std::filesystem::create_symlink("null", path);
    EXPECT_EQ(settings.readString(kFontKey, kDefaultFontName), kDefaultFontName);
    try {
        settings.writeString(kFontKey, "Noto Sans");
        ADD_FAILURE() << "the settings were written into a device";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("\"" + path + "\": it is not a regular file"), std::string::npos)
            << e.what();
    }
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    EXPECT_TRUE(std::filesystem::is_character_file(device));
}

}  // namespace
}  // namespace ghs
