#pragma once

namespace ghs::cli {

// Makes SIGINT, SIGTERM and SIGHUP remove the temporary file of a save in
// progress before they end the converter as they would have: a build
// script's Ctrl+C or timeout leaves the output as it was and nothing beside
// it. A signal that the caller set to be ignored (nohup) stays ignored.
void RemoveTemporaryFilesOnInterrupt();

}  // namespace ghs::cli
