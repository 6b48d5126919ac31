#pragma once

#include <string>

namespace ghs {

// The folders the window's Qt finds for this program on Linux, found here
// without Qt so the converter agrees with the editor:
// $XDG_CONFIG_HOME/GHStrings (~/.config/GHStrings) and
// $XDG_DATA_HOME/GHStrings (~/.local/share/GHStrings). Empty when neither
// the variable nor $HOME is set.
std::string UserConfigFolder();
std::string UserDataFolder();

// The folder of the running executable, or empty when it cannot be found.
std::string ExecutableFolder();

}  // namespace ghs
