/*
 * Asks Windows for the roaming profile and the executable's path in wide characters and hands them
 * on as UTF-8. The installer check only looks for a file in the folder it is given, so it relies
 * on the caller for the right one.
 */
#include "base/user_folders.h"

#include "base/file_system.h"
#include "base/wide_text_windows.h"
#include "version.h"

#include <windows.h>

#include <string>

namespace ghs {
namespace {

std::string roamingProgramFolder()
{
    const wchar_t* appData = _wgetenv(L"APPDATA");
    if (!appData || !appData[0])
        return {};
    return Utf8FromWide(appData) + "\\" + GHS_APPLICATION_NAME;
}

}  // namespace

std::string UserConfigFolder()
{
    return roamingProgramFolder();
}

std::string UserDataFolder()
{
    return roamingProgramFolder();
}

std::string ExecutablePath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        // A path that does not fit is cut and its length comes back as the full buffer size, so
        // only a smaller length is complete; otherwise the buffer doubles, 260 to 520 and so on.
        if (length < path.size()) {
            path.resize(length);
            break;
        }
        path.resize(path.size() * 2);
    }
    return Utf8FromWide(path);
}

std::string ExecutableFolder()
{
    const std::string executable = ExecutablePath();
    const size_t separator = executable.find_last_of("\\/");
    return separator == std::string::npos ? std::string() : executable.substr(0, separator);
}

bool InstalledLayout(const std::string& executableFolder)
{
    // Without the empty check the name would be looked for in the current drive's root.
    return !executableFolder.empty() && PathExists(executableFolder + "\\" + kUninstallerName);
}

}  // namespace ghs
