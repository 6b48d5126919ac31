// Where the programs find themselves and keep the user's files, as the
// converter and the editor both ask the core.

#include "base/user_folders.h"

#include "base/file_names.h"
#include "formats/file_io.h"
#include "tests/core/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace ghs {
namespace {

TEST(UserFolders, TheExecutableIsFoundInItsFolder)
{
    const std::string executable = ExecutablePath(), folder = ExecutableFolder();
    ASSERT_FALSE(executable.empty());
    EXPECT_TRUE(std::filesystem::is_regular_file(NativePath(executable))) << executable;
    EXPECT_EQ(executable.substr(0, folder.size() + 1), folder + kFolderSeparator);
    EXPECT_NE(executable.find("test_user_folders"), std::string::npos) << executable;
}

// The converter's personal word lists and the editor's settings of an
// installed copy go to the same folder: the program's own folder in the
// user's configuration folder.
TEST(UserFolders, TheUsersFoldersFollowTheSystemsVariable)
{
    TempDir dir;
    const std::string base = Utf8Path(dir.path() / NativePath("profil été"));
    SetEnvironment(kUserConfigVariable, base);
    EXPECT_EQ(UserConfigFolder(), base + kFolderSeparator + "GHStrings");
    UnsetEnvironment(kUserConfigVariable);
}

TEST(UserFolders, AnInstalledCopyIsToldApartFromAPortableOne)
{
    TempDir dir;
    const std::string folder = Utf8Path(dir.path());
    EXPECT_FALSE(InstalledLayout(folder));
    WriteFileAtomically(dir.file(kUninstallerName), "MZ");
    EXPECT_EQ(InstalledLayout(folder), kInstallerMarksInstalledLayout);
    EXPECT_FALSE(InstalledLayout(""));
}

}  // namespace
}  // namespace ghs
