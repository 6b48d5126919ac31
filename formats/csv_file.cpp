#include "formats/csv_file.h"

#include "base/errors.h"
#include "base/text.h"
#include "formats/csv_records.h"
#include "formats/file_io.h"
#include "formats/po_file.h"
#include "formats/utf8_check.h"

#include <cstdint>
#include <algorithm>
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
    // A title line that would read as Excel's "sep=," line keeps its cell.
    if (first == "sep=" && second.empty()) {
        out.append("\"sep=\",").append(kLineEnd);
        return;
    }
    appendField(out, first);
    out += kSeparator;
    appendField(out, second);
    out += kLineEnd;
}

[[noreturn]] void failAt(const std::string& path, int64_t line, const Message& reason)
{
    //: %1 a file name, %2 a line number, %3 the reason.
    throw FormatError(
        Message(GHS_TRANSLATE_NOOP("Core", "Unable to read \"%1\", line %2: %3"), {path, std::to_string(line), reason}));
}

bool isTextCaption(std::string_view field)
{
    const std::string lower = AsciiLower(TrimBlanks(field));
    return std::any_of(std::begin(kTextColumnCaptions), std::end(kTextColumnCaptions),
                       [&](std::string_view caption) { return AsciiLower(caption) == lower; });
}

// A title line that a sort carried among the records: no string number,
// and a text column's caption in a later field.
bool looksLikeTitle(const CsvRecord& record)
{
    if (CsvStringNumber(record.field(0)))
        return false;
    for (size_t i = 1; i < record.count; ++i)
        if (isTextCaption(record.fields[i]))
            return true;
    return false;
}

struct KeptRecord {
    size_t ordinal = 0;  // among all records, empty ones included
    size_t offset = 0;
    std::vector<std::string> fields;
};

KeptRecord keep(const CsvRecord& record, size_t ordinal)
{
    const auto end = record.fields.begin() + static_cast<std::ptrdiff_t>(record.count);
    return {ordinal, record.offset, {record.fields.begin(), end}};
}

// What a first pass over the records learns about the file's shape.
struct CsvSurvey {
    size_t records = 0;  // empty ones included
    size_t emptyRecords = 0;
    bool anySecondField = false;
    std::optional<KeptRecord> first;  // the first record that is not empty
    std::optional<int64_t> firstNumber;
    bool seenSecond = false;
    std::optional<int64_t> secondNumber;  // of the next record that is not empty
    std::optional<KeptRecord> movedTitle;
    size_t widest = 2;  // the most fields up to the last that is not empty
    bool anyNumber = false;  // after the first record
    int64_t highest = -1;       // likewise
    size_t highestOffset = 0;
};

void surveyRecord(CsvSurvey& survey, const CsvRecord& record, const std::string& path, LineOfOffset& lineOf)
{
    if (record.unclosedQuote)
        failAt(path, lineOf(record.offset),
               Message(GHS_TRANSLATE_NOOP("Core", "a quoted field opens here and never closes")));
    const size_t ordinal = survey.records++;
    survey.anySecondField = survey.anySecondField || record.count >= 2;
    if (record.allEmpty()) {
        ++survey.emptyRecords;
        return;
    }
    for (size_t i = record.count; i > survey.widest; --i) {
        if (!record.fields[i - 1].empty()) {
            survey.widest = i;
            break;
        }
    }
    const std::optional<int64_t> number = CsvStringNumber(record.field(0));
    if (!survey.first) {
        survey.first = keep(record, ordinal);
        survey.firstNumber = number;
        return;
    }
    if (!survey.seenSecond) {
        survey.seenSecond = true;
        survey.secondNumber = number;
    }
    if (survey.firstNumber && !survey.movedTitle && looksLikeTitle(record))
        survey.movedTitle = keep(record, ordinal);
    if (number) {
        survey.anyNumber = true;
        if (*number > survey.highest) {
            survey.highest = *number;
            survey.highestOffset = record.offset;
        }
    }
}

// How the records become rows.
struct CsvPlan {
    std::optional<KeptRecord> title;
    size_t textColumn = 1;
    bool byNumber = true;
};

