#pragma once

#include <QFuture>

#include <functional>

namespace ghs {

// Runs `work` on a worker thread under a busy cursor while this thread keeps
// handling paint and timer events but no user input, so the window stays
// painted during a long load or save and no command can start meanwhile.
// Whatever `work` throws is rethrown here, on the calling thread.
//
// `work` must touch nothing that painting changes; the window's table is only
// read by painting, so a load into a fresh table or a save of the table in
// work may run this way.
void RunBusy(const std::function<void()>& work);

// Waits as RunBusy does for work already running on a worker thread.
// It takes no thread of the pool to wait: when the pool's threads are all
// busy (a check, a dictionary loading), waiting through RunBusy would first
// wait for one of them.
void WaitBusy(const QFuture<void>& running);

// True while RunBusy or WaitBusy is waiting for its worker.
bool IsBusy();

}  // namespace ghs
