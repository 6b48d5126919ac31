#include "formats/save_signals.h"

#include "formats/pending_temporaries.h"

#include <csignal>

namespace ghs {
namespace {

constexpr int kInterrupts[] = {SIGINT, SIGTERM, SIGHUP};

void removeTemporaryFilesAndEnd(int signal)
{
    RemovePendingTemporaryFiles();
    // SA_RESETHAND has put back the default action: the signal raised again
    // ends the process once this handler returns, and the caller sees it
    // ended by that signal.
    std::raise(signal);
}

}  // namespace

void RemoveTemporaryFilesOnInterrupt()
{
    struct sigaction action {};
    action.sa_handler = removeTemporaryFilesAndEnd;
    sigemptyset(&action.sa_mask);
    for (int signal : kInterrupts)
        sigaddset(&action.sa_mask, signal);
    action.sa_flags = SA_RESETHAND;
    for (int signal : kInterrupts) {
        struct sigaction previous {};
        if (sigaction(signal, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN)
            continue;
        sigaction(signal, &action, nullptr);
    }
}

void FailWritesPastTheFileSizeLimit()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

}  // namespace ghs