// Which field holds the text when a record fills more than two: the one
// the title line heads with a text column's caption, in any language.
size_t chooseTextColumn(const CsvPlan& plan, const CsvSurvey& survey, const std::string& path, ReadReport& report,
                        LineOfOffset& lineOf)
{
    if (survey.widest <= 2)
        return 1;
    const std::string columns = std::to_string(survey.widest);
    if (!plan.title)
        throw FormatError(Message(
            GHS_TRANSLATE_NOOP("Core", "Unable to read \"%1\": %2 columns and no title line to tell which holds the text"),
            {path, columns}));
    const std::vector<std::string>& titles = plan.title->fields;
    std::vector<size_t> matches;
    for (size_t i = 1; i < titles.size(); ++i)
        if (isTextCaption(titles[i]))
            matches.push_back(i);
    const int64_t line = lineOf(plan.title->offset);
    if (matches.size() != 1)
        //: %1 how many columns, %2 their titles, %3 the text column's title.
        failAt(path, line,
               Message(matches.empty() ? GHS_TRANSLATE_NOOP("Core", "%1 columns (%2) and none titled as the text column "
                                                                    "(\"%3\" in one of the interface's languages)")
                                       : GHS_TRANSLATE_NOOP("Core", "%1 columns (%2) and more than one titled as the "
                                                                    "text column (\"%3\" in one of the interface's "
                                                                    "languages)"),
                       {columns, QuotedList(titles), std::string(kTextColumnCaptions[0])}));
    std::vector<Message> unread;
    for (size_t i = 1; i < std::max(titles.size(), survey.widest); ++i) {
        if (i == matches.front())
            continue;
        if (i < titles.size() && !titles[i].empty())
            unread.push_back(Message(GHS_TRANSLATE_NOOP("Core", "%1 (\"%2\")"), {std::to_string(i + 1), titles[i]}));
        else
            unread.push_back(Message(GHS_TRANSLATE_NOOP("Core", "%1 (untitled)"), {std::to_string(i + 1)}));
    }
    //: %1 how many columns, %2 the text column's number, %3 its title, %4 the columns not read.
    report.warn(path, line,
                Message(unread.size() == 1 ? GHS_TRANSLATE_NOOP("Core", "%1 columns: the text is read from column %2 "
                                                                        "(\"%3\"); column %4 is not read")
                                           : GHS_TRANSLATE_NOOP("Core", "%1 columns: the text is read from column %2 "
                                                                        "(\"%3\"); columns %4 are not read"),
                        {columns, std::to_string(matches.front() + 1), titles[matches.front()], Message::List(unread)}));
    return matches.front();
}

// Which record is the title line: the first, unless it is plainly a string
// (its first field a string number, and the next record the next number)
// or a title line that a sort moved down is found among the strings.
void chooseTitle(CsvPlan& plan, CsvSurvey& survey, const std::string& path, ReadReport& report, LineOfOffset& lineOf)
{
    const bool nextNumberFollows = survey.firstNumber && survey.secondNumber == *survey.firstNumber + 1;
    const bool firstIsString = survey.firstNumber && (survey.movedTitle || nextNumberFollows);
    if (!firstIsString) {
        plan.title = std::move(survey.first);
        if (survey.firstNumber)
            report.warn(path, lineOf(plan.title->offset),
                        Message(GHS_TRANSLATE_NOOP("Core", "read as the title line, though it begins with string "
                                                           "number %1; that string is not read from it"),
                                {std::to_string(*survey.firstNumber)}));
        return;
    }
    const int64_t firstLine = lineOf(survey.first->offset);
    if (survey.movedTitle) {
        plan.title = std::move(survey.movedTitle);
        report.warn(path, lineOf(plan.title->offset),
                    Message(GHS_TRANSLATE_NOOP("Core", "the title line is here, not on line %1 (moved by a sort?)"),
                            {std::to_string(firstLine)}));
    } else {
        report.warn(path, firstLine,
                    Message(GHS_TRANSLATE_NOOP("Core", "no title line: this line holds string %1 and the next one the "
                                                       "next string, so it is read as a string"),
                            {std::to_string(*survey.firstNumber)}));
    }
    survey.anyNumber = true;
    if (*survey.firstNumber > survey.highest) {
        survey.highest = *survey.firstNumber;
        survey.highestOffset = survey.first->offset;
    }
}

