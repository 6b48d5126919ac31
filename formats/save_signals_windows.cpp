#include "formats/save_signals.h"

#include "formats/pending_temporaries.h"

#include <windows.h>

namespace ghs {
namespace {

// Ctrl+C, Ctrl+Break, a closed console window, a logoff or a shutdown: the
// temporary file of a save in progress goes first; then the default handler
// ends the process as it would have.
BOOL WINAPI removeTemporaryFilesOnConsoleEvent(DWORD)
{
    RemovePendingTemporaryFiles();
    return FALSE;
}

}  // namespace

void RemoveTemporaryFilesOnInterrupt()
{
    SetConsoleCtrlHandler(removeTemporaryFilesOnConsoleEvent, TRUE);
}

// Windows has no file-size limit of the process's own: a write past what the
// disk or the file system takes fails with an error, which the save reports.
void FailWritesPastTheFileSizeLimit() {}

}  // namespace ghs
