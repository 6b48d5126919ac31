#pragma once

#include "cli/options.h"

namespace ghs::cli {

// The check command: runs the checks of the list (--checks selects) on FILE
// against its source and prints "FILE: string N: NAME: what" for each
// problem, then a summary of translation progress and one of every check,
// on standard output. Returns 1 when any string has an error (with
// --strict: any problem), else 0; errors are thrown.
int CheckFile(const Options& options);

}  // namespace ghs::cli
