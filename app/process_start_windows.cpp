/*
 * Subtracts the process's creation time from the current system time, both counted in UTC, so time
 * zones and daylight saving do not enter the result.
 */
#include "app/process_start.h"

#include <windows.h>

namespace ghs {

double MillisecondsSinceProcessStart()
{
    FILETIME created{}, exited{}, kernel{}, user{}, now{};
    GetProcessTimes(GetCurrentProcess(), &created, &exited, &kernel, &user);
    GetSystemTimeAsFileTime(&now);
    const auto ticks = [](const FILETIME& time) {
        return static_cast<double>((static_cast<unsigned long long>(time.dwHighDateTime) << 32) | time.dwLowDateTime);
    };
    // FILETIME counts 100-nanosecond steps.
    return (ticks(now) - ticks(created)) / 1e4;
}

}  // namespace ghs
