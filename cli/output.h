#pragma once

#include "formats/read_report.h"
#include "table/string_table.h"

#include <string>
#include <string_view>

namespace ghs::cli {

inline constexpr const char* kProgram = "ghstrings-cli";
inline constexpr int kExitFailure = 1;

// Prints "ghstrings-cli: MESSAGE" on standard error and returns `status`.
int Fail(int status, const std::string& message);

// Writes `text` on standard output and flushes it; text that never reached
// it (a closed descriptor, a full disk) throws an Error naming the reason,
// so a script sees the failure. Every command's output goes through here.
void WriteToStandardOutput(const std::string& text);

// Prints each warning as "FILE:LINE: warning: TEXT" on standard error.
void PrintWarnings(const ReadReport& report);
void PrintWarning(const FileWarning& warning);

// Throws an Error naming the option unless `codePage` can be converted.
void RequireCodePageOption(std::string_view option, int codePage);

// Prints the warnings of a read that found strings; for one that found
// none, throws the error, which names the first warning's reason.
void RequireStringsRead(bool read, const ReadReport& report, const std::string& path);

// Reads `path` as convert reads INPUT, printing the reader's warnings;
// a file that holds no strings is an error.
void ReadInput(StringTable& table, int& codePage, const std::string& path);
// The same, keeping what the read learnt in `report`.
void ReadInput(StringTable& table, int& codePage, const std::string& path, ReadReport& report);

}  // namespace ghs::cli