// Fills the rows from every record but the title. By number: each record's
// text goes to its number's row; a repeated identical record is read once;
// a record without a usable number, or naming a string another record gave
// another text, stops the read. In file order: each record fills the next
// row, its first field kept as the number cell.
class RowFiller {
public:
    RowFiller(std::string_view text, char separator, const std::string& path, ReadReport& report)
        : text_(text), separator_(separator), path_(path), report_(report), lineOf_(text), empty_(report, path),
          repeated_(report, path)
    {
    }

    void fill(StringTable& table, const CsvPlan& plan, size_t start, int64_t highest);
    // Whether each string number up to the highest was given.
    const std::vector<bool>& filled() const { return filled_; }

private:
    void placeByNumber(StringTable& table, const CsvRecord& record, std::string_view text);
    int64_t lineOfFirstRecordNaming(int64_t number) const;
    void nameFirstLinesOfRepeats();

    std::string_view text_;
    char separator_;
    const std::string& path_;
    ReadReport& report_;
    LineOfOffset lineOf_;
    RepeatedWarning empty_;
    RepeatedWarning repeated_;
    // The repeats shown one by one: their warning in the report, and the
    // number whose first line it names once one more pass has found it.
    std::vector<std::pair<size_t, int64_t>> shownRepeats_;
    std::vector<bool> filled_;
    size_t start_ = 0;
    size_t titleOrdinal_ = SIZE_MAX;
};

void RowFiller::fill(StringTable& table, const CsvPlan& plan, size_t start, int64_t highest)
{
    start_ = start;
    titleOrdinal_ = plan.title ? plan.title->ordinal : SIZE_MAX;
    if (plan.byNumber)
        filled_.assign(static_cast<size_t>(highest) + 1, false);
    CsvRecordReader reader(text_, separator_, start);
    CsvRecord record;
    int row = 0;
    for (size_t ordinal = 0; reader.next(record); ++ordinal) {
        if (ordinal == titleOrdinal_)
            continue;
        if (record.allEmpty()) {
            empty_.add(lineOf_(record.offset),
                       Message(GHS_TRANSLATE_NOOP("Core", "an empty record (a blank spreadsheet row?) is skipped")));
            continue;
        }
        const std::string_view text = record.field(plan.textColumn);
        if (plan.byNumber) {
            placeByNumber(table, record, text);
            continue;
        }
        table.setNumber(++row, record.field(0));
        table.setText(row, text);
    }
    empty_.finish(GHS_TRANSLATE_NOOP("Core", "%1 more empty records are skipped (from here on)"));
    repeated_.finish(
        GHS_TRANSLATE_NOOP("Core", "%1 more records repeat an earlier one and are read once (from here on)"));
    nameFirstLinesOfRepeats();
}

void RowFiller::placeByNumber(StringTable& table, const CsvRecord& record, std::string_view text)
{
    const std::optional<int64_t> number = CsvStringNumber(record.field(0));
    if (!number) {
        const std::string_view field = record.field(0);
        const bool digits = field.find_first_not_of("0123456789") == std::string_view::npos && !field.empty();
        failAt(path_, lineOf_(record.offset),
               digits ? Message(GHS_TRANSLATE_NOOP("Core", "string number %1 is above the limit of %2"),
                                {std::string(field), std::to_string(kMaxCatalogueStringNumber)})
                      : Message(GHS_TRANSLATE_NOOP("Core", "\"%1\" is not a string number; every record needs one"),
                                {std::string(field)}));
    }
    const int row = static_cast<int>(*number) + 1;
    if (!filled_[static_cast<size_t>(*number)]) {
        filled_[static_cast<size_t>(*number)] = true;
        table.setText(row, text);
        return;
    }
    const int64_t line = lineOf_(record.offset);
    if (table.text(row) != text)
        failAt(path_, line,
               Message(GHS_TRANSLATE_NOOP("Core", "string %1 again, with another text than on line %2"),
                       {std::to_string(*number), std::to_string(lineOfFirstRecordNaming(*number))}));
    if (repeated_.nextIsShown())
        shownRepeats_.emplace_back(report_.warnings.size(), *number);
    repeated_.add(line, {});
}

