#pragma once

#include "formats/read_report.h"
#include "table/string_table.h"

#include <string>
#include <string_view>

namespace ghs {

// Plain text: one string per line, UTF-8 as the table holds it, CR LF after
// every line including the last. No code page plays a part.

// The table read from a text file's bytes: every line becomes one string.
// A leading byte-order mark is dropped and UTF-16 converted to UTF-8; a line
// break at the very end adds no empty string; zero bytes give no strings.
// The caption of the text column is taken from `captionFrom`.
StringTable ParseTextImage(std::string bytes, const StringTable& captionFrom = StringTable());
// The same, with a warning in `report` naming `path` and the first line
// that is not UTF-8 (the lines are still kept byte for byte).
StringTable ParseTextImage(std::string bytes, const StringTable& captionFrom, const std::string& path,
                           ReadReport& report);

// The file bytes for the table: each string followed by CR LF. A string that
// holds line breaks itself is written unchanged and so spans several lines.
std::string BuildTextImage(const StringTable& table);

// Replaces the table with the lines of `path`; no code page plays a part.
// Every file that can be read holds a table, so it returns true whenever it
// returns (a file of zero bytes gives a table without strings); throws
// FileError with the table untouched when the file cannot be read.
bool LoadTextFile(StringTable& table, const std::string& path, int codePage, ReadReport& report);

// Writes the table to `path` as plain text, replacing the file atomically;
// no code page plays a part.
void SaveTextFile(const StringTable& table, const std::string& path, int codePage);

}  // namespace ghs
