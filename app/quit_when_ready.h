#pragma once

namespace ghs {

class TStringsForm;

// For bench/startup_bench.sh only: with GHS_BENCH_QUIT_WHEN_READY=1 in the
// environment, once `window` is painted with the progress of its
// translation against the source, prints how long that took from the
// process's start and quits; with 2, once the marks of every check are
// painted too. Without that variable it does nothing.
void QuitWhenReadyIfAsked(TStringsForm& window);

}  // namespace ghs