// One more pass, for all the repeats shown: a whole sheet pasted twice
// costs one pass, not one per repeat.
void RowFiller::nameFirstLinesOfRepeats()
{
    if (shownRepeats_.empty())
        return;
    using NumberAndLine = std::pair<int64_t, int64_t>;
    std::vector<NumberAndLine> firstLines;
    for (const auto& [warning, number] : shownRepeats_)
        firstLines.emplace_back(number, 0);
    std::sort(firstLines.begin(), firstLines.end());
    size_t unfound = firstLines.size();
    CsvRecordReader reader(text_, separator_, start_);
    CsvRecord record;
    LineOfOffset lineOf(text_);
    for (size_t ordinal = 0; unfound > 0 && reader.next(record); ++ordinal) {
        if (ordinal == titleOrdinal_)
            continue;
        const int64_t number = CsvStringNumber(record.field(0)).value_or(-1);
        auto same = std::lower_bound(firstLines.begin(), firstLines.end(), NumberAndLine(number, 0));
        if (same == firstLines.end() || same->first != number || same->second != 0)
            continue;
        const int64_t line = lineOf(record.offset);
        for (; same != firstLines.end() && same->first == number; ++same, --unfound)
            same->second = line;
    }
    for (const auto& [warning, number] : shownRepeats_) {
        const int64_t line = std::lower_bound(firstLines.begin(), firstLines.end(), NumberAndLine(number, 0))->second;
        report_.warnings[warning].message =
            Message(GHS_TRANSLATE_NOOP("Core", "repeats string %1 of line %2 and is read once"),
                    {std::to_string(number), std::to_string(line)});
    }
}

// Looked up only for a message: records keep no lines as they are read.
int64_t RowFiller::lineOfFirstRecordNaming(int64_t number) const
{
    CsvRecordReader reader(text_, separator_, start_);
    CsvRecord record;
    LineOfOffset lineOf(text_);
    for (size_t ordinal = 0; reader.next(record); ++ordinal)
        if (ordinal != titleOrdinal_ && CsvStringNumber(record.field(0)) == number)
            return lineOf(record.offset);
    return 0;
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
    const DecodedText decoded = DecodeCsvBytes(std::move(bytes));
    WarnIfNotUtf8(decoded, path, report);
    const std::string_view text = decoded.text;
    const CsvLayout layout = DetectCsvLayout(text);
    LineOfOffset lineOf(text);
    CsvSurvey survey;
    CsvRecordReader reader(text, layout.separator, layout.start);
    for (CsvRecord record; reader.next(record);)
        surveyRecord(survey, record, path, lineOf);
    StringTable fresh;
    if (!survey.first) {
        if (survey.emptyRecords > 0)
            report.warn(path, 0, Message(GHS_TRANSLATE_NOOP("Core", "no record holds anything; the table is empty")));
        return fresh;
    }
    if (!survey.anySecondField)
        throw FormatError(Message(
            GHS_TRANSLATE_NOOP("Core", "Unable to read \"%1\": one column; expected the string number and the text"),
            {path}));
    CsvPlan plan;
    chooseTitle(plan, survey, path, report, lineOf);
    plan.textColumn = chooseTextColumn(plan, survey, path, report, lineOf);
    plan.byNumber = survey.anyNumber;
    const size_t dataRecords = survey.records - survey.emptyRecords - (plan.title ? 1 : 0);
    StringTable::RequireRoomFor(plan.byNumber ? static_cast<size_t>(survey.highest) + 1 : dataRecords);
    if (plan.title) {
        fresh.setCell(0, 0, plan.title->fields[0]);
        fresh.setCell(1, 0, plan.textColumn < plan.title->fields.size() ? plan.title->fields[plan.textColumn] : "");
    }
    if (!plan.byNumber && dataRecords > 0)
        report.warn(path, 0,
                    Message(GHS_TRANSLATE_NOOP("Core",
                                               "no record holds a string number; the strings are read in file order")));
    // Sized once: numbering happens on growth; in file order the number
    // cells read from the file then replace it row by row.
    fresh.setRowCount(static_cast<int>(plan.byNumber ? static_cast<size_t>(survey.highest) + 2 : dataRecords + 1));
    RowFiller filler(text, layout.separator, path, report);
    filler.fill(fresh, plan, layout.start, survey.highest);
    if (plan.byNumber)
        ReportNumberGaps(report, path, filler.filled(), Namer::Record, [&] { return lineOf(survey.highestOffset); });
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
