#pragma once

class QThreadPool;

namespace ghs {

// The threads for work nobody waits on: a check of every string, the
// spelling of the whole file. They run at a lower scheduling priority than
// the window's thread, so that on a machine with few cores painting and
// typing take the processor first; on an idle machine the work runs as
// fast as anywhere. Work that a user waits for (a load, a save, reading a
// source) runs on Qt's global pool instead.
QThreadPool* BackgroundThreads();

// Lowers the calling thread's scheduling priority, once: work run on
// BackgroundThreads() calls it first. Threads it starts (the checks take
// every core) inherit the lower priority.
void LowerThisThreadsPriority();

}  // namespace ghs
