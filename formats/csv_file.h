#pragma once

#include "formats/read_report.h"
#include "table/string_table.h"

#include <string>
#include <string_view>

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

// The captions the text column carries in the interface's languages
// ("Text" in English): the title that tells which column of a wider sheet
// holds the strings.
inline constexpr std::string_view kTextColumnCaptions[] = {"Text", "Texte", "\u30C6\u30AD\u30B9\u30C8"};

// The table read from CSV bytes (DecodeCsvBytes, then CsvRecordReader with
// the separator DetectCsvLayout finds: comma, semicolon or TAB, or the one
// an Excel "sep=X" first line names).
//
// Every irregular sheet either lands on the right rows or is refused, and
// `report` hears of everything that is not plain ("FILE:LINE: warning"):
//  - The first record gives the title row, unless it is plainly a string
//    (its first field a string number, and the next record the next
//    number) or a title line that a sort moved down is found among the
//    records (no string number, a text column's caption): then that one
//    is the title, or there is none, with a warning.
//  - Rows go by their numbers (CsvStringNumber: digits, maybe grouped by
//    thousands): each record's text goes to its number's row, the rows are
//    numbered afresh, strings no record names stay empty (one warning:
//    how many, the first numbers), and a highest number far beyond the
//    strings given is warned of. A repeated identical record is read once
//    (a warning); a record that is empty in every field is skipped (a
//    warning naming its line).
//  - When no record holds a string number, the records fill the rows in
//    file order, the first field kept as the number cell (a warning).
//  - More than two filled columns: the text is the column the title heads
//    with a caption of kTextColumnCaptions (a warning names the columns not
//    read).
// FormatError naming `path` and the line, with nothing read: a quoted
// field that never closes; a record without a usable number, or with the
// number of another record that has another text, when rows go by number;
// more than two columns without exactly one titled as the text; one
// column. Bytes without any record give a table without strings and with
// the default titles. Text that is not UTF-8 is kept byte for byte, with a
// warning.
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
