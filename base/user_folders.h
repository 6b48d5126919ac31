#pragma once

#include <string>

namespace ghs {

// The folders of this program's user, found here without Qt so that the
// converter agrees with the editor. On Linux: $XDG_CONFIG_HOME/GHStrings
// (~/.config/GHStrings) and $XDG_DATA_HOME/GHStrings
// (~/.local/share/GHStrings), empty when neither the variable nor $HOME is
// set. On Windows both are %APPDATA%\GHStrings (the roaming profile), empty
// when it is not set.
std::string UserConfigFolder();
std::string UserDataFolder();

// The running executable's path and folder, or empty when they cannot be
// found.
std::string ExecutablePath();
std::string ExecutableFolder();

// Whether the program in `executableFolder` was put there by its installer,
// rather than copied to a folder of the user's (a portable copy). On Windows
// the installer leaves its uninstaller beside the program. On Linux an
// installed program is told apart by a folder it cannot write, which the
// settings' place is chosen by anyway: this says no.
bool InstalledLayout(const std::string& executableFolder);

// The uninstaller's name in an installed program's folder on Windows.
inline constexpr const char* kUninstallerName = "uninstall.exe";

}  // namespace ghs
