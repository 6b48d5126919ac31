#pragma once

#include <string>

namespace ghs {

// The local time now as "YYYY-MM-DD HH:MM+ZZZZ" (the offset from UTC in
// hours and minutes), as gettext dates its files.
std::string LocalMinuteWithOffset();

}  // namespace ghs
