#include "base/local_time.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace ghs {

// The C library's %z names the time zone ("W. Europe Standard Time")
// instead of giving its offset: the offset is the local time read as UTC
// less the time itself.
std::string LocalMinuteWithOffset()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_s(&local, &now);
    std::tm asUtc = local;
    const long long offsetMinutes = static_cast<long long>(_mkgmtime(&asUtc) - now) / 60;
    const long long magnitude = std::llabs(offsetMinutes);
    char text[64];
    const int length = std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d%c%02lld%02lld",
                                     local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                     local.tm_min, offsetMinutes < 0 ? '-' : '+', magnitude / 60, magnitude % 60);
    return std::string(text, static_cast<size_t>(length));
}

}  // namespace ghs
