/*
 * Works out every path afresh on each call from the environment and /proc, keeping no state and
 * creating no folder. The two user folders differ only in the variable and fallback they hand to
 * one helper. A failed lookup gives an empty string.
 */
#include "base/user_folders.h"

#include "version.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace ghs {
namespace {

// $VARIABLE (when it holds an absolute path), else $HOME/fallback; then the
// program's own folder in it.
std::string programFolderIn(const char* variable, const char* fallback)
{
    const char* set = std::getenv(variable);
    std::string base;
    // A relative or empty value counts as unset: with XDG_DATA_HOME=data and HOME=/home/u the base
    // is /home/u/.local/share.
    if (set && set[0] == '/')
        base = set;
    else if (const char* home = std::getenv("HOME"); home && home[0])
        base = std::string(home) + "/" + fallback;
    else
        return {};
    return base + "/" + GHS_APPLICATION_NAME;
}

}  // namespace

std::string UserConfigFolder()
{
    return programFolderIn("XDG_CONFIG_HOME", ".config");
}

std::string UserDataFolder()
{
    return programFolderIn("XDG_DATA_HOME", ".local/share");
}

std::string ExecutablePath()
{
    std::error_code error;
    // The error_code overload reports a failed read in `error` instead of throwing.
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::string() : executable.string();
}

std::string ExecutableFolder()
{
    const std::string executable = ExecutablePath();
    return executable.empty() ? std::string() : std::filesystem::path(executable).parent_path().string();
}

bool InstalledLayout(const std::string&)
{
    return false;
}

}  // namespace ghs
