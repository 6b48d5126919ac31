// Two documents over one file: each remembers the file as it loaded or
// saved it, and sees every way the other (or another program) changed it.

#include "formats/file_stamp.h"

#include "formats/file_io.h"
#include "tests/core/test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

namespace ghs {
namespace {

// A document as far as the disk goes: its file and the stamp of what it
// last loaded or saved there.
struct Document {
    explicit Document(std::string file) : path(std::move(file)) {}

    std::string path;
    std::optional<FileStamp> stamp;

    std::string load()
    {
        stamp = StampOfFile(path);
        return ReadWholeFile(path);
    }
    void save(const std::string& content)
    {
        WriteFileAtomically(path, content);
        stamp = StampOfFile(path);
    }
    bool changedOnDisk() const { return ChangedOnDisk(path, stamp); }
};

struct ChangeCase {
    const char* name;
    std::function<void(const std::string& path, const TempDir& dir)> change;
};

class FileStampTest : public testing::TestWithParam<ChangeCase> {};

// Document `mine` loaded the file; then it is changed behind it. Only
// `mine` sees a change; the side that made it sees none, and after `mine`
// loads again, neither does `mine`.
TEST_P(FileStampTest, ADocumentSeesTheFileChangedBehindIt)
{
    TempDir dir;
    const std::string path = dir.file("text_eng.dat");
    WriteFileAtomically(path, "old");
    // Long ago, so that a write now gives another time whatever the
    // clock's granularity.
    std::filesystem::last_write_time(NativePath(path), std::filesystem::file_time_type::clock::now() -
                                                           std::chrono::hours(24 * 365 * 20));
    Document mine(path), theirs(path);
    mine.load();
    theirs.load();
    EXPECT_FALSE(mine.changedOnDisk());

    GetParam().change(path, dir);
    if (std::filesystem::exists(NativePath(path)))
        theirs.load();
    EXPECT_TRUE(mine.changedOnDisk());
    if (std::filesystem::exists(NativePath(path))) {
        EXPECT_FALSE(theirs.changedOnDisk());
        mine.load();
        EXPECT_FALSE(mine.changedOnDisk());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, FileStampTest,
    testing::Values(
        ChangeCase{"OtherEditorSaves", [](const std::string& p, const TempDir&) { WriteFileAtomically(p, "new"); }},
        ChangeCase{"RenamedOver",
                   [](const std::string& p, const TempDir& d) {
                       WriteFileAtomically(d.file("new.dat"), "old");
                       std::filesystem::rename(NativePath(d.file("new.dat")), NativePath(p));
                   }},
        ChangeCase{"WrittenInPlaceSameSize",
                   [](const std::string& p, const TempDir&) {
                       std::fstream file(NativePath(p), std::ios::in | std::ios::out | std::ios::binary);
                       file.write("OLD", 3);
                   }},
        ChangeCase{"Touched",
                   [](const std::string& p, const TempDir&) {
                       const auto path = NativePath(p);
                       std::filesystem::last_write_time(path, std::filesystem::last_write_time(path) +
                                                                  std::chrono::seconds(2));
                   }},
        ChangeCase{"Removed", [](const std::string& p, const TempDir&) { std::filesystem::remove(NativePath(p)); }}),
    [](const auto& info) { return std::string(info.param.name); });

// A document's own save is not a change behind it.
TEST(FileStamp, OwnSaveIsNoChange)
{
    TempDir dir;
    Document mine(dir.file("text_eng.txt"));
    mine.save("first\r\n");
    EXPECT_FALSE(mine.changedOnDisk());
    mine.save("second\r\n");
    EXPECT_FALSE(mine.changedOnDisk());
}

}  // namespace
}  // namespace ghs
