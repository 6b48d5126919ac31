#include "ui/document/background_threads.h"

#include <QThreadPool>

namespace ghs {

QThreadPool* BackgroundThreads()
{
    // Destroyed at exit after waiting for the work still running, as Qt's
    // global pool is.
    static QThreadPool pool;
    return &pool;
}

}  // namespace ghs
