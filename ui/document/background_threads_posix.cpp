#include "ui/document/background_threads.h"

#include <sys/resource.h>
#include <unistd.h>

namespace ghs {

namespace {

// Ten steps of niceness: a thread of the window's priority gets about nine
// tenths of a core that both want.
constexpr int kBackgroundNiceness = 10;

}  // namespace

void LowerThisThreadsPriority()
{
    // Niceness belongs to each thread on Linux, and a thread may raise its
    // own but never lower it again: the pool's threads keep it.
    thread_local const bool lowered = [] {
        const int niceness = getpriority(PRIO_PROCESS, static_cast<id_t>(gettid()));
        if (niceness < kBackgroundNiceness)
            setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kBackgroundNiceness);
        return true;
    }();
    (void)lowered;
}

}  // namespace ghs
