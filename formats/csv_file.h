#pragma once

#include "formats/read_report.h"
#include "table/string_table.h"

#include <string>

namespace ghs {

// CSV as the editor's grid exports and imports it: comma-separated, two
// fields per line, CR LF after every line, UTF-8 without a byte-order mark.
// Line 1 holds the title row (the top-left title cell and the text column's
// caption); every further line one string row (its number cell as stored,
// then the string). No code page plays a part.

// The file bytes for the table. A field is enclosed in double quotes when it
// holds a byte 0x00-0x20, a double quote or a comma, and quotes inside are
// doubled; an empty field is written as nothing.
std::string BuildCsvImage(const StringTable& table);

// The table read from CSV bytes. A quoted field may hold commas, line breaks
// and doubled quotes; empty lines are skipped; a UTF-8 byte-order mark is
// dropped and UTF-16 (marked, or recognised by a zero byte in one of the
// first two bytes) converted to UTF-8. The first record gives the title row,
// each further record the next string row: field 1 its number cell (kept as
// written), field 2 its string. Fields after the second are ignored and a
// missing field reads as empty. A quoted field whose closing quote never
// comes takes the rest of the file. Bytes without any record give a table
// without strings and with the default titles.
StringTable ParseCsvImage(std::string bytes);

// Replaces the table with the CSV file at `path` (as Reload reads one); no
// code page plays a part. Every file that can be read holds a table, so it
// returns true whenever it returns; throws FileError with the table
// untouched when the file cannot be read.
bool LoadCsvFile(StringTable& table, const std::string& path, int codePage, ReadReport& report);

// Writes the table to `path` as CSV, replacing the file atomically; no code
// page plays a part.
void SaveCsvFile(const StringTable& table, const std::string& path, int codePage);

}  // namespace ghs
