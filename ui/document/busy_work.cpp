/*
 * Waits for a worker thread while a local event loop keeps the window painted. RunBusy() starts
 * the work itself and carries its exception across; WaitBusy() joins work already under way. Both
 * hold a BusyCursor, which sets the wait cursor and the count behind IsBusy().
 */
#include "ui/document/busy_work.h"

#include <QApplication>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>

namespace ghs {

namespace {

// A count, not a flag: an event handled during one wait may start another, and IsBusy() must stay
// true until the outer one ends.
int busyDepth = 0;

class BusyCursor {
public:
    BusyCursor()
    {
        ++busyDepth;
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~BusyCursor()
    {
        QApplication::restoreOverrideCursor();
        --busyDepth;
    }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

}  // namespace

bool IsBusy()
{
    return busyDepth > 0;
}

void RunBusy(const std::function<void()>& work)
{
    BusyCursor cursor;
    std::exception_ptr failure;
    QFutureWatcher<void> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
    // The watcher reports the end through this thread's event queue, so the
    // loop below always sees it, however soon the worker is done.
    watcher.setFuture(QtConcurrent::run([&] {
        try {
            work();
        } catch (...) {
            // Kept for the calling thread, which reads it after waitForFinished().
            failure = std::current_exception();
        }
    }));
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    watcher.waitForFinished();
    if (failure)
        std::rethrow_exception(failure);
}

void WaitBusy(const QFuture<void>& running)
{
    // Finished work returns at once, without a flicker of the cursor.
    if (running.isFinished())
        return;
    BusyCursor cursor;
    QFutureWatcher<void> watcher;
    QEventLoop loop;
    QObject::connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(running);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    watcher.waitForFinished();
}

}  // namespace ghs
