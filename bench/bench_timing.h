#pragma once

#include <algorithm>
#include <chrono>
#include <ctime>

// Wall time: a save waits for the disk, which is part of its cost.
inline double WallMilliseconds()
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// Processor time of this thread: less disturbed by other load on the machine.
inline double CpuMilliseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct Timing {
    double wall = 1e300;
    double cpu = 1e300;
};

// Runs `work` once and keeps in `best` the better of its times and this
// run's, wall and processor time apart.
template <typename Work>
void TimeOnce(Timing& best, Work&& work)
{
    const double wall = WallMilliseconds(), cpu = CpuMilliseconds();
    work();
    best.wall = std::min(best.wall, WallMilliseconds() - wall);
    best.cpu = std::min(best.cpu, CpuMilliseconds() - cpu);
}

// The best of five runs of `work`.
template <typename Work>
Timing BestOfFive(Work work)
{
    Timing best;
    for (int run = 0; run < 5; ++run)
        TimeOnce(best, work);
    return best;
}
