#include "ui/document/background_threads.h"

#include <windows.h>

namespace ghs {

void LowerThisThreadsPriority()
{
    // A priority below the window's thread: the window's work goes first on
    // a core that both want.
    thread_local const bool lowered = [] {
        SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_BELOW_NORMAL);
        return true;
    }();
    (void)lowered;
}

}  // namespace ghs
