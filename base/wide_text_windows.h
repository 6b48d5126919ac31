#pragma once

// Windows only: UTF-8 to and from the UTF-16 of the system's wide API.

#include <string>
#include <string_view>

namespace ghs {

// Ill-formed UTF-8 becomes U+FFFD; a lone surrogate of a wide name becomes
// U+FFFD too (no UTF-8 holds one).
std::wstring WideFromUtf8(std::string_view utf8);
std::string Utf8FromWide(std::wstring_view wide);

// The system's text for an error code of GetLastError(), in UTF-8, without
// the line break it ends with.
std::string WindowsErrorText(unsigned long error);

// The errno value that means the same as a GetLastError() code, so that the
// reasons read as they do on Linux ("No such file or directory",
// "Permission denied"); 0 when none does.
int ErrnoForWindowsError(unsigned long error);

}  // namespace ghs
