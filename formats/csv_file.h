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

// The table read from CSV bytes. A quoted field may hold separators, line
// breaks and doubled quotes; empty lines are skipped; a UTF-8 byte-order
// mark is dropped and UTF-16 (marked, or recognised by a zero byte in one of
// the first two bytes) converted to UTF-8.
//
// The separator is a comma, unless the title record holds no comma outside
// quotes but a semicolon or a TAB: then the first of those is the
// separator of the whole file, as spreadsheets save CSV in many locales and
// as "Unicode text".
//
// The first record gives the title row. When every further record's first
// field is a plain decimal string number and no number repeats, each
// record's second field goes to the row of its number (a sorted or
// shortened sheet keeps every text on its row; rows no record names stay
// empty; the rows are numbered afresh). Otherwise each further record
// fills the next string row: field 1 its number cell (kept as written),
// field 2 its string. Fields after the second are ignored and a missing
// field reads as empty. A quoted field whose closing quote never comes
// takes the rest of the file. Bytes without any record give a table
// without strings and with the default titles.
//
// Throws FormatError naming `path` when no record has a second field
// ("one column"). Text that is not UTF-8 is kept byte for byte, with a
// warning in `report`.
StringTable ParseCsvImage(std::string bytes, const std::string& path, ReadReport& report);
StringTable ParseCsvImage(std::string bytes);

// Replaces the table with the CSV file at `path` (as Reload reads one); no
// code page plays a part. Every file that can be read holds a table, so it
// returns true whenever it returns; throws FileError or FormatError with
// the table untouched when the file cannot be read.
bool LoadCsvFile(StringTable& table, const std::string& path, int codePage, ReadReport& report);

// Writes the table to `path` as CSV, replacing the file atomically; no code
// page plays a part.
void SaveCsvFile(const StringTable& table, const std::string& path, int codePage);

}  // namespace ghs
