#pragma once

#include <string>
#include <vector>

namespace ghs {

// The program's command line as UTF-8 (POSIX: the bytes the system gave).
// On Windows, argv is in the ANSI code page, which cannot hold most names:
// each argument is taken from the wide command line instead. `argv` may have
// lost options that a library took out of it (Qt's own); the wide arguments
// are matched to those left, in order.
std::vector<std::string> ProgramArguments(int argc, const char* const* argv);

// Standard output and error carry UTF-8 and every byte as written: on
// Windows the console is switched to UTF-8 and the streams to binary mode
// (no LF made CR LF behind the program's back). Nothing to do on POSIX.
void UseUtf8StandardStreams();

}  // namespace ghs
