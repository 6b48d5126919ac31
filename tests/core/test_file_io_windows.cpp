// Reading and saving on Windows: names through the wide API, a save that
// puts a flushed temporary file in the target's place with ReplaceFileW,
// and what happens when another program holds the file or the disk fails.

#include "formats/file_io.h"

#include "base/errors.h"
#include "base/file_names.h"
#include "base/wide_text_windows.h"
#include "formats/pending_temporaries.h"
#include "tests/core/test_support.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <set>
#include <string>

namespace ghs {
namespace {

namespace fs = std::filesystem;

// Every name in the folder, to show that nothing was left behind.
std::set<std::string> namesIn(const TempDir& dir)
{
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir.path()))
        names.insert(Utf8Path(entry.path().filename()));
    return names;
}

std::string errorOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const FileError& e) {
        return e.what();
    }
    return "no error";
}

// A file another program has open, as a spreadsheet or another editor
// keeps it: reading and writing allowed to others, removing it not.
class HeldOpen {
public:
    explicit HeldOpen(const std::string& path)
        : handle_(CreateFileW(WideFromUtf8(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr))
    {
    }
    ~HeldOpen() { CloseHandle(handle_); }
    bool held() const { return handle_ != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle_;
};

TEST(WindowsFileIo, NamesWithAccentsScriptsAndSpacesGoThroughTheWideApi)
{
    TempDir dir;
    for (const std::string name : {"café.dat", "日本語 text_jpn.dat", "with space.txt", "Ω ё ü.po"}) {
        const std::string path = dir.file(name);
        WriteFileAtomically(path, "bytes of " + name);
        EXPECT_EQ(ReadWholeFile(path), "bytes of " + name);
        // The name on disk is the one given, not its ANSI reading ("cafÃ©").
        EXPECT_TRUE(fs::exists(dir.path() / fs::path(std::u8string(name.begin(), name.end())))) << name;
    }
    EXPECT_EQ(namesIn(dir).size(), 4u);
}

TEST(WindowsFileIo, ASaveReplacesTheContentWholeAndLeavesNothingBeside)
{
    TempDir dir;
    const std::string path = dir.file("text_eng.dat");
    WriteFileAtomically(path, std::string("old\0", 4));
    const std::string bigger(3 << 20, 'x');
    WriteFileAtomically(path, bigger);
    EXPECT_EQ(ReadWholeFile(path), bigger);
    WriteFileAtomically(path, "short\r\n");
    EXPECT_EQ(ReadWholeFile(path), "short\r\n");
    EXPECT_EQ(namesIn(dir), std::set<std::string>{"text_eng.dat"});
}

// ReplaceFileW keeps what Windows keeps on a file: its attributes and its
// creation time stay those of the file the user made.
TEST(WindowsFileIo, ASaveKeepsTheReplacedFilesAttributesAndCreationTime)
{
    if (RunningUnderWine())
        GTEST_SKIP() << "wine's ReplaceFileW renames the new file over the old one without taking the old one's "
                        "attributes and creation time, as Windows does";
    TempDir dir;
    const std::string path = dir.file("text_eng.txt");
    WriteFileAtomically(path, "old\r\n");
    const std::wstring wide = WideFromUtf8(path);
    ASSERT_TRUE(SetFileAttributesW(wide.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
    WIN32_FILE_ATTRIBUTE_DATA before{};
    ASSERT_TRUE(GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &before));
    Sleep(20);
    WriteFileAtomically(path, "new\r\n");
    WIN32_FILE_ATTRIBUTE_DATA after{};
    ASSERT_TRUE(GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &after));
    EXPECT_EQ(ReadWholeFile(path), "new\r\n");
    EXPECT_TRUE(after.dwFileAttributes & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(CompareFileTime(&after.ftCreationTime, &before.ftCreationTime), 0);
}

TEST(WindowsFileIo, AFileAnotherProgramHoldsGivesAClearErrorAndStays)
{
    TempDir dir;
    const std::string path = dir.file("text_rus.dat");
    WriteFileAtomically(path, "old");
    const HeldOpen other(path);
    ASSERT_TRUE(other.held());
    EXPECT_EQ(errorOf([&] { WriteFileAtomically(path, "new"); }),
              "Unable to create file \"" + path + "\": another program is using the file");
    EXPECT_EQ(ReadWholeFile(path), "old");
    EXPECT_EQ(namesIn(dir), std::set<std::string>{"text_rus.dat"});
}

TEST(WindowsFileIo, AReadOnlyFileIsRefusedAndStays)
{
    TempDir dir;
    const std::string path = dir.file("text_fre.txt");
    WriteFileAtomically(path, "old\r\n");
    ASSERT_TRUE(SetFileAttributesW(WideFromUtf8(path).c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(errorOf([&] { WriteFileAtomically(path, "new\r\n"); }),
              "Unable to create file \"" + path + "\": Permission denied");
    SetFileAttributesW(WideFromUtf8(path).c_str(), FILE_ATTRIBUTE_NORMAL);
    EXPECT_EQ(ReadWholeFile(path), "old\r\n");
    EXPECT_EQ(namesIn(dir), std::set<std::string>{"text_fre.txt"});
}

TEST(WindowsFileIo, AWriteThatFailsLikeAFullDiskKeepsTheOldFile)
{
    TempDir dir;
    const std::string path = dir.file("text_ger.dat");
    WriteFileAtomically(path, "old");
    SetInjectedWriteFailure(ENOSPC);
    const std::string error = errorOf([&] { WriteFileAtomically(path, "new"); });
    SetInjectedWriteFailure(0);
    EXPECT_EQ(error, "Unable to create file \"" + path + "\": No space left on device");
    EXPECT_EQ(ReadWholeFile(path), "old");
    EXPECT_EQ(namesIn(dir), std::set<std::string>{"text_ger.dat"});
}

// Folders and the names every folder has for a device are neither read
// nor replaced; a missing file or folder is named with the reason.
TEST(WindowsFileIo, FoldersDevicesAndMissingPathsAreRefusedByName)
{
    TempDir dir;
    fs::create_directory(dir.path() / "folder.txt");
    const std::string folder = dir.file("folder.txt"), missing = dir.file("missing.txt");
    EXPECT_EQ(errorOf([&] { ReadWholeFile(folder); }), "Unable to open file \"" + folder + "\": Is a directory");
    EXPECT_EQ(errorOf([&] { WriteFileAtomically(folder, "x"); }),
              "Unable to create file \"" + folder + "\": Is a directory");
    EXPECT_EQ(errorOf([&] { ReadWholeFile(missing); }),
              "Unable to open file \"" + missing + "\": No such file or directory");
    EXPECT_EQ(errorOf([&] { WriteFileAtomically(dir.file("no\\such\\out.txt"), "x"); }),
              "Unable to create file \"" + dir.file("no\\such\\out.txt") + "\": No such file or directory");
    EXPECT_NE(errorOf([&] { ReadWholeFile("NUL"); }).find("it is not a regular file"), std::string::npos);
    EXPECT_NE(errorOf([&] { WriteFileAtomically("NUL", "x"); }).find("it is not a regular file"), std::string::npos);
    EXPECT_EQ(namesIn(dir), std::set<std::string>{"folder.txt"});
}

// What Ctrl+C or a closed console removes: the temporary file of a save
// in progress, by its whole path, and only while it is recorded.
TEST(WindowsFileIo, PendingTemporaryFilesAreRemovedWhileRecorded)
{
    TempDir dir;
    TemporaryName recordedName, forgottenName;
    recordedName.draw();
    forgottenName.draw();
    ASSERT_NE(std::string(recordedName.text), forgottenName.text);
    for (const TemporaryName* name : {&recordedName, &forgottenName})
        WriteFileAtomically(dir.file(name->text), "partial");
    PendingTemporary recorded;
    recorded.record({-1, Utf8Path(dir.path())}, recordedName);
    {
        PendingTemporary forgotten;
        forgotten.record({-1, Utf8Path(dir.path())}, forgottenName);
    }
    RemovePendingTemporaryFiles();
    EXPECT_EQ(namesIn(dir), std::set<std::string>{forgottenName.text});
}

}  // namespace
}  // namespace ghs
