#pragma once

#include "formats/line_reader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ghs {

// The records of a CSV text, as spreadsheets write them: fields split at a
// separator, a field that begins with a double quote running to its
// closing quote (separators, line breaks and doubled quotes inside), empty
// lines skipped.

// CSV file bytes as text: a UTF-8 byte-order mark dropped, UTF-16 (with a
// mark, or recognised by a zero byte in one of the first two bytes) turned
// into UTF-8.
DecodedText DecodeCsvBytes(std::string bytes);

struct CsvRecord {
    // The fields; only the first `count` belong to this record (the vector
    // keeps its strings between records to keep their memory).
    std::vector<std::string> fields;
    size_t count = 0;
    size_t offset = 0;  // where the record starts in the text
    // Set when a quoted field never closes; `offset` is then where that
    // field's quote opened, and the field holds the rest of the text.
    bool unclosedQuote = false;

    std::string_view field(size_t i) const { return i < count ? std::string_view(fields[i]) : std::string_view(); }
    bool allEmpty() const;
};

class CsvRecordReader {
public:
    CsvRecordReader(std::string_view text, char separator, size_t start = 0);

    // Reads the next record into `record`; false after the last one.
    bool next(CsvRecord& record);

private:
    void skipLineBreak();
    void skipEmptyLines();
    void takeBare(std::string& out);
    void readField(CsvRecord& record, std::string& out);

    std::string_view text_;
    size_t at_;
    char separator_;
    char stops_[4];
};

// Where the records start and what separates their fields. Excel's
// "sep=X" first line names the separator and is no record. Otherwise the
// records tell: each of comma, semicolon and TAB is tried on the first
// records, and the one that splits most of them into a string number and
// more wins; when none does, the title line decides (a comma outside quotes
// there means commas, else its first semicolon or TAB).
struct CsvLayout {
    char separator = ',';
    size_t start = 0;
};
CsvLayout DetectCsvLayout(std::string_view text);

// A string number as a spreadsheet may show it: decimal digits, maybe
// grouped by thousands ("1,234", "1 234", "1.234", "1'234" or a no-break
// space), with blanks around. Nothing when the field is not one, or names
// a number above kMaxCatalogueStringNumber.
std::optional<int64_t> CsvStringNumber(std::string_view field);

// The 1-based lines of offsets into a text, asked for in ascending order
// (an offset before the last one asked starts again from the top); lines
// end as LineReader ends them.
class LineOfOffset {
public:
    explicit LineOfOffset(std::string_view text) : text_(text) {}
    int64_t operator()(size_t offset);

private:
    std::string_view text_;
    size_t at_ = 0;
    int64_t line_ = 1;
};

}  // namespace ghs
