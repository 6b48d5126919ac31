#pragma once

// What a signal does to a save in progress, the same in the converter and
// the editor; each program calls both at start-up.

namespace ghs {

// Makes SIGINT, SIGTERM and SIGHUP remove the temporary file of a save in
// progress before they end the program as they would have: a build
// script's Ctrl+C or timeout, or a desktop session that ends, leaves the
// file being saved as it was and nothing beside it. A signal that the
// caller set to be ignored (nohup) stays ignored.
void RemoveTemporaryFilesOnInterrupt();

// Ignores SIGXFSZ, so that a write past the file-size limit (ulimit -f)
// fails with EFBIG ("File too large") and the save reports it and removes
// its temporary file, instead of the signal ending the program with every
// unsaved edit.
void FailWritesPastTheFileSizeLimit();

}  // namespace ghs
