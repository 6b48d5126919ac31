#pragma once

#include "cli/options.h"

namespace ghs::cli {

// The check command: prints "FILE:STRING: untranslated" and
// "FILE:STRING: code page N cannot write ..." for each string, then a
// summary line, on standard output. Returns 1 when any string cannot be
// written faithfully, else 0; errors are thrown.
int CheckFile(const Options& options);

}  // namespace ghs::cli
