#include "formats/csv_records.h"

#include "base/text.h"
#include "formats/po_file.h"

#include <cstdint>
#include <algorithm>
#include <array>

namespace ghs {
namespace {

constexpr char kQuote = '"';

bool isLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

// Thousands separators a spreadsheet's number format may show: comma,
// full stop, space, apostrophe, and the no-break, narrow no-break and
// right-quote characters some locales use.
constexpr std::string_view kGroupSeparators[] = {",", ".", " ", "'", "\xC2\xA0", "\xE2\x80\xAF", "\xE2\x80\x99"};

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// "1,234,567" as "1234567" when every group after the first has three
// digits and one separator stands between all of them; else empty.
std::string ungroupedDigits(std::string_view field)
{
    const size_t head = std::min(field.find_first_not_of("0123456789"), field.size());
    if (head == 0 || head > 3 || head == field.size())
        return {};
    std::string_view rest = field.substr(head);
    const auto separator = std::find_if(std::begin(kGroupSeparators), std::end(kGroupSeparators),
                                        [&](std::string_view s) { return rest.starts_with(s); });
    if (separator == std::end(kGroupSeparators))
        return {};
    std::string digits(field.substr(0, head));
    while (!rest.empty()) {
        if (!rest.starts_with(*separator) || rest.size() < separator->size() + 3)
            return {};
        rest.remove_prefix(separator->size());
        const std::string_view group = rest.substr(0, 3);
        if (!std::all_of(group.begin(), group.end(), isDigit))
            return {};
        digits += group;
        rest.remove_prefix(3);
    }
    return digits;
}

// The separator the title line suggests, when the records do not tell.
char separatorOfTitle(std::string_view text)
{
    bool quoted = false;
    char found = 0;
    for (size_t at = std::min(text.find_first_not_of("\r\n"), text.size()); at < text.size(); ++at) {
        const char c = text[at];
        if (c == kQuote)
            quoted = !quoted;
        else if (quoted)
            continue;
        else if (isLineBreak(c))
            break;
        else if (c == ',')
            return ',';
        else if ((c == ';' || c == '\t') && !found)
            found = c;
    }
    return found ? found : ',';
}

// How many of the first records `separator` splits into a string number
// and at least one more field.
int recordsSplitBy(std::string_view text, size_t start, char separator)
{
    constexpr int kRecordsTried = 50;
    CsvRecordReader reader(text, separator, start);
    CsvRecord record;
    int split = 0;
    for (int i = 0; i < kRecordsTried && reader.next(record); ++i)
        split += record.count >= 2 && CsvStringNumber(record.field(0)).has_value();
    return split;
}

}  // namespace

DecodedText DecodeCsvBytes(std::string bytes)
{
    DecodedText decoded = DecodeTextBytes(std::move(bytes));
    if (decoded.encoding != TextEncoding::Bytes || decoded.text.size() < 2)
        return decoded;
    // Without a byte-order mark, a zero byte among the first two bytes marks
    // UTF-16 text: ASCII in UTF-16 has a zero high byte.
    if (decoded.text[0] == '\0')
        return {Utf16ToUtf8(decoded.text, true), TextEncoding::Utf16BE};
    if (decoded.text[1] == '\0')
        return {Utf16ToUtf8(decoded.text, false), TextEncoding::Utf16LE};
    return decoded;
}

bool CsvRecord::allEmpty() const
{
    return std::all_of(fields.begin(), fields.begin() + static_cast<std::ptrdiff_t>(count),
                       [](const std::string& f) { return f.empty(); });
}

CsvRecordReader::CsvRecordReader(std::string_view text, char separator, size_t start)
    : text_(text), at_(std::min(start, text.size())), separator_(separator), stops_{separator, '\r', '\n', '\0'}
{
}

bool CsvRecordReader::next(CsvRecord& record)
{
    skipEmptyLines();
    if (at_ == text_.size())
        return false;
    record.count = 0;
    record.offset = at_;
    record.unclosedQuote = false;
    for (;;) {
        if (record.count == record.fields.size())
            record.fields.emplace_back();
        std::string& field = record.fields[record.count++];
        field.clear();
        readField(record, field);
        if (at_ == text_.size())
            return true;
        if (text_[at_] != separator_) {
            skipLineBreak();
            return true;
        }
        ++at_;
    }
}

void CsvRecordReader::skipLineBreak()
{
    const bool crlf = text_[at_] == '\r' && at_ + 1 < text_.size() && text_[at_ + 1] == '\n';
    at_ += crlf ? 2 : 1;
}

void CsvRecordReader::skipEmptyLines()
{
    while (at_ < text_.size() && isLineBreak(text_[at_]))
        skipLineBreak();
}

// Appends the bytes up to, not including, the next separator or line break.
void CsvRecordReader::takeBare(std::string& out)
{
    const size_t end = std::min(text_.find_first_of(stops_, at_, 3), text_.size());
    out.append(text_.substr(at_, end - at_));
    at_ = end;
}

void CsvRecordReader::readField(CsvRecord& record, std::string& out)
{
    if (at_ == text_.size() || text_[at_] != kQuote) {
        takeBare(out);
        return;
    }
    const size_t opened = at_++;
    for (;;) {
        const size_t quote = text_.find(kQuote, at_);
        if (quote == std::string_view::npos) {
            out.append(text_.substr(at_));
            at_ = text_.size();
            record.unclosedQuote = true;
            record.offset = opened;
            return;
        }
        out.append(text_.substr(at_, quote - at_));
        at_ = quote + 1;
        if (at_ == text_.size() || text_[at_] != kQuote)
            break;
        out += kQuote;
        ++at_;
    }
    // Bytes between a closing quote and the next separator belong to the
    // field as they stand.
    takeBare(out);
}

CsvLayout DetectCsvLayout(std::string_view text)
{
    CsvLayout layout;
    // Excel's "sep=;" line: the separator, then the records.
    const size_t lineEnd = std::min(text.find_first_of("\r\n"), text.size());
    if (lineEnd == 5 && text.starts_with("sep=") && text[4] != kQuote) {
        layout.separator = text[4];
        layout.start = lineEnd;
        return layout;
    }
    constexpr std::array<char, 3> kCandidates = {',', ';', '\t'};
    int best = 0;
    for (char candidate : kCandidates) {
        const int split = recordsSplitBy(text, 0, candidate);
        if (split > best) {
            best = split;
            layout.separator = candidate;
        }
    }
    if (best == 0)
        layout.separator = separatorOfTitle(text);
    return layout;
}

std::optional<int64_t> CsvStringNumber(std::string_view field)
{
    field = TrimBlanks(field);
    if (field.empty())
        return std::nullopt;
    if (std::all_of(field.begin(), field.end(), isDigit))
        return CatalogueStringNumber(field);
    const std::string digits = ungroupedDigits(field);
    if (digits.empty())
        return std::nullopt;
    return CatalogueStringNumber(digits);
}

int64_t LineOfOffset::operator()(size_t offset)
{
    if (offset < at_) {
        at_ = 0;
        line_ = 1;
    }
    offset = std::min(offset, text_.size());
    for (; at_ < offset; ++at_) {
        const char c = text_[at_];
        if (c == '\n' || (c == '\r' && (at_ + 1 == text_.size() || text_[at_ + 1] != '\n')))
            ++line_;
    }
    return line_;
}

}  // namespace ghs
