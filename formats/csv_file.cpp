#include "formats/csv_file.h"

#include "formats/file_io.h"
#include "formats/line_reader.h"

#include <algorithm>
#include <string_view>

namespace ghs {
namespace {

constexpr char kSeparator = ',';
constexpr char kQuote = '"';
constexpr std::string_view kLineEnd = "\r\n";

bool needsQuotes(std::string_view field)
{
    return std::any_of(field.begin(), field.end(), [](char c) {
        return static_cast<unsigned char>(c) <= 0x20 || c == kQuote || c == kSeparator;
    });
}

void appendField(std::string& out, std::string_view field)
{
    if (!needsQuotes(field)) {
        out += field;
        return;
    }
    out += kQuote;
    for (char c : field) {
        if (c == kQuote)
            out += kQuote;
        out += c;
    }
    out += kQuote;
}

void appendLine(std::string& out, std::string_view first, std::string_view second)
{
    appendField(out, first);
    out += kSeparator;
    appendField(out, second);
    out += kLineEnd;
}

// Without a byte-order mark, a zero byte among the first two bytes marks
// UTF-16 text: ASCII in UTF-16 has a zero high byte.
DecodedText decodeCsvBytes(std::string bytes)
{
    DecodedText decoded = DecodeTextBytes(std::move(bytes));
    if (decoded.encoding != TextEncoding::Bytes || decoded.text.size() < 2)
        return decoded;
    if (decoded.text[0] == '\0')
        return {Utf16ToUtf8(decoded.text, true), TextEncoding::Utf16BE};
    if (decoded.text[1] == '\0')
        return {Utf16ToUtf8(decoded.text, false), TextEncoding::Utf16LE};
    return decoded;
}

// Reads CSV records one at a time, keeping their first two fields.
class CsvRecordReader {
public:
    explicit CsvRecordReader(std::string_view text) : rest_(text) {}

    bool next(std::string& first, std::string& second)
    {
        skipEmptyLines();
        if (rest_.empty())
            return false;
        first.clear();
        second.clear();
        for (int field = 0;; ++field) {
            readField(field == 0 ? &first : field == 1 ? &second : nullptr);
            if (rest_.empty())
                return true;
            if (rest_.front() != kSeparator) {
                skipLineBreak();
                return true;
            }
            rest_.remove_prefix(1);
        }
    }

private:
    static bool isLineBreak(char c) { return c == '\r' || c == '\n'; }

    void skipLineBreak()
    {
        const bool crlf = rest_.starts_with(kLineEnd);
        rest_.remove_prefix(crlf ? 2 : 1);
    }

    void skipEmptyLines()
    {
        while (!rest_.empty() && isLineBreak(rest_.front()))
            skipLineBreak();
    }

    // Appends to `out` (unless it is null) and consumes bytes up to, not
    // including, the next separator or line break.
    void takeBare(std::string* out)
    {
        const size_t end = std::min(rest_.find_first_of(",\r\n"), rest_.size());
        if (out)
            out->append(rest_.substr(0, end));
        rest_.remove_prefix(end);
    }

    void readField(std::string* out)
    {
        if (rest_.empty() || rest_.front() != kQuote) {
            takeBare(out);
            return;
        }
        rest_.remove_prefix(1);
        for (;;) {
            const size_t quote = rest_.find(kQuote);
            if (quote == std::string_view::npos) {
                // No closing quote: the field runs to the end of the file.
                takeAll(out);
                return;
            }
            if (out)
                out->append(rest_.substr(0, quote));
            rest_.remove_prefix(quote + 1);
            if (rest_.empty() || rest_.front() != kQuote)
                break;
            if (out)
                *out += kQuote;
            rest_.remove_prefix(1);
        }
        // Bytes between a closing quote and the next separator belong to the
        // field as they stand.
        takeBare(out);
    }

    void takeAll(std::string* out)
    {
        if (out)
            out->append(rest_);
        rest_ = {};
    }

    std::string_view rest_;
};

size_t countRecords(std::string_view text)
{
    CsvRecordReader reader(text);
    std::string first, second;
    size_t count = 0;
    while (reader.next(first, second))
        ++count;
    return count;
}

}  // namespace

std::string BuildCsvImage(const StringTable& table)
{
    size_t estimate = 64;
    for (int row = 1; row < table.rowCount(); ++row)
        estimate += table.text(row).size() + 16;
    std::string image;
    image.reserve(estimate);
    appendLine(image, table.cell(0, 0), table.cell(1, 0));
    for (int row = 1; row < table.rowCount(); ++row)
        appendLine(image, table.number(row), table.text(row));
    return image;
}

StringTable ParseCsvImage(std::string bytes)
{
    const DecodedText decoded = decodeCsvBytes(std::move(bytes));
    StringTable fresh;
    const size_t records = countRecords(decoded.text);
    if (records == 0)
        return fresh;
    StringTable::RequireRoomFor(records - 1);
    // Sized once: numbering happens on growth, and the numbers read from the
    // file then replace it row by row.
    fresh.setRowCount(static_cast<int>(records));
    CsvRecordReader reader(decoded.text);
    std::string first, second;
    reader.next(first, second);
    fresh.setCell(0, 0, first);
    fresh.setCell(1, 0, second);
    for (int row = 1; reader.next(first, second); ++row) {
        fresh.setNumber(row, first);
        fresh.setText(row, second);
    }
    return fresh;
}

bool LoadCsvFile(StringTable& table, const std::string& path, int, ReadReport&)
{
    StringTable fresh = ParseCsvImage(ReadWholeFile(path));
    table.swap(fresh);
    return true;
}

void SaveCsvFile(const StringTable& table, const std::string& path, int)
{
    WriteFileAtomically(path, BuildCsvImage(table));
}

}  // namespace ghs
