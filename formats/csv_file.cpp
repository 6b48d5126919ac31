#include "formats/csv_file.h"

#include "base/errors.h"
#include "formats/file_io.h"
#include "formats/line_reader.h"
#include "formats/po_file.h"
#include "formats/utf8_check.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string_view>
#include <vector>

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
    CsvRecordReader(std::string_view text, char separator) : rest_(text), separator_(separator)
    {
        const char stops[] = {separator, '\r', '\n', '\0'};
        stops_ = std::string(stops);
    }

    // `hasSecond` tells whether the record had a second field at all.
    bool next(std::string& first, std::string& second, bool& hasSecond)
    {
        skipEmptyLines();
        if (rest_.empty())
            return false;
        first.clear();
        second.clear();
        hasSecond = false;
        for (int field = 0;; ++field) {
            hasSecond = hasSecond || field == 1;
            readField(field == 0 ? &first : field == 1 ? &second : nullptr);
            if (rest_.empty())
                return true;
            if (rest_.front() != separator_) {
                skipLineBreak();
                return true;
            }
            rest_.remove_prefix(1);
        }
    }

    bool next(std::string& first, std::string& second)
    {
        bool hasSecond = false;
        return next(first, second, hasSecond);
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
        const size_t end = std::min(rest_.find_first_of(stops_), rest_.size());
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
    char separator_;
    std::string stops_;
};

// Spreadsheets save CSV with the list separator of the user's locale: a
// semicolon in Russian, Polish or Czech, a TAB in "Unicode text". The title
// record tells: a comma outside quotes there means commas; otherwise the
// first semicolon or TAB outside quotes names the separator.
char detectSeparator(std::string_view text)
{
    bool quoted = false;
    char found = 0;
    size_t at = text.find_first_not_of("\r\n");
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == kQuote)
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (c == '\r' || c == '\n')
            break;
        else if (c == kSeparator)
            return kSeparator;
        else if ((c == ';' || c == '\t') && !found)
            found = c;
    }
    return found ? found : kSeparator;
}

// A string number as a spreadsheet keeps it: decimal digits only.
std::optional<long> plainStringNumber(std::string_view field)
{
    if (field.empty() || field.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    return CatalogueStringNumber(field);
}

// What a first pass over the records learns: how many there are, whether
// any has a second field, and, when every string record's first field is
// a plain string number and no number repeats, the highest of them.
struct RecordSurvey {
    size_t records = 0;
    bool anySecondField = false;
    std::optional<long> highestNumber;  // set only when the rows go by number
};

RecordSurvey surveyRecords(std::string_view text, char separator)
{
    RecordSurvey survey;
    CsvRecordReader reader(text, separator);
    std::string first, second;
    bool hasSecond = false;
    bool byNumber = true;
    long highest = -1;
    std::vector<bool> seen;
    while (reader.next(first, second, hasSecond)) {
        survey.anySecondField = survey.anySecondField || hasSecond;
        if (survey.records++ == 0 || !byNumber)
            continue;
        const std::optional<long> number = plainStringNumber(first);
        if (number && static_cast<size_t>(*number) >= seen.size())
            seen.resize(static_cast<size_t>(*number) + 1);
        byNumber = number && !seen[static_cast<size_t>(*number)];
        if (byNumber) {
            seen[static_cast<size_t>(*number)] = true;
            highest = std::max(highest, *number);
        }
    }
    if (byNumber && survey.records > 1)
        survey.highestNumber = highest;
    return survey;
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

StringTable ParseCsvImage(std::string bytes, const std::string& path, ReadReport& report)
{
    const DecodedText decoded = decodeCsvBytes(std::move(bytes));
    WarnIfNotUtf8(decoded, path, report);
    const char separator = detectSeparator(decoded.text);
    const RecordSurvey survey = surveyRecords(decoded.text, separator);
    StringTable fresh;
    if (survey.records == 0)
        return fresh;
    if (!survey.anySecondField)
        throw FormatError("Unable to read \"" + path + "\": one column; expected the string number and the text");
    StringTable::RequireRoomFor(survey.records - 1);
    // Sized once: numbering happens on growth; in file order the numbers
    // read from the file then replace it row by row.
    const bool byNumber = survey.highestNumber.has_value();
    fresh.setRowCount(byNumber ? static_cast<int>(*survey.highestNumber) + 2 : static_cast<int>(survey.records));
    CsvRecordReader reader(decoded.text, separator);
    std::string first, second;
    reader.next(first, second);
    fresh.setCell(0, 0, first);
    fresh.setCell(1, 0, second);
    for (int row = 1; reader.next(first, second); ++row) {
        if (byNumber) {
            fresh.setText(static_cast<int>(*plainStringNumber(first)) + 1, second);
            continue;
        }
        fresh.setNumber(row, first);
        fresh.setText(row, second);
    }
    return fresh;
}

StringTable ParseCsvImage(std::string bytes)
{
    ReadReport ignored;
    return ParseCsvImage(std::move(bytes), "the CSV text", ignored);
}

bool LoadCsvFile(StringTable& table, const std::string& path, int, ReadReport& report)
{
    StringTable fresh = ParseCsvImage(ReadWholeFile(path), path, report);
    table.swap(fresh);
    return true;
}

void SaveCsvFile(const StringTable& table, const std::string& path, int)
{
    WriteFileAtomically(path, BuildCsvImage(table));
}

}  // namespace ghs
