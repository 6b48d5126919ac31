/*
 * Formats the local time with strftime, whose %z gives the offset unpunctuated, as in 2024-03-05
 * 14:07+0100.
 */
#include "base/local_time.h"

#include <ctime>

namespace ghs {

std::string LocalMinuteWithOffset()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[64];
    const size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M%z", &local);
    return std::string(text, length);
}

}  // namespace ghs
